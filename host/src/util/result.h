// Result<T>: the value-or-error type used at every module edge of the host.
// GCC 12 has no std::expected; this is the small subset we need.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vesk {

enum class ErrorCode {
    NotFound,      // the thing asked for does not exist (missing key, missing window)
    InvalidInput,  // malformed data from outside (JSON, arguments, records)
    TooLarge,      // a value or body over its size limit
    Unavailable,   // a backend (keyring, network, display) could not be reached
    Failed,        // any other failure of a backend call
    Locked,        // the keyring is locked and was not unlocked: nothing was read or stored
    KeptInMemory,  // not stored: the keyring stays locked, so the value lives until the program ends
};

struct Error {
    ErrorCode code;
    std::string message;  // never carries secrets or quoted input
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_value(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_value); }
    const T& value() const& { return std::get<T>(m_value); }
    T&& value() && { return std::get<T>(std::move(m_value)); }
    const Error& error() const { return std::get<Error>(m_value); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::variant<T, Error> m_value;
};

struct Unit {};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_ok(false) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return m_error; }

private:
    Error m_error{ErrorCode::Failed, {}};
    bool m_ok = true;
};

inline Error make_error(ErrorCode code, std::string message) { return Error{code, std::move(message)}; }

}  // namespace vesk

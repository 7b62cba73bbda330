// A request body read as it is sent, from wherever it lies (the engine's stream in the program,
// a string in tests), so it is never copied whole to wait in a queue. Read on the transfer loop's
// thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace vesk::net {

class BodySource {
public:
    virtual ~BodySource() = default;
    // Up to `room` bytes into `into`; 0 at the end; nullopt when it cannot be read.
    virtual std::optional<std::size_t> read(char* into, std::size_t room) = 0;
    // Back to the start, for a request libcurl sends again on a fresh connection (the kept one
    // was closed by the server before it answered); false when it cannot.
    virtual bool rewind() = 0;
};

class StringBody final : public BodySource {
public:
    explicit StringBody(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::optional<std::size_t> read(char* into, std::size_t room) override;
    bool rewind() override;

private:
    std::string m_bytes;
    std::size_t m_at = 0;
};

}  // namespace vesk::net

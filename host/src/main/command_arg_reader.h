// Reads the named arguments of one command request before its body runs. Every failure is the
// full rejection text "invalid args `<key>` for command `<name>`: <cause>", whose cause names
// kinds and keys only, never the values (passwords and tokens travel as arguments).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "util/result.h"

namespace vesk {

class CommandArgReader {
public:
    // `payload` is nullopt for a raw-bytes payload; it must outlive the reader.
    CommandArgReader(std::string_view command, const std::optional<nlohmann::json>& payload)
        : m_command(command), m_payload(payload) {}

    // A JSON string; null and every other kind are refused.
    Result<std::string> text(std::string_view key) const;
    // Any JSON value, null included.
    Result<nlohmann::json> any(std::string_view key) const;
    // A record or list of records by the record readers' rules (T as for records::read_value).
    template <typename T>
    Result<T> record(std::string_view key) const;

private:
    Result<const nlohmann::json*> member(std::string_view key) const;
    Error failure(std::string_view key, std::string_view cause) const;

    std::string_view m_command;
    const std::optional<nlohmann::json>& m_payload;
};

}  // namespace vesk

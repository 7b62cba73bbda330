// Strict JSON text reading for stored entries and server answers, and the compact writer.
// Parser messages here never quote the input: passwords and tokens pass through these texts.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "util/result.h"

namespace vesk::records {

// A text nesting arrays and objects this deep or deeper is refused.
inline constexpr std::size_t kMaxJsonDepth = 128;

enum class DuplicateKeys {
    Mark,      // a repeated member is replaced by a marker the record readers refuse
    LastWins,  // a repeated member keeps its last value (free-form objects)
};

// One JSON value with only whitespace around it (RFC 8259), nested less than kMaxJsonDepth.
// With DuplicateKeys::Mark, a member named twice in one object holds is_duplicate_marker().
Result<nlohmann::json> parse_json_text(std::string_view text, DuplicateKeys duplicates);

bool is_duplicate_marker(const nlohmann::json& value);

// Levels of arrays and objects in `value` (a scalar is 0, [] is 1, [[]] is 2).
std::size_t json_depth(const nlohmann::json& value);

// Compact text: no whitespace, minimal escaping, non-ASCII as UTF-8.
std::string to_compact_text(const nlohmann::json& value);
std::string to_compact_text(const nlohmann::ordered_json& value);

// "null", "boolean", "integer", "floating point", "string", "array", "object": the kind of a
// value as failure messages name it (never the value itself).
const char* json_kind_name(const nlohmann::json& value);

}  // namespace vesk::records

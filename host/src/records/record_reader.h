// The shared machinery of the record readers: field readers by type and one table per record.
// Internal to src/records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/json_text.h"
#include "util/result.h"

namespace vesk::records::detail {

using json = nlohmann::json;

// Names the kind found and the kind wanted: the number 5 in place of a text gives "invalid type:
// integer, expected a string".
inline Error invalid_type(const json& value, std::string_view expected) {
    return make_error(ErrorCode::InvalidInput, std::string("invalid type: ") + json_kind_name(value) +
                                                   ", expected " + std::string(expected));
}

inline Result<std::string> read_string(const json& value) {
    // Tested first because get throws on another kind, and failures here travel as a Result.
    if (!value.is_string()) return invalid_type(value, "a string");
    return value.get<std::string>();
}

inline Result<std::optional<std::string>> read_optional_string(const json& value) {
    // Null gives the same empty optional as a missing key; an empty text "" stays a present value.
    if (value.is_null()) return std::optional<std::string>{};
    auto text = read_string(value);
    if (!text) return text.error();
    return std::optional<std::string>(std::move(*text));
}

inline Result<std::vector<std::string>> read_string_list(const json& value) {
    // Null is refused, and so is a list with a single element that isn't a string; the elements
    // read before it are dropped.
    if (!value.is_array()) return invalid_type(value, "a sequence of strings");
    std::vector<std::string> list;
    list.reserve(value.size());
    for (const auto& element : value) {
        auto text = read_string(element);
        if (!text) return text.error();
        list.push_back(std::move(*text));
    }
    return list;
}

inline Result<bool> read_bool(const json& value) {
    if (!value.is_boolean()) return invalid_type(value, "a boolean");
    return value.get<bool>();
}

// An integer from 0 to 2^64-1 written without fraction or exponent.
inline Result<std::uint64_t> read_u64(const json& value) {
    // The parser stores non-negative integers as unsigned. A tree built in code from a signed int
    // holds the signed kind instead, so the next branch accepts that too when it isn't negative.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer()) {
        if (value.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(value.get<std::int64_t>());
        return make_error(ErrorCode::InvalidInput, "invalid value: negative integer, expected u64");
    }
    // Numbers such as 5.0, 1e3 or an integer above 2^64-1 are parsed as floating point and end up
    // here.
    return invalid_type(value, "u64");
}

template <typename T>
Result<T> read_one(const json& value);  // the record readers, defined with their tables

// Stops at the first element that fails and returns its error as it is, without the index.
template <typename T>
Result<std::vector<T>> read_list(const json& value) {
    if (!value.is_array()) return invalid_type(value, "a sequence");
    std::vector<T> list;
    list.reserve(value.size());
    for (const auto& element : value) {
        auto item = read_one<T>(element);
        if (!item) return item.error();
        list.push_back(std::move(*item));
    }
    return list;
}

template <typename T>
Result<std::optional<std::vector<T>>> read_optional_list(const json& value) {
    if (value.is_null()) return std::optional<std::vector<T>>{};
    auto list = read_list<T>(value);
    if (!list) return list.error();
    return std::optional<std::vector<T>>(std::move(*list));
}

// Consulted only for the object form: Fails refuses an object without the key, Default leaves the
// member as R{} made it. Arrays go by min_length instead.
enum class Absent { Fails, Default };

// The plain function pointer hides the member's type, so fields of different types fit in one
// array.
template <typename R>
struct FieldSpec {
    std::string_view name;
    Absent absent;
    Result<void> (*read)(const json&, R&);
};

// Member and Read are template arguments, so each pair yields a separate function with the
// signature FieldSpec stores. The record is written only after the read succeeds.
template <typename R, auto Member, auto Read>
Result<void> read_field(const json& value, R& record) {
    auto read = Read(value);
    if (!read) return read.error();
    record.*Member = std::move(*read);
    return {};
}

template <typename R, auto Member, auto Read>
constexpr FieldSpec<R> field(std::string_view name, Absent absent) {
    return FieldSpec<R>{name, absent, &read_field<R, Member, Read>};
}

// N must equal the number of entries: a surplus entry doesn't compile, but a shortfall leaves
// entries with a null read pointer. min_length has to reach past the last field an array may not
// omit.
template <typename R, std::size_t N>
struct RecordSpec {
    std::string_view name;  // "User": described as "struct User"
    std::size_t min_length;
    std::array<FieldSpec<R>, N> fields;
};

// Present fields are read first, in table order, and missing ones are looked for afterwards. For a
// User, {"id":5} therefore reports the wrong type of id, not the missing email. Keys the table
// doesn't name are ignored, even when repeated.
template <typename R, std::size_t N>
Result<R> read_object(const json& object, const RecordSpec<R, N>& spec) {
    R record{};
    for (const auto& field : spec.fields) {
        auto member = object.find(field.name);
        if (member == object.end()) continue;
        // Checked before the field's reader runs, so the marker is never read as the member's
        // value.
        if (is_duplicate_marker(*member)) {
            return make_error(ErrorCode::InvalidInput, "duplicate field `" + std::string(field.name) + "`");
        }
        if (auto read = field.read(*member, record); !read) return read.error();
    }
    for (const auto& field : spec.fields) {
        if (field.absent == Absent::Fails && !object.contains(field.name)) {
            return make_error(ErrorCode::InvalidInput, "missing field `" + std::string(field.name) + "`");
        }
    }
    return record;
}

template <typename R, std::size_t N>
Result<R> read_array(const json& array, const RecordSpec<R, N>& spec) {
    // The message gives the full N even where fewer would do: a User array of 2 is told "expected
    // struct User with 4 elements", though 3 pass.
    if (array.size() < spec.min_length || array.size() > N) {
        return make_error(ErrorCode::InvalidInput, "invalid length " + std::to_string(array.size()) +
                                                       ", expected struct " + std::string(spec.name) +
                                                       " with " + std::to_string(N) + " elements");
    }
    R record{};
    // Fields past the end of a short array keep their defaults from R{}.
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (auto read = spec.fields[i].read(array[i], record); !read) return read.error();
    }
    return record;
}

template <typename R, std::size_t N>
Result<R> read_record(const json& value, const RecordSpec<R, N>& spec) {
    if (value.is_object()) return read_object(value, spec);
    if (value.is_array()) return read_array(value, spec);
    return invalid_type(value, "struct " + std::string(spec.name));
}

}  // namespace vesk::records::detail

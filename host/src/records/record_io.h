// Reading and writing the native records. Readers accept the object form and the array form
// (fields in declaration order), are strict about types, and refuse repeated and missing fields;
// their failure messages name kinds and keys only, never values.
//
// T is one of: User, Company, CompanyAccess, SavedCreds, AuthPayload, LoginResponse, TabsState,
// SerializedTab, ClosedTabEntry, TabGroup, or std::vector of User/Company/CompanyAccess.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "records/auth_records.h"
#include "records/json_text.h"
#include "records/session_records.h"
#include "records/tabs_records.h"
#include "util/result.h"

namespace vesk::records {

// From a decoded JSON tree: a command argument, or a tree from parse_json_text.
template <typename T>
Result<T> read_value(const nlohmann::json& value);
template <>
Result<User> read_value<User>(const nlohmann::json& value);
template <>
Result<Company> read_value<Company>(const nlohmann::json& value);
template <>
Result<CompanyAccess> read_value<CompanyAccess>(const nlohmann::json& value);
template <>
Result<SavedCreds> read_value<SavedCreds>(const nlohmann::json& value);
template <>
Result<AuthPayload> read_value<AuthPayload>(const nlohmann::json& value);
template <>
Result<LoginResponse> read_value<LoginResponse>(const nlohmann::json& value);
template <>
Result<TabsState> read_value<TabsState>(const nlohmann::json& value);
template <>
Result<SerializedTab> read_value<SerializedTab>(const nlohmann::json& value);
template <>
Result<ClosedTabEntry> read_value<ClosedTabEntry>(const nlohmann::json& value);
template <>
Result<TabGroup> read_value<TabGroup>(const nlohmann::json& value);
template <>
Result<std::vector<User>> read_value<std::vector<User>>(const nlohmann::json& value);
template <>
Result<std::vector<Company>> read_value<std::vector<Company>>(const nlohmann::json& value);
template <>
Result<std::vector<CompanyAccess>> read_value<std::vector<CompanyAccess>>(const nlohmann::json& value);

// From stored text or a response body: exactly one JSON value with whitespace around it.
template <typename T>
Result<T> read_text(std::string_view text) {
    auto tree = parse_json_text(text, DuplicateKeys::Mark);
    if (!tree) return tree.error();
    return read_value<T>(*tree);
}

template <typename T>
nlohmann::ordered_json to_json(const std::vector<T>& list) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& item : list) array.push_back(to_json(item));
    return array;
}

// The compact text of a record or list (stored entries, request bodies).
template <typename T>
std::string write_text(const T& record) {
    return to_compact_text(to_json(record));
}

// The same as a tree for a command's reply.
template <typename T>
nlohmann::json write_value(const T& record) {
    return nlohmann::json(to_json(record));
}

}  // namespace vesk::records

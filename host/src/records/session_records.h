// The signed-in user and the companies the user may work in.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vesk::records {

// The reader insists on the first three texts; created_at is empty when the key was missing or
// null.
struct User {
    std::string id;
    std::string email;
    std::string username;
    std::optional<std::string> created_at;
    bool operator==(const User&) const = default;
};

// Only id and name are required on reading. Equality compares permissions in order, so the same
// entries in another order make two companies unequal.
struct Company {
    std::string id;
    std::string name;
    std::optional<std::string> nif;
    std::optional<std::string> nis;
    std::optional<std::string> rc;
    std::optional<std::string> address;
    std::optional<std::string> wilaya;
    std::optional<std::string> fiscal_year_start;
    std::optional<std::string> currency;
    std::optional<std::string> created_at;
    std::optional<std::string> role;
    std::vector<std::string> permissions;
    bool operator==(const Company&) const = default;
};

nlohmann::ordered_json to_json(const User& user);
nlohmann::ordered_json to_json(const Company& company);

}  // namespace vesk::records

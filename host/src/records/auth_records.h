// Sign-in and access records: rights per company, the saved login, the session payload and the
// server's sign-in answer.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "records/session_records.h"

namespace vesk::records {

struct CompanyAccess {
    std::string company_id;
    std::string role;
    std::vector<std::string> permissions;
    bool operator==(const CompanyAccess&) const = default;
};

struct SavedCreds {
    std::string email;
    std::string password;
    bool operator==(const SavedCreds&) const = default;
};

struct AuthPayload {
    User user;
    std::vector<Company> companies;
    std::vector<CompanyAccess> access;
    bool operator==(const AuthPayload&) const = default;
};

// Read only; never written or stored.
struct LoginResponse {
    std::string token;
    User user;
    std::optional<std::vector<Company>> companies;
    std::optional<std::vector<CompanyAccess>> access;
};

nlohmann::ordered_json to_json(const CompanyAccess& access);
nlohmann::ordered_json to_json(const SavedCreds& creds);
nlohmann::ordered_json to_json(const AuthPayload& payload);

}  // namespace vesk::records

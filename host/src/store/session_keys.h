// The session's entries: token, user, companies, current company, access list, saved login.
// Loads answer nullopt for a missing, unreadable or malformed entry; stores answer the store's
// error on any failure (the entry then keeps its earlier value); deletes ignore failures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/auth_records.h"
#include "records/session_records.h"
#include "store/credential_store.h"

namespace vesk::store {

// The token's entry: read before every REST call, so the session keeps a copy of it in memory.
inline constexpr std::string_view kAuthTokenKey = "auth_token";

class SessionKeys {
public:
    explicit SessionKeys(CredentialStore& store) : m_store(store) {}

    std::optional<std::string> load_auth_token();
    Result<void> store_auth_token(const std::string& token);
    void delete_auth_token();

    std::optional<records::User> load_auth_user();
    Result<void> store_auth_user(const records::User& user);
    void delete_auth_user();

    std::optional<std::vector<records::Company>> load_auth_companies();
    Result<void> store_auth_companies(const std::vector<records::Company>& companies);
    void delete_auth_companies();

    std::optional<std::string> load_current_company_id();
    Result<void> store_current_company_id(const std::string& id);
    void delete_current_company_id();

    std::optional<std::vector<records::CompanyAccess>> load_auth_user_access();
    Result<void> store_auth_user_access(const std::vector<records::CompanyAccess>& access);
    void delete_auth_user_access();

    std::optional<records::SavedCreds> load_saved_login_creds();
    Result<void> store_saved_login_creds(const std::string& email, const std::string& password);

private:
    CredentialStore& m_store;
};

}  // namespace vesk::store

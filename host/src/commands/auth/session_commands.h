// Bodies of the session commands. None rejects: reads answer null when nothing readable is
// stored, writes answer false when the store refuses. Main thread, except login and
// bootstrap_auth, which run on a worker thread.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "auth/session_context.h"
#include "records/auth_records.h"
#include "records/session_records.h"
#include "util/result.h"

namespace vesk::commands {

// Resolves with the AuthPayload; the error's message is the rejection text.
Result<records::AuthPayload> login(auth::SessionContext& context, const std::string& email,
                                   const std::string& password);
// The AuthPayload or null.
nlohmann::json bootstrap_auth(auth::SessionContext& context);

nlohmann::json get_token(auth::SessionContext& context);
bool set_token(auth::SessionContext& context, const std::string& token);
void delete_token(auth::SessionContext& context);
bool save_user(auth::SessionContext& context, const records::User& user);
nlohmann::json get_user(auth::SessionContext& context);
bool save_companies(auth::SessionContext& context, const std::vector<records::Company>& companies);
nlohmann::json get_companies(auth::SessionContext& context);
bool save_current_company_id(auth::SessionContext& context, const std::string& id);
nlohmann::json get_current_company_id(auth::SessionContext& context);
bool save_user_access(auth::SessionContext& context, const std::vector<records::CompanyAccess>& access);
nlohmann::json get_user_access(auth::SessionContext& context);
bool save_login_creds(auth::SessionContext& context, const std::string& email, const std::string& password);
nlohmann::json get_login_creds(auth::SessionContext& context);

}  // namespace vesk::commands

// Bodies of the session commands. None rejects: reads answer null when nothing readable is
// stored, writes answer false when the store refuses. Main thread, except login and
// bootstrap_auth, which run on a worker thread.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/auth/session_context.h"
#include "records/auth_records.h"
#include "records/session_records.h"
#include "util/result.h"

namespace vesk::commands {

// Resolves with the AuthPayload; the error's message is the rejection text.
Result<records::AuthPayload> login(SessionContext& context, const std::string& email,
                                   const std::string& password);
// The AuthPayload or null.
nlohmann::json bootstrap_auth(SessionContext& context);

nlohmann::json get_token(SessionContext& context);
bool set_token(SessionContext& context, const std::string& token);
void delete_token(SessionContext& context);
bool save_user(SessionContext& context, const records::User& user);
nlohmann::json get_user(SessionContext& context);
bool save_companies(SessionContext& context, const std::vector<records::Company>& companies);
nlohmann::json get_companies(SessionContext& context);
bool save_current_company_id(SessionContext& context, const std::string& id);
nlohmann::json get_current_company_id(SessionContext& context);
bool save_user_access(SessionContext& context, const std::vector<records::CompanyAccess>& access);
nlohmann::json get_user_access(SessionContext& context);
bool save_login_creds(SessionContext& context, const std::string& email, const std::string& password);
nlohmann::json get_login_creds(SessionContext& context);

}  // namespace vesk::commands

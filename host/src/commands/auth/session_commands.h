// Bodies of the session commands. Reads answer null when nothing readable is stored; writes
// answer the store's error when it refuses. login and bootstrap_auth run on the task pool, the
// others on the store's own worker thread. Signing in and out are the user's own actions and may
// ask once to unlock the keyring; the rest is background work (store/unlock_gate_store.h).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "auth/login_request.h"
#include "auth/session_context.h"
#include "records/auth_records.h"
#include "records/session_records.h"
#include "util/result.h"

namespace vesk::commands {

// The sign-in; the error's message is the rejection text (auth::sign_in_rejection gives the
// rejection the pages receive).
Result<auth::SignIn> login(auth::SessionContext& context, const std::string& email,
                           const std::string& password);
// The AuthPayload with "remembered": false when the session lives in memory for this run only.
nlohmann::json login_reply(const auth::SignIn& signed_in);
// The AuthPayload or null; Unavailable when the session check could not reach the server.
Result<nlohmann::json> bootstrap_auth(auth::SessionContext& context);

nlohmann::json get_token(auth::SessionContext& context);
Result<void> set_token(auth::SessionContext& context, const std::string& token);
// The sign-out (auth/sign_out.h); the caller marks the session signed out first.
Result<void> delete_token(auth::SessionContext& context);
Result<void> save_user(auth::SessionContext& context, const records::User& user);
nlohmann::json get_user(auth::SessionContext& context);
Result<void> save_companies(auth::SessionContext& context, const std::vector<records::Company>& companies);
nlohmann::json get_companies(auth::SessionContext& context);
Result<void> save_current_company_id(auth::SessionContext& context, const std::string& id);
nlohmann::json get_current_company_id(auth::SessionContext& context);
Result<void> save_user_access(auth::SessionContext& context,
                              const std::vector<records::CompanyAccess>& access);
nlohmann::json get_user_access(auth::SessionContext& context);
Result<void> save_login_creds(auth::SessionContext& context, const std::string& email,
                              const std::string& password);
nlohmann::json get_login_creds(auth::SessionContext& context);

}  // namespace vesk::commands

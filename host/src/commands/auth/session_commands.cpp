/*
 * Connects the page commands to the session's store and to the sign-in, restore and sign-out
 * steps. Each store command wraps the context's store in a SessionKeys for the length of the call,
 * and reads become JSON through the two helpers below. Signing in and out also hold a UserAction
 * for the whole body and keep the context's signed-out state in step with the token, which
 * get_token consults before it reads anything.
 */
#include "commands/auth/session_commands.h"

#include "auth/login_request.h"
#include "auth/restore_session.h"
#include "auth/sign_out.h"
#include "records/record_io.h"
#include "store/session_keys.h"
#include "store/unlock_gate_store.h"

namespace vesk::commands {
namespace {

// For record types, which need write_value to become JSON; plain strings go through text_or_null.
template <typename T>
nlohmann::json value_or_null(const std::optional<T>& value) {
    if (!value) return nullptr;
    return records::write_value(*value);
}

nlohmann::json text_or_null(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return *text;
}

}  // namespace

Result<auth::SignIn> login(auth::SessionContext& context, const std::string& email,
                           const std::string& password) {
    // Lives until the function returns, so the token write inside login_request and the writes
    // after it all fall within the user's action.
    store::UserAction sign_in;
    auto client = context.new_http_client();
    // Gives the same rejection code as a request that could not be sent, so the pages see one kind
    // of connection failure.
    if (!client) return auth::connection_failure(client.error().message);
    store::SessionKeys keys(context.store());
    auto signed_in = auth::login_request(**client, context.server(), keys, email, password);
    if (!signed_in) return signed_in;
    // Reached only once the token is held. A failed sign-in has returned above and leaves an
    // earlier sign-out in force.
    if (signed_in->remembered)
        context.mark_signed_in();
    else
        context.mark_signed_in_for_this_run();
    // Held in memory beside the token when the keyring stays locked.
    const records::AuthPayload& payload = signed_in->payload;
    (void)keys.store_auth_user(payload.user);
    (void)keys.store_auth_companies(payload.companies);
    (void)keys.store_auth_user_access(payload.access);
    return signed_in;
}

// "remembered" is set beside the payload's own members, not around them, so a reader of the plain
// AuthPayload finds the same shape.
nlohmann::json login_reply(const auth::SignIn& signed_in) {
    nlohmann::json reply = records::write_value(signed_in.payload);
    reply["remembered"] = signed_in.remembered;
    return reply;
}

Result<nlohmann::json> bootstrap_auth(auth::SessionContext& context) {
    auto restored = auth::restore_session(context);
    if (!restored) return restored.error();
    return value_or_null(*restored);
}

// After a sign-out whose removal failed, the token may still be in the keyring; answering null
// before the read keeps it from the pages.
nlohmann::json get_token(auth::SessionContext& context) {
    if (context.signed_out()) return nullptr;
    return text_or_null(store::SessionKeys(context.store()).load_auth_token());
}

// The store's result is returned unchanged: a token held only in memory marks the session signed
// in for this run and still answers KeptInMemory. Other errors leave the signed-out state as it
// was.
Result<void> set_token(auth::SessionContext& context, const std::string& token) {
    store::UserAction sign_in;
    auto stored = store::SessionKeys(context.store()).store_auth_token(token);
    if (stored)
        context.mark_signed_in();
    else if (stored.error().code == ErrorCode::KeptInMemory)
        context.mark_signed_in_for_this_run();
    return stored;
}

// auth::sign_out marks the session itself, so a caller that has already done so only repeats the
// same flags and note.
Result<void> delete_token(auth::SessionContext& context) {
    store::UserAction sign_out;
    return auth::sign_out(context);
}

Result<void> save_user(auth::SessionContext& context, const records::User& user) {
    return store::SessionKeys(context.store()).store_auth_user(user);
}

nlohmann::json get_user(auth::SessionContext& context) {
    return value_or_null(store::SessionKeys(context.store()).load_auth_user());
}

// Does not derive the access list again; that entry changes through save_user_access, a sign-in or
// a restore.
Result<void> save_companies(auth::SessionContext& context, const std::vector<records::Company>& companies) {
    return store::SessionKeys(context.store()).store_auth_companies(companies);
}

nlohmann::json get_companies(auth::SessionContext& context) {
    return value_or_null(store::SessionKeys(context.store()).load_auth_companies());
}

Result<void> save_current_company_id(auth::SessionContext& context, const std::string& id) {
    return store::SessionKeys(context.store()).store_current_company_id(id);
}

// Still answers after a failed session check, which keeps this entry, but not after a sign-out has
// removed it.
nlohmann::json get_current_company_id(auth::SessionContext& context) {
    return text_or_null(store::SessionKeys(context.store()).load_current_company_id());
}

// Stores the caller's list as given. The next sign-in, or a restore that finds at least one
// company, writes a derived list over it.
Result<void> save_user_access(auth::SessionContext& context,
                              const std::vector<records::CompanyAccess>& access) {
    return store::SessionKeys(context.store()).store_auth_user_access(access);
}

nlohmann::json get_user_access(auth::SessionContext& context) {
    return value_or_null(store::SessionKeys(context.store()).load_auth_user_access());
}

// login does not save the typed email and password itself; keeping them takes this separate call.
Result<void> save_login_creds(auth::SessionContext& context, const std::string& email,
                              const std::string& password) {
    return store::SessionKeys(context.store()).store_saved_login_creds(email, password);
}

nlohmann::json get_login_creds(auth::SessionContext& context) {
    return value_or_null(store::SessionKeys(context.store()).load_saved_login_creds());
}

}  // namespace vesk::commands

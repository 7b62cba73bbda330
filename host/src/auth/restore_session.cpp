/*
 * Takes the stored token through three gates: an unfinished sign-out, the presence of a token, and
 * the server's check. An empty optional means there is no session to resume, and Unavailable is
 * the one error passed on. Failures to store the refreshed records are ignored, so they do not
 * spoil a session the server confirmed.
 */
#include "auth/restore_session.h"

#include "auth/company_access.h"
#include "auth/session_context.h"
#include "auth/sign_out.h"
#include "auth/verify_token.h"
#include "store/session_keys.h"
#include "store/ui_prefs_entry.h"

namespace vesk::auth {
namespace {

// Unlike sign_out, this neither marks the session signed out nor writes a note, and it leaves the
// current company in place.
void clear_session(SessionContext& context, store::SessionKeys& keys) {
    keys.delete_auth_token();
    keys.delete_auth_user();
    keys.delete_auth_companies();
    keys.delete_auth_user_access();
    store::forget_pip_session(context.store());
}

}  // namespace

Result<std::optional<records::AuthPayload>> restore_session(SessionContext& context) {
    // A sign-out that could not remove the token is finished first; nothing is restored after it.
    if (context.signed_out()) {
        (void)sign_out(context);
        return std::optional<records::AuthPayload>{};
    }
    store::SessionKeys keys(context.store());
    auto token = keys.load_auth_token();
    if (!token) return std::optional<records::AuthPayload>{};

    auto client = context.new_http_client();
    // A client that could not be made counts as a failed check: its error takes the same path
    // below, clearing the session.
    Result<records::AuthPayload> payload = client ? verify_token(**client, context.server(), *token)
                                                  : Result<records::AuthPayload>(client.error());
    if (!payload) {
        clear_session(context, keys);
        if (payload.error().code == ErrorCode::Unavailable) return payload.error();
        return std::optional<records::AuthPayload>{};
    }

    (void)keys.store_auth_user(payload->user);
    (void)keys.store_auth_companies(payload->companies);
    auto derived = company_access_from_companies(payload->companies);
    if (!derived.empty()) (void)keys.store_auth_user_access(derived);
    return std::optional<records::AuthPayload>(std::move(payload).value());
}

}  // namespace vesk::auth

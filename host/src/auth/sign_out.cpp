/*
 * Ends the session in an order that survives failure: mark, remove the token, then remove the
 * remaining entries. The later removals run even when the token's fails, which is why its error is
 * returned only at the end.
 */
#include "auth/sign_out.h"

#include "store/session_keys.h"
#include "store/ui_prefs_entry.h"

namespace vesk::auth {

Result<void> sign_out(SessionContext& context) {
    context.mark_signed_out();
    auto removed = context.store().remove(store::kAuthTokenKey);
    // A token that was not there counts as gone, so repeating a finished sign-out succeeds.
    const bool token_gone = removed || removed.error().code == ErrorCode::NotFound;
    if (token_gone) context.sign_out_note().clear();

    store::SessionKeys keys(context.store());
    keys.delete_auth_user();
    keys.delete_auth_companies();
    keys.delete_current_company_id();
    keys.delete_auth_user_access();
    store::forget_pip_session(context.store());
    if (!token_gone) return removed.error();
    return {};
}

}  // namespace vesk::auth

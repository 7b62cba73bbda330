// Ending the stored session: token, user, companies, current company, access list and the
// viewer's session copies; the saved login and each company's workspace stay.
#pragma once

#include "auth/session_context.h"
#include "util/result.h"

namespace vesk::auth {

// Marks the session signed out, which notes the sign-out before the keyring is touched, then
// removes the session's entries, every failure but the token's ignored. When the token could not
// be removed, the note stays so that the next start removes it before any restore, and the
// store's error is returned; once it is gone, the note goes.
Result<void> sign_out(SessionContext& context);

}  // namespace vesk::auth

// Session restore: checks the stored token and refreshes or clears the stored session.
#pragma once

#include <optional>

#include "records/auth_records.h"
#include "util/result.h"

namespace vesk::auth {

class SessionContext;

// nullopt without a stored token (nothing sent, nothing touched). A failed check removes the
// token, user, companies and access list and the viewer's session copies, keeping the current
// company and the saved login. A good check stores the user and companies, and the derived
// access list when not empty, and answers the server's payload as read. A check that got no answer
// clears the session the same way and answers Unavailable, so the page can say the server could
// not be reached.
Result<std::optional<records::AuthPayload>> restore_session(SessionContext& context);

}  // namespace vesk::auth

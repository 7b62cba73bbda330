// The session check: GET /api/v1/auth/me with the bearer token.
#pragma once

#include <optional>
#include <string>

#include "net/http_client.h"
#include "net/server_origin.h"
#include "records/auth_records.h"
#include "util/result.h"

namespace vesk::auth {

// The server's payload as read, or an error: Unavailable when no answer came (the server could not
// be reached), Failed for a status outside 2xx or an unreadable body, InvalidInput for a token that
// cannot travel in a header (control characters).
Result<records::AuthPayload> verify_token(net::HttpClient& client, const net::ServerOrigin& server,
                                          const std::string& token);

}  // namespace vesk::auth

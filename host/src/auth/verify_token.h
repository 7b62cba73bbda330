// The session check: GET /api/v1/auth/me with the bearer token.
#pragma once

#include <optional>
#include <string>

#include "net/http_client.h"
#include "net/server_origin.h"
#include "records/auth_records.h"

namespace vesk::auth {

// The server's payload as read, or nullopt on any failure: transport, a status outside 2xx, an
// unreadable body, or a token that cannot travel in a header (control characters).
std::optional<records::AuthPayload> verify_token(net::HttpClient& client, const net::ServerOrigin& server,
                                                 const std::string& token);

}  // namespace vesk::auth

// The sign-in exchange: posts the typed login to the server and stores the token it answers.
// Runs on a worker thread. Never logs; the password goes only into the request body.
#pragma once

#include <string>

#include "net/http_client.h"
#include "net/server_origin.h"
#include "records/auth_records.h"
#include "store/session_keys.h"
#include "util/result.h"

namespace vesk::auth {

// The payload (user, companies, access derived from the companies), or an error whose message
// is the Arabic text the page receives as the rejection.
Result<records::AuthPayload> login_request(net::HttpClient& client, const net::ServerOrigin& server,
                                           store::SessionKeys& keys, const std::string& email,
                                           const std::string& password);

// "<code> <reason phrase>", "<unknown status code>" as the phrase for codes without one.
std::string status_detail(int status);

}  // namespace vesk::auth

// The sign-in exchange: posts the typed login to the server and stores the token it answers.
// Runs on a worker thread. Never logs; the password goes only into the request body.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "net/http_client.h"
#include "net/server_origin.h"
#include "records/auth_records.h"
#include "store/session_keys.h"
#include "util/result.h"

namespace vesk::auth {

struct SignIn {
    records::AuthPayload payload;
    // False when the keyring stayed locked: the session lives in memory until the program ends.
    bool remembered = true;
};

// The sign-in (payload: user, companies, access derived from the companies), or an error whose
// message is the Arabic text the host has always rejected with.
Result<SignIn> login_request(net::HttpClient& client, const net::ServerOrigin& server,
                             store::SessionKeys& keys, const std::string& email, const std::string& password);

// The rejection text for a sign-in whose HTTP client could not be made.
Error connection_failure(const std::string& detail);

// A sign-in's failure as the pages receive it: {"code", "message"}, and "detail" for the two
// texts that end in one. The code names the failure for pages that word it in their own
// language; the message stays the host's own text.
nlohmann::json sign_in_rejection(const Error& error);

// "<code> <reason phrase>", "<unknown status code>" as the phrase for codes without one.
std::string status_detail(int status);

}  // namespace vesk::auth

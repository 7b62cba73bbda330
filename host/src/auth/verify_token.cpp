/*
 * Asks the server whether a token still holds and sorts the outcome into error codes that
 * restore_session acts on: Unavailable is reported further up, while the others end as no session.
 * Nothing is stored or cleared here.
 */
#include "auth/verify_token.h"

#include <algorithm>

#include "records/record_io.h"

namespace vesk::auth {
namespace {

// The cast matters where char is signed: a byte of 0x80 or above would be negative, fall below
// 0x20 and be taken for a control character.
bool has_control_character(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

}  // namespace

Result<records::AuthPayload> verify_token(net::HttpClient& client, const net::ServerOrigin& server,
                                          const std::string& token) {
    if (has_control_character(token))
        return Error{ErrorCode::InvalidInput, "the stored token cannot be sent"};

    net::HttpRequest request;
    request.method = net::Method::Get;
    request.url = server.url("/api/v1/auth/me");
    request.bearer_token = token;

    auto response = client.send(request);
    // No answer (refused, cut off, timed out, a redirect not followed) is told as the sign-in tells it.
    if (!response && response.error().code == ErrorCode::Unavailable) return response.error();
    // Other client errors mean something different from silence, so they become Failed and not
    // Unavailable.
    if (!response) return Error{ErrorCode::Failed, "the server's answer could not be read"};
    // A 2xx status without a body counts as a refusal too, since there is no payload to read.
    if (response->status < 200 || response->status > 299 || !response->body)
        return Error{ErrorCode::Failed, "the server refused the session"};
    auto payload = records::read_text<records::AuthPayload>(*response->body);
    if (!payload) return Error{ErrorCode::Failed, "the server's answer could not be read"};
    return std::move(*payload);
}

}  // namespace vesk::auth

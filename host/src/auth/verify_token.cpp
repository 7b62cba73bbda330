#include "auth/verify_token.h"

#include <algorithm>

#include "records/record_io.h"

namespace vesk::auth {
namespace {

bool has_control_character(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

}  // namespace

std::optional<records::AuthPayload> verify_token(net::HttpClient& client, const net::ServerOrigin& server,
                                                 const std::string& token) {
    if (has_control_character(token)) return std::nullopt;

    net::HttpRequest request;
    request.method = net::Method::Get;
    request.url = server.url("/api/v1/auth/me");
    request.bearer_token = token;

    auto response = client.send(request);
    if (!response || response->status < 200 || response->status > 299 || !response->body) return std::nullopt;
    auto payload = records::read_text<records::AuthPayload>(*response->body);
    if (!payload) return std::nullopt;
    return std::move(*payload);
}

}  // namespace vesk::auth

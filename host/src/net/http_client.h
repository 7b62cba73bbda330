// A small HTTP client seam: one request, one answer. The program uses libcurl
// (curl_http_client.h); unit tests may use their own client.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "util/result.h"

namespace vesk::net {

enum class Method { Get, Post };

// Where redirects may lead. Every hop also obeys the scheme rule of redirect_allowed().
enum class RedirectScope {
    AnyOrigin,   // the bearer token is dropped once a hop leaves the first origin
    SameOrigin,  // a hop to another origin fails before anything is sent there
};

struct HttpRequest {
    Method method = Method::Get;
    std::string url;
    // Sent as "Authorization: Bearer <token>", only to the request's own origin.
    std::optional<std::string> bearer_token;
    // Sent with "Content-Type: application/json".
    std::optional<std::string> json_body;
    RedirectScope redirects = RedirectScope::AnyOrigin;
};

struct HttpLimits {
    std::chrono::milliseconds connect_timeout{15'000};
    // The whole exchange, redirects included: as long as the pages wait for a REST answer, so a
    // server that accepts and never answers ends a sign-in or a session check as soon.
    std::chrono::milliseconds total_timeout{20'000};
    std::size_t max_body_bytes = 8 * 1024 * 1024;
    // An error answer's body is kept only for the message it may carry.
    std::size_t max_error_body_bytes = 16 * 1024;
    int max_redirects = 10;
};

struct HttpResponse {
    int status = 0;
    // nullopt when the body could not be read whole (broken connection, over the size limit).
    // Only for 2xx answers.
    std::optional<std::string> body;
    // The body of an answer outside 2xx and 3xx, when it came whole within
    // HttpLimits::max_error_body_bytes.
    std::optional<std::string> error_body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The final answer after redirects, whatever bodies the redirect answers carry. A failure to
    // connect, exchange or follow a redirect is an error (ErrorCode::Unavailable) whose message
    // is a one-line description naming the URL, such as "error sending request for url
    // (https://host/path)"; never a header or body.
    virtual Result<HttpResponse> send(const HttpRequest& request) = 0;
};

}  // namespace vesk::net

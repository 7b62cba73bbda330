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

struct HttpRequest {
    Method method = Method::Get;
    std::string url;
    // Sent as "Authorization: Bearer <token>", only to the request's own origin.
    std::optional<std::string> bearer_token;
    // Sent with "Content-Type: application/json".
    std::optional<std::string> json_body;
};

struct HttpLimits {
    std::chrono::milliseconds connect_timeout{15'000};
    std::chrono::milliseconds total_timeout{60'000};  // the whole exchange, redirects included
    std::size_t max_body_bytes = 8 * 1024 * 1024;
    int max_redirects = 10;
};

struct HttpResponse {
    int status = 0;
    // nullopt when the body could not be read whole (broken connection, over the size limit).
    // Not read for answers outside 2xx.
    std::optional<std::string> body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The final answer after redirects. A failure to connect, exchange or follow a redirect is
    // an error (ErrorCode::Unavailable) whose message is a one-line description naming the URL,
    // such as "error sending request for url (https://host/path)"; never a header or body.
    virtual Result<HttpResponse> send(const HttpRequest& request) = 0;
};

}  // namespace vesk::net

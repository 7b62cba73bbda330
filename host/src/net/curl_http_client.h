// libcurl client. TLS verification stays on; redirects are followed by hand, at most
// HttpLimits::max_redirects, only to https or to http on a loopback host (never from https to
// http); the bearer token is dropped once a redirect leaves the request's origin.
#pragma once

#include <memory>

#include "net/http_client.h"
#include "util/result.h"

namespace vesk::net {

// Fails when libcurl cannot be set up.
Result<std::unique_ptr<HttpClient>> create_curl_http_client(HttpLimits limits = {});

}  // namespace vesk::net

// libcurl client: the exchange loop of http_exchange.h over libcurl hops. TLS verification stays
// on; redirects are followed by that loop, never by libcurl.
#pragma once

#include <memory>

#include "net/http_client.h"
#include "util/result.h"

namespace vesk::net {

// Fails when libcurl cannot be set up.
Result<std::unique_ptr<HttpClient>> create_curl_http_client(HttpLimits limits = {});

}  // namespace vesk::net

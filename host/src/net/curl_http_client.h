// libcurl client: the exchange loop of http_exchange.h over hops run on the program's transfer
// loop, so the sign-in calls share its kept connections. TLS verification stays on; redirects are
// followed by that loop, never by libcurl.
#pragma once

#include <memory>

#include "net/http_client.h"
#include "net/transfer_loop.h"
#include "util/result.h"

namespace vesk::net {

// `loop` outlives the client. Each send() waits on the calling thread for its hops: never call
// it on the loop's own thread.
std::unique_ptr<HttpClient> create_curl_http_client(TransferLoop& loop, HttpLimits limits = {});

}  // namespace vesk::net

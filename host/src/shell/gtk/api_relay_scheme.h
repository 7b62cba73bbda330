// The asset scheme's reserved prefix for the pages' requests to the ERP server: the host carries
// them (net/api_relay.h) on its transfer loop and hands each answer to the engine: a small one
// whole, a large one as it comes.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "net/api_relay.h"
#include "shell/main_loop.h"

namespace vesk::shell::gtk {

// "vesk://localhost/__erp/<path below the API base>": no page route starts with "__".
inline constexpr std::string_view kRelayPath = "/__erp/";

struct RelayServices {
    const net::ApiRelay& relay;
    MainLoop& loop;  // where WebKit hears the answer
};

// Whether the request's path belongs to the relay.
bool is_relay_path(const char* path);

// Forwards the request, its body read as it is sent, and finishes `request` on the main loop
// with the answer (a large one's once its head is in) or a 502 naming the failure in
// kFailureHeader. Main thread only.
void relay_request(WebKitURISchemeRequest* request, const RelayServices& services);

}  // namespace vesk::shell::gtk

#include "net/curl_handles.h"

#include <mutex>

namespace vesk::net {

bool curl_ready() {
    static std::once_flag once;
    static CURLcode init = CURLE_OK;
    std::call_once(once, [] { init = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return init == CURLE_OK;
}

}  // namespace vesk::net

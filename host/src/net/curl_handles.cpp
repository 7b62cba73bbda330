#include "net/curl_handles.h"

#include <algorithm>
#include <mutex>

namespace vesk::net {

void set_transfer_basics(CURL* curl, const std::string& url, std::chrono::milliseconds connect_timeout,
                         std::chrono::milliseconds total_timeout) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Every encoding libcurl was built with is asked for, and decoded before the caller sees a
    // byte, also one the server used unasked.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(connect_timeout, total_timeout).count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(total_timeout.count()));
}

bool curl_ready() {
    static std::once_flag once;
    static CURLcode init = CURLE_OK;
    std::call_once(once, [] { init = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return init == CURLE_OK;
}

}  // namespace vesk::net

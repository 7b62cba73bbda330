// Owning handles for libcurl's easy handle and header list, shared by the clients built on it.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

namespace vesk::net {

struct EasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyFree>;

struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, ListFree>;

// False when libcurl could not grow the list; the list is then unchanged.
inline bool append_header(HeaderList& list, const std::string& header) {
    curl_slist* grown = curl_slist_append(list.get(), header.c_str());
    if (!grown) return false;
    (void)list.release();
    list.reset(grown);
    return true;
}

// What every transfer of the program sets: its address, http and https only, no redirect followed
// (a 3xx goes back to the caller), no signals, compressed answers decoded, and its bounds; the
// connect bound never exceeds the whole one.
void set_transfer_basics(CURL* curl, const std::string& url, std::chrono::milliseconds connect_timeout,
                         std::chrono::milliseconds total_timeout);

// Sets libcurl up once for the process; false when it cannot be.
bool curl_ready();

}  // namespace vesk::net

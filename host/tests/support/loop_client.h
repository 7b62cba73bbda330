// The sessions the tests build over stores reach the network, when they do, through libcurl
// clients on one transfer loop for the whole test process.
#pragma once

#include <cstdlib>
#include <memory>

#include "net/curl_http_client.h"
#include "net/transfer_loop.h"

namespace vesk::testing_support {

inline net::TransferLoop& test_transfer_loop() {
    static const std::unique_ptr<net::TransferLoop> loop = [] {
        auto made = net::TransferLoop::create();
        if (!made) std::abort();
        return std::move(*made);
    }();
    return *loop;
}

inline Result<std::unique_ptr<net::HttpClient>> loop_client() {
    return net::create_curl_http_client(test_transfer_loop());
}

}  // namespace vesk::testing_support

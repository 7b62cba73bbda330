// Addresses from the configuration and from redirects: "from\nto" in the input. The origin
// rule and the redirect rule never let plain http reach a host that is not loopback.
#include "fuzz_input.h"
#include "net/server_origin.h"
#include "net/url_parts.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::text_of(data, size);
    const auto cut = text.find('\n');
    const auto first = text.substr(0, cut);
    const auto second = cut == std::string_view::npos ? first : text.substr(cut + 1);

    if (auto origin = net::ServerOrigin::parse(first)) {
        auto parts = net::parse_url(origin->text());
        fuzz::require(parts.has_value(), "an origin parses again");
        fuzz::require(parts->scheme == "https" || net::is_loopback_host(parts->host),
                      "http only on loopback");
    }
    auto from = net::parse_url(first);
    auto to = net::parse_url(second);
    if (from) (void)net::origin_of(*from);
    if (from && to && net::redirect_allowed(*from, *to)) {
        fuzz::require(to->scheme == "https" || (from->scheme == "http" && net::is_loopback_host(to->host)),
                      "no redirect from https to http, none to plain http elsewhere than loopback");
    }
    return 0;
}

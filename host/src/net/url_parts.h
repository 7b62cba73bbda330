// The parts of an absolute URL that the client's rules look at, read with libcurl's URL parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk::net {

struct UrlParts {
    std::string scheme;  // lowercase
    std::string host;    // IPv6 hosts keep their brackets
    std::string port;    // the explicit or default port, in digits
    bool explicit_port = false;
};

std::optional<UrlParts> parse_url(std::string_view url);

// `reference` (absolute, or relative as in a Location header) read against `base`; nullopt when
// either does not read as a URL.
std::optional<std::string> resolve_url(std::string_view base, std::string_view reference);

// scheme://host:port, the port always written.
std::string origin_of(const UrlParts& url);

}  // namespace vesk::net

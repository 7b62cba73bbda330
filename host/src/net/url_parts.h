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

// scheme://host:port, the port always written.
std::string origin_of(const UrlParts& url);

}  // namespace vesk::net

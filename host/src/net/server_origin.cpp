/*
 * Decides which addresses count as the server's and where a redirect may go, both by parsed URL
 * parts; plain http passes only when the host itself reads as loopback, with no name lookup.
 */
#include "net/server_origin.h"

#include <arpa/inet.h>

#include <cstring>

#include "net/url_parts.h"

namespace vesk::net {

bool is_loopback_host(std::string_view host) {
    std::string name(host);
    if (name == "localhost") return true;
    // IPv6 hosts arrive as "[::1]", but inet_pton takes no brackets.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1)
        return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

bool redirect_allowed(const UrlParts& from, const UrlParts& to) {
    if (to.scheme == "https") return true;
    return to.scheme == "http" && from.scheme == "http" && is_loopback_host(to.host);
}

Result<ServerOrigin> ServerOrigin::parse(std::string_view address) {
    auto url = parse_url(address);
    if (!url) return make_error(ErrorCode::InvalidInput, "the server address is not an absolute URL");
    const bool allowed = url->scheme == "https" || (url->scheme == "http" && is_loopback_host(url->host));
    if (!allowed) {
        return make_error(ErrorCode::InvalidInput,
                          "the server address must use https (http only on a loopback host)");
    }
    std::string origin = url->scheme + "://" + url->host;
    // A written port is kept even when it is the default, as in ":443".
    if (url->explicit_port) origin += ":" + url->port;
    return ServerOrigin(std::move(origin));
}

}  // namespace vesk::net

// The ERP server's origin (scheme, host and port) taken from its configured address. Only
// https, or http on a loopback host, is accepted.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "net/url_parts.h"
#include "util/result.h"

namespace vesk::net {

class ServerOrigin {
public:
    // "https://erp.example.dz/api/v1" gives "https://erp.example.dz"; a path, query or user
    // part of the address is dropped. InvalidInput for any other scheme, or plain http to a
    // host that is not loopback.
    static Result<ServerOrigin> parse(std::string_view address);

    // The origin followed by `path` (which starts with "/").
    std::string url(std::string_view path) const { return m_origin + std::string(path); }
    const std::string& text() const { return m_origin; }

private:
    explicit ServerOrigin(std::string origin) : m_origin(std::move(origin)) {}
    std::string m_origin;
};

// localhost, 127.0.0.0/8 and ::1.
bool is_loopback_host(std::string_view host);

// Where a redirect may lead: https anywhere; plain http only from plain http, and only to a
// loopback host.
bool redirect_allowed(const UrlParts& from, const UrlParts& to);

}  // namespace vesk::net

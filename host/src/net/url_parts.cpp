/*
 * Wraps libcurl's URL parser so that its handles and strings are freed on every path and failures
 * come back as nullopt. Parsing and resolving both refuse text with an embedded NUL, which the C
 * interface would cut short.
 */
#include "net/url_parts.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace vesk::net {
namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextFree {
    void operator()(char* text) const { curl_free(text); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, flags) != CURLUE_OK) return std::nullopt;
    // Owned before the copy, so the text is freed even if building the string throws.
    std::unique_ptr<char, CurlTextFree> text(raw);
    return std::string(text.get());
}

}  // namespace

std::optional<UrlParts> parse_url(std::string_view url) {
    std::unique_ptr<CURLU, UrlFree> handle(curl_url());
    if (!handle) return std::nullopt;
    const std::string text(url);
    if (text.find('\0') != std::string::npos) return std::nullopt;
    // Schemes libcurl does not support still parse here; accepting or refusing them is left to the
    // caller.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = part(handle.get(), CURLUPART_SCHEME, 0);
    auto host = part(handle.get(), CURLUPART_HOST, 0);
    // Gives "443" for https without a port. A scheme with no known default and no written port
    // fails the check below.
    auto port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port || host->empty()) return std::nullopt;
    // Asked again without the default, the port is found only if the address wrote one.
    UrlParts parts{*scheme, *host, *port, part(handle.get(), CURLUPART_PORT, 0).has_value()};
    for (auto& c : parts.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : parts.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return parts;
}

std::optional<std::string> resolve_url(std::string_view base, std::string_view reference) {
    std::unique_ptr<CURLU, UrlFree> handle(curl_url());
    if (!handle) return std::nullopt;
    const std::string base_text(base);
    const std::string reference_text(reference);
    if (base_text.find('\0') != std::string::npos || reference_text.find('\0') != std::string::npos)
        return std::nullopt;
    if (curl_url_set(handle.get(), CURLUPART_URL, base_text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_set(handle.get(), CURLUPART_URL, reference_text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
        return std::nullopt;
    }
    return part(handle.get(), CURLUPART_URL, 0);
}

// With the port written out, an address with ":443" and one without it give the same https origin.
std::string origin_of(const UrlParts& url) { return url.scheme + "://" + url.host + ":" + url.port; }

}  // namespace vesk::net

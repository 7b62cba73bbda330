// The client's exchange loop over a scripted transport: each hop's head lines, body and ending
// come from the input. Whatever the server says, redirects stay within their limits, the token
// stays with its origin, the password with its server, and bodies within their caps.
#include "net/http_exchange.h"

#include <string>
#include <vector>

#include "fuzz_input.h"
#include "net/server_origin.h"
#include "net/url_parts.h"

using namespace vesk;

namespace {

const std::string kToken = "tok-secret";
const std::string kPassword = R"({"email":"a","password":"pw-secret"})";

// Small caps let a short input run past them; the other limits keep their defaults.
net::HttpLimits limits() {
    net::HttpLimits limits;
    limits.max_body_bytes = 4096;
    limits.max_error_body_bytes = 512;
    return limits;
}

// Hops are separated by a zero byte: [ending][chunk size][head lines, "\n" apart][blank line][body].
class ScriptedTransport : public net::HttpTransport {
public:
    // Each hop is copied out of the input. Two zero bytes in a row make an empty hop, while one at
    // the end adds none: "ab", zero, "cd", zero gives two hops.
    explicit ScriptedTransport(std::string_view script) {
        while (!script.empty()) {
            const auto end = script.find('\0');
            m_hops.emplace_back(script.substr(0, end));
            script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        }
    }

    net::HopEnd perform(const net::HttpRequest& hop, std::chrono::milliseconds,
                        net::AnswerReader& reader) override {
        // Recorded before the script is read, so a hop that then breaks is checked like the
        // others.
        m_sent.push_back(hop);
        // m_next stays put here, so once a hop is too short or the script runs out, each further
        // call breaks too.
        if (m_next >= m_hops.size() || m_hops[m_next].size() < 2) return net::HopEnd::Broken;
        const std::string_view script = m_hops[m_next++];
        const auto ending = static_cast<net::HopEnd>(static_cast<unsigned char>(script[0]) % 3);
        // Zero bytes split hops, so this byte is 1 to 255 and a chunk 17 to 4081 bytes. That is
        // below the 4096-byte body cap, so a body over the cap arrives in several pieces.
        const std::size_t chunk = static_cast<unsigned char>(script[1]) * 16 + 1;
        std::string_view rest = script.substr(2);
        // The first empty line ends the head: "A\nB\n\nxy" gives the lines A and B and the body
        // xy.
        const auto head_end = rest.find("\n\n");
        std::string_view head = rest.substr(0, head_end);
        while (!head.empty()) {
            const auto line_end = head.find('\n');
            reader.on_head_line(head.substr(0, line_end));
            head = line_end == std::string_view::npos ? std::string_view() : head.substr(line_end + 1);
        }
        // No empty line means the head never ended, so the reader gets neither its closing line
        // nor a body.
        if (head_end == std::string_view::npos) return ending;
        reader.on_head_line("\r\n");
        std::string_view body = rest.substr(head_end + 2);
        // The reader stops the body by answering false; the scripted ending is returned even then.
        while (!body.empty() && reader.on_body(body.substr(0, chunk)))
            body.remove_prefix(std::min(chunk, body.size()));
        return ending;
    }

    const std::vector<net::HttpRequest>& sent() const { return m_sent; }

private:
    std::vector<std::string> m_hops;
    std::size_t m_next = 0;
    std::vector<net::HttpRequest> m_sent;
};

std::string origin_text(const std::string& url) {
    auto parts = net::parse_url(url);
    fuzz::require(parts.has_value(), "every hop goes to a readable URL");
    return net::origin_of(*parts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The low four bits shape the request: 13 (1 + 4 + 8) is an https POST with the password and
    // no token, held to its own origin.
    const unsigned flags = data[0];
    net::HttpRequest request;
    request.url = (flags & 1) ? "https://erp.vesk.dz/api/auth/login" : "http://127.0.0.1:9/api/auth/login";
    if (flags & 2) request.bearer_token = kToken;
    if (flags & 4) {
        request.method = net::Method::Post;
        request.json_body = kPassword;
    }
    if (flags & 8) request.redirects = net::RedirectScope::SameOrigin;

    const std::string_view script = fuzz::text_of(data + 1, size - 1);
    ScriptedTransport transport(script);
    const auto the_limits = limits();
    auto answer = net::run_exchange(transport, request, the_limits);

    const auto& sent = transport.sent();
    // The first request is recorded as well, so n redirects make n + 1 hops.
    fuzz::require(sent.size() <= static_cast<std::size_t>(the_limits.max_redirects) + 1,
                  "at most ten redirects");
    const std::string home = origin_text(request.url);
    bool seen_https = false;
    for (const auto& hop : sent) {
        const auto parts = net::parse_url(hop.url);
        fuzz::require(parts && (parts->scheme == "https" || parts->scheme == "http"), "only http(s) hops");
        // Order matters: http then https passes, while https then http fails, even with other hops
        // in between.
        fuzz::require(!(seen_https && parts->scheme == "http"), "never from https down to http");
        fuzz::require(parts->scheme == "https" || net::is_loopback_host(parts->host),
                      "plain http only on loopback");
        seen_https = seen_https || parts->scheme == "https";
        const bool at_home = net::origin_of(*parts) == home;
        // Home is the first URL's origin; this check lets a chain that leaves it and returns carry
        // the token again.
        fuzz::require(!hop.bearer_token || at_home, "the token stays with its origin");
        fuzz::require(request.redirects == net::RedirectScope::AnyOrigin || at_home,
                      "a same-origin request stays home");
        fuzz::require(hop.method == net::Method::Post || !hop.json_body, "a GET carries no body");
    }
    if (!answer) {
        // An error may quote the server (its error text, a refused address); a secret the server
        // itself sent back is its own text, one only the client held must never show.
        const auto only_client_held = [&](std::string_view secret) {
            return script.find(secret) == std::string::npos;
        };
        fuzz::require(!only_client_held(kToken) || answer.error().message.find(kToken) == std::string::npos,
                      "no token in an error");
        // Looks for the password alone rather than the whole JSON body, so a quoted part of that
        // body is caught too.
        fuzz::require(
            !only_client_held("pw-secret") || answer.error().message.find("pw-secret") == std::string::npos,
            "no password in an error");
        return 0;
    }
    const bool success = answer->status >= 200 && answer->status <= 299;
    // An absent body passes; one that is there needs a 2xx status, and a size equal to the cap is
    // still allowed.
    fuzz::require(!answer->body || (success && answer->body->size() <= the_limits.max_body_bytes),
                  "body within cap");
    fuzz::require(
        !answer->error_body || (!success && answer->error_body->size() <= the_limits.max_error_body_bytes),
        "error body within its cap");
    return 0;
}

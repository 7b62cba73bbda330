// The HTTP client's exchange loop, apart from the wire: one request, redirects followed by hand,
// the bearer token kept to its origin, bodies held to their limits. A transport makes single
// hops (libcurl in the program, curl_http_client.h); tests and the fuzzer drive the loop with a
// scripted one.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "net/http_client.h"
#include "util/result.h"

namespace vesk::net {

// Reads one hop's answer as the transport hands it over. One per hop, on the transport's thread.
class AnswerReader {
public:
    explicit AnswerReader(const HttpLimits& limits) : m_limits(limits) {}

    // One line of the answer's head, as received (CR LF optional). A status line starts a new
    // head, so interim "1xx" answers and a proxy's CONNECT answer are passed over.
    void on_head_line(std::string_view line);
    // Body bytes. False asks the transport to stop reading: the body is not wanted (a redirect)
    // or is over its limit.
    bool on_body(std::string_view bytes);

    // The status of a head that arrived whole, else 0.
    int status() const { return m_head_complete ? m_status : 0; }
    // The first Location header's value, trimmed; nullopt when absent or empty.
    const std::optional<std::string>& location() const { return m_location; }
    bool stopped() const { return m_stopped; }

    // The answer, once the transport is done. `body_whole` says the body arrived in full (or the
    // reader stopped it itself).
    HttpResponse answer(bool body_whole) &&;

private:
    bool keeps_body() const;

    const HttpLimits& m_limits;
    int m_status = 0;
    bool m_head_complete = false;
    std::optional<std::string> m_location;
    std::string m_body;
    bool m_over_limit = false;
    bool m_stopped = false;
};

enum class HopEnd {
    Complete,  // the answer was read to its end, or the reader stopped it
    Broken,    // the connection failed, before or during the answer
    TimedOut,  // the time given ran out
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Sends `hop` as it is (its token, if any, as "Authorization: Bearer"; its JSON body with
    // "Content-Type: application/json"), follows no redirect, and feeds the answer to `reader`.
    virtual HopEnd perform(const HttpRequest& hop, std::chrono::milliseconds time_left,
                           AnswerReader& reader) = 0;
};

// The HttpClient rules of http_client.h over any transport.
Result<HttpResponse> run_exchange(HttpTransport& transport, const HttpRequest& request,
                                  const HttpLimits& limits);

}  // namespace vesk::net

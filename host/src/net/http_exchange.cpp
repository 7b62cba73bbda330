/*
 * Carries one request through its redirects to a final answer, all hops sharing one deadline. For
 * each hop run_exchange() gives the transport a fresh AnswerReader, which takes the head lines
 * first, since they decide whether body bytes are kept and under which limit. The loop then either
 * returns the reader's answer or checks the Location target and rewrites its working copy of the
 * request for the next hop. Failures come back as one-line errors naming the URL of the hop
 * concerned.
 */
#include "net/http_exchange.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "net/server_origin.h"
#include "net/url_parts.h"

namespace vesk::net {
namespace {

using Clock = std::chrono::steady_clock;

bool is_success(int status) { return status >= 200 && status <= 299; }
bool is_redirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The casts matter: std::tolower() is undefined for negative char values, which bytes above
    // 0x7f can give.
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// "HTTP/1.1 307 Temporary Redirect", "HTTP/2 200": the three-digit code, else nullopt.
std::optional<int> status_code(std::string_view line) {
    if (!line.starts_with("HTTP/")) return std::nullopt;
    const auto space = line.find(' ');
    if (space == std::string_view::npos || line.size() < space + 4) return std::nullopt;
    const std::string_view digits = line.substr(space + 1, 3);
    // The code must end after three digits. In "HTTP/2 200" the space is at 6 and the digits at 7
    // to 9, so index 10 may only be absent, a space or a carriage return; "HTTP/2 2000" is
    // refused.
    if (line.size() > space + 4 && line[space + 4] != ' ' && line[space + 4] != '\r') return std::nullopt;
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (error != std::errc() || end != digits.data() + digits.size() || code < 100) return std::nullopt;
    return code;
}

// A header value must not be able to end its line early.
bool fits_in_header(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

Error sending_failed(const std::string& url) {
    return make_error(ErrorCode::Unavailable, "error sending request for url (" + url + ")");
}
Error timed_out(const std::string& url) {
    return make_error(ErrorCode::Unavailable, "operation timed out for url (" + url + ")");
}
// Names the URL that answered with the redirect, not the target it pointed to.
Error redirect_failed(const std::string& url) {
    return make_error(ErrorCode::Unavailable, "error following redirect for url (" + url + ")");
}
Error redirect_off_origin(const std::string& url) {
    return make_error(ErrorCode::Unavailable, "redirect to another server refused for url (" + url + ")");
}

}  // namespace

void AnswerReader::on_head_line(std::string_view line) {
    // Each status line starts a new head and forgets the previous one's Location, so after an
    // interim 103 only the final answer's fields count.
    if (auto code = status_code(line)) {
        m_status = *code;
        m_head_complete = false;
        m_location.reset();
        return;
    }
    // Lines before any status line are ignored, and so are trailer fields that arrive after the
    // head is complete.
    if (m_status == 0 || m_head_complete) return;
    const std::string_view content = trimmed(line);
    if (content.empty()) {
        // The blank line ends a head; an interim answer's head is followed by the real one.
        if (m_status >= 200) m_head_complete = true;
        return;
    }
    constexpr std::string_view kLocation = "location:";
    // The first Location with a value wins; an empty one leaves the field unset, as if it had not
    // been sent.
    if (!m_location && starts_with_nocase(content, kLocation)) {
        const std::string_view value = trimmed(content.substr(kLocation.size()));
        if (!value.empty()) m_location = std::string(value);
    }
}

bool AnswerReader::keeps_body() const {
    // A redirect status without a Location cannot be followed, so its body is kept like that of
    // any other answer outside 2xx.
    return m_head_complete && !(is_redirect(m_status) && m_location) && !m_over_limit;
}

bool AnswerReader::on_body(std::string_view bytes) {
    if (!keeps_body()) {
        m_stopped = true;
        return false;
    }
    const std::size_t limit = is_success(m_status) ? m_limits.max_body_bytes : m_limits.max_error_body_bytes;
    // A body is kept whole or not at all. With the default error limit of 16384 bytes, 16000 held
    // plus 500 new makes 16500, so everything is dropped and the transfer stops; exactly 16384
    // still fits.
    if (m_body.size() + bytes.size() > limit) {
        m_over_limit = true;
        m_body.clear();
        m_stopped = true;
        return false;
    }
    m_body.append(bytes);
    return true;
}

// Moves the body out, so the reader is spent afterwards. A body that was cut short or over the
// limit leaves both body fields empty, with only the status set.
HttpResponse AnswerReader::answer(bool body_whole) && {
    HttpResponse response;
    response.status = status();
    if (!body_whole || m_over_limit) return response;
    if (is_success(m_status))
        response.body = std::move(m_body);
    else
        response.error_body = std::move(m_body);
    return response;
}

Result<HttpResponse> run_exchange(HttpTransport& transport, const HttpRequest& request,
                                  const HttpLimits& limits) {
    const auto deadline = Clock::now() + limits.total_timeout;
    auto first = parse_url(request.url);
    if (!first || (first->scheme != "https" && first->scheme != "http")) return sending_failed(request.url);
    if (request.bearer_token && !fits_in_header(*request.bearer_token)) {
        return make_error(ErrorCode::InvalidInput, "the token cannot be sent in a header");
    }
    const std::string home_origin = origin_of(*first);

    HttpRequest hop = request;
    UrlParts current = *first;
    for (int redirects = 0;; ++redirects) {
        // The token is removed from the working copy, so it stays gone even if a later redirect
        // leads back to the first origin.
        if (hop.bearer_token && origin_of(current) != home_origin) hop.bearer_token.reset();
        const auto time_left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The cast drops fractions, so under a millisecond left counts as none. This also keeps
        // zero from reaching libcurl, where a zero timeout means no limit.
        if (time_left.count() <= 0) return timed_out(hop.url);

        AnswerReader reader(limits);
        const HopEnd end = transport.perform(hop, time_left, reader);
        if (end == HopEnd::TimedOut) return timed_out(hop.url);
        // Without a status line there is no answer to report. A hop that broke later still yields
        // its status, without a body, or has its redirect followed.
        if (reader.status() == 0) return sending_failed(hop.url);
        if (!is_redirect(reader.status()) || !reader.location()) {
            return std::move(reader).answer(end == HopEnd::Complete);
        }

        // With a limit of 10, ten redirects are followed in eleven requests, and an eleventh
        // redirect fails here.
        if (redirects >= limits.max_redirects) return redirect_failed(hop.url);
        auto target_url = resolve_url(hop.url, *reader.location());
        auto target = target_url ? parse_url(*target_url) : std::nullopt;
        if (!target || !redirect_allowed(current, *target)) return redirect_failed(hop.url);
        if (request.redirects == RedirectScope::SameOrigin && origin_of(*target) != home_origin) {
            return redirect_off_origin(hop.url);
        }
        // Only 307 and 308 repeat the method and body; after 301, 302 or 303 a POST goes on as a
        // GET without its JSON.
        const bool keeps_method = reader.status() == 307 || reader.status() == 308;
        if (!keeps_method) {
            hop.method = Method::Get;
            hop.json_body.reset();
        }
        hop.url = std::move(*target_url);
        current = std::move(*target);
    }
}

}  // namespace vesk::net

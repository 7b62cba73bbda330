#include "net/api_relay.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "net/curl_handles.h"
#include "net/server_origin.h"
#include "net/url_parts.h"

namespace vesk::net {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kMinBytesPerSecond = 1024;
constexpr milliseconds kConnectTimeout{15'000};

// What a page's request may carry to the server, and what of the answer goes back to it.
constexpr std::array<std::string_view, 4> kRequestHeaders = {"authorization", "content-type", "accept",
                                                             "accept-language"};
constexpr std::array<std::string_view, 7> kAnswerHeaders = {
    "content-type", "content-disposition", "retry-after",  "www-authenticate",
    "etag",         "last-modified",       "cache-control"};
constexpr std::array<std::string_view, 5> kMethods = {"GET", "POST", "PUT", "PATCH", "DELETE"};

std::string lowercase(std::string_view text) {
    std::string lower(text);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name) {
    const std::string lower = lowercase(name);
    return std::find(list.begin(), list.end(), lower) != list.end();
}

std::optional<std::string_view> header_value(const HeaderPairs& headers, std::string_view name) {
    const std::string wanted = lowercase(name);
    for (const auto& [key, value] : headers) {
        if (lowercase(key) == wanted) return std::string_view(value);
    }
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::size_t> number(std::string_view text) {
    text = trimmed(text);
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7f;
    });
}

// A path segment that would climb or stay put once the server decodes it.
bool leaves_path(std::string_view segment) {
    std::string lower = lowercase(segment);
    for (std::size_t at; (at = lower.find("%2e")) != std::string::npos;) lower.replace(at, 3, ".");
    if (lower == "." || lower == "..") return true;
    return lower.find("%2f") != std::string::npos || lower.find("%5c") != std::string::npos ||
           lower.find("%00") != std::string::npos;
}

// Reads one answer as libcurl hands it over, holding it to the request's bounds.
struct AnswerSink {
    const RelayBounds& bounds;
    Clock::time_point started;
    Clock::time_point deadline;
    RelayAnswer answer;
    bool head_complete = false;
    bool too_large = false;
    bool error_body_dropped = false;
    bool expired = false;

    bool success() const { return answer.status >= 200 && answer.status <= 299; }

    // False stops the transfer.
    bool on_head_line(std::string_view line) {
        const std::string_view content = trimmed(line);
        if (content.starts_with("HTTP/")) {
            const auto space = content.find(' ');
            const auto code =
                space == std::string_view::npos ? std::nullopt : number(content.substr(space + 1, 3));
            answer = {static_cast<int>(code.value_or(0)), {}, {}};
            head_complete = false;
            return code.has_value();
        }
        if (content.empty()) {
            head_complete = answer.status >= 200;
            return true;
        }
        const auto colon = content.find(':');
        if (colon == std::string_view::npos) return true;
        const std::string_view name = trimmed(content.substr(0, colon));
        const std::string_view value = trimmed(content.substr(colon + 1));
        if (lowercase(name) == "content-length" && answer.status >= 200) {
            const auto length = number(value);
            if (length && *length > bounds.max_bytes && success()) {
                too_large = true;
                return false;
            }
            if (length) deadline = started + bounds.time_for(*length);
        }
        if (listed(kAnswerHeaders, name)) answer.headers.emplace_back(std::string(name), std::string(value));
        return true;
    }

    bool on_body(std::string_view bytes) {
        if (!head_complete) return true;
        if (answer.body.size() + bytes.size() > bounds.max_bytes) {
            answer.body.clear();
            (success() ? too_large : error_body_dropped) = true;
            return false;
        }
        answer.body.append(bytes);
        return true;
    }
};

size_t on_head(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    return static_cast<AnswerSink*>(user)->on_head_line(std::string_view(data, length)) ? length : 0;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    return static_cast<AnswerSink*>(user)->on_body(std::string_view(data, length)) ? length : 0;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* sink = static_cast<AnswerSink*>(user);
    if (Clock::now() < sink->deadline) return 0;
    sink->expired = true;
    return 1;
}

RelayFailure failure_of(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return RelayFailure::NotSent;
        case CURLE_OPERATION_TIMEDOUT:
            return RelayFailure::TimedOut;
        default:
            return RelayFailure::CutOff;
    }
}

}  // namespace

milliseconds RelayBounds::time_for(std::size_t length) const {
    if (!for_length) return time;
    const auto rate = static_cast<double>(for_length->bytes_per_second);
    const milliseconds by_length =
        for_length->base + milliseconds(static_cast<long long>(length / rate * 1000) + 1);
    return std::clamp(by_length, time, kRelayMaxTime);
}

std::optional<RelayBounds> bounds_from_headers(const HeaderPairs& headers) {
    const auto number_in = [&headers](std::string_view name) -> std::optional<std::size_t> {
        const auto value = header_value(headers, name);
        return value ? number(*value) : std::nullopt;
    };
    const auto max_bytes = number_in(kMaxBytesHeader);
    const auto time = number_in(kTimeHeader);
    if (!max_bytes || !time) return std::nullopt;
    RelayBounds bounds;
    bounds.max_bytes = std::min(*max_bytes, kRelayMaxBytes);
    bounds.time = milliseconds(static_cast<long long>(std::min<std::size_t>(*time, kRelayMaxTime.count())));
    if (auto length_time = header_value(headers, kLengthTimeHeader)) {
        const auto space = length_time->find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const auto base = number(length_time->substr(0, space));
        const auto rate = number(length_time->substr(space + 1));
        if (!base || !rate) return std::nullopt;
        bounds.for_length = RelayBounds::LengthTime{
            milliseconds(static_cast<long long>(std::min<std::size_t>(*base, kRelayMaxTime.count()))),
            std::max(*rate, kMinBytesPerSecond)};
    }
    return bounds;
}

std::optional<std::string> relay_url(std::string_view api_base, std::string_view target) {
    if (!target.starts_with('/') || target.starts_with("//") || !printable(target)) return std::nullopt;
    if (target.find_first_of(" #\\") != std::string_view::npos) return std::nullopt;
    const std::string_view path = target.substr(0, target.find('?'));
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (leaves_path(path.substr(start, end - start))) return std::nullopt;
        start = end + 1;
    }
    std::string url = std::string(api_base) + std::string(target);
    const auto base = parse_url(api_base);
    const auto parsed = parse_url(url);
    if (!base || !parsed || origin_of(*base) != origin_of(*parsed)) return std::nullopt;
    return url;
}

std::string_view failure_name(RelayFailure failure) {
    switch (failure) {
        case RelayFailure::Refused:
            return "refused";
        case RelayFailure::NotSent:
            return "not-sent";
        case RelayFailure::CutOff:
            return "cut-off";
        case RelayFailure::TimedOut:
            return "timed-out";
        case RelayFailure::TooLarge:
            return "too-large";
    }
    return "refused";
}

Result<ApiRelay> ApiRelay::create(std::string api_base, std::string app_origin) {
    if (auto server = ServerOrigin::parse(api_base); !server) return server.error();
    if (!curl_ready()) return make_error(ErrorCode::Unavailable, "the HTTP library could not be set up");
    while (api_base.ends_with('/')) api_base.pop_back();
    return ApiRelay(std::move(api_base), std::move(app_origin));
}

RelayOutcome ApiRelay::forward(const RelayRequest& request) const {
    if (std::find(kMethods.begin(), kMethods.end(), request.method) == kMethods.end()) {
        return RelayFailure::Refused;
    }
    // A page of another origin (a sandboxed document frame has an opaque one) gets nothing.
    if (auto origin = header_value(request.headers, "Origin"); origin && *origin != m_app_origin) {
        return RelayFailure::Refused;
    }
    const auto bounds = bounds_from_headers(request.headers);
    const auto url = relay_url(m_api_base, request.target);
    if (!bounds || !url || request.body.size() > kRelayMaxBytes) return RelayFailure::Refused;

    EasyHandle handle(curl_easy_init());
    if (!handle) return RelayFailure::NotSent;
    CURL* curl = handle.get();
    HeaderList headers;
    // curl would otherwise wait for "100 Continue" before larger bodies, and type an untyped one.
    bool listed_all = append_header(headers, "Expect:");
    if (!header_value(request.headers, "Content-Type")) listed_all = append_header(headers, "Content-Type:");
    for (const auto& [name, value] : request.headers) {
        if (listed(kRequestHeaders, name) && printable(value)) {
            listed_all = listed_all && append_header(headers, name + ": " + value);
        }
    }
    if (!listed_all) return RelayFailure::NotSent;

    const auto started = Clock::now();
    AnswerSink sink{*bounds, started, started + bounds->time, {}};
    const milliseconds longest = bounds->time_for(bounds->max_bytes);
    // The connect bound is held to the page's time bound, the whole transfer to the longest a body
    // within the size bound may take.
    set_transfer_basics(curl, *url, std::min(kConnectTimeout, bounds->time), longest);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &on_head);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }

    const CURLcode code = curl_easy_perform(curl);
    if (sink.too_large) return RelayFailure::TooLarge;
    if (sink.expired) return RelayFailure::TimedOut;
    if (code == CURLE_WRITE_ERROR && sink.error_body_dropped) return std::move(sink.answer);
    if (code != CURLE_OK || !sink.head_complete) return failure_of(code);
    return std::move(sink.answer);
}

}  // namespace vesk::net

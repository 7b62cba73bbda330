/*
 * Carries a page's request to the configured server through libcurl and brings the answer back
 * within set limits of size and time. forward() checks the request, builds a transfer and gives it
 * to the loop; libcurl's callbacks then feed an AnswerSink. A small answer waits in memory until
 * finish() reports it, while a large successful one is handed over early as a flow that goes on
 * filling. The names pages give their requests sit in a map under one mutex, which also guards the
 * hand-off of each transfer's id.
 */
#include "net/api_relay.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>

#include "net/curl_handles.h"
#include "net/server_origin.h"
#include "net/url_parts.h"

namespace vesk::net {
namespace {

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

// The list entries must be in lower case, since only `name` is folded; an entry with a capital
// would not match anything.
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
    // The whole text has to be a number: 42 with blanks around it passes, while 42a, -1, an empty
    // text and a value too large for size_t give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7f;
    });
}

// A path segment that would climb or stay put once the server decodes it (once or twice), or
// that a server may read as a parameter or as "..".
bool leaves_path(std::string_view segment) {
    std::string lower = lowercase(segment);
    // %25 is an encoded percent sign, so %252e would become %2e after one decoding and a dot after
    // two; refusing it covers the second round.
    if (lower.find(';') != std::string::npos || lower.find("%25") != std::string::npos) return true;
    // Encoded dots are turned into plain ones first, so .%2E is compared as two dots and refused.
    for (std::size_t at; (at = lower.find("%2e")) != std::string::npos;) lower.replace(at, 3, ".");
    if (lower == "." || lower == "..") return true;
    return lower.find("%2f") != std::string::npos || lower.find("%5c") != std::string::npos ||
           lower.find("%00") != std::string::npos;
}

// Reads one answer as libcurl hands it over, decoded, holding it to the request's bounds.
struct AnswerSink {
    RelayBounds bounds;
    Clock::time_point arrived;
    Clock::time_point deadline;
    RelayAnswer answer;
    std::size_t received = 0;  // decoded body bytes
    std::optional<std::size_t> length;
    bool encoded = false;
    bool head_complete = false;
    bool too_large = false;
    bool error_body_dropped = false;
    // Once the answer is handed over, its body goes here.
    std::shared_ptr<AnswerFlow> flow;
    // Makes `flow` and hands the answer's head over.
    std::function<void()> hand_over;

    bool success() const { return answer.status >= 200 && answer.status <= 299; }

    // False stops the transfer.
    bool on_head_line(std::string_view line) {
        const std::string_view content = trimmed(line);
        if (content.starts_with("HTTP/")) {
            const auto space = content.find(' ');
            const auto code =
                space == std::string_view::npos ? std::nullopt : number(content.substr(space + 1, 3));
            // libcurl passes on the head of every response, interim ones such as 100 included, so
            // each status line discards what the previous head left.
            answer = RelayAnswer{};
            answer.status = static_cast<int>(code.value_or(0));
            length.reset();
            encoded = false;
            head_complete = false;
            return code.has_value();
        }
        if (content.empty()) return on_head_end();
        const auto colon = content.find(':');
        if (colon == std::string_view::npos) return true;
        const std::string_view name = trimmed(content.substr(0, colon));
        const std::string_view value = trimmed(content.substr(colon + 1));
        const std::string lower = lowercase(name);
        if (lower == "content-length") length = number(value);
        if (lower == "content-encoding" && lowercase(value) != "identity") encoded = true;
        if (listed(kAnswerHeaders, name)) answer.headers.emplace_back(std::string(name), std::string(value));
        return true;
    }

    bool on_head_end() {
        if (flow) return true;  // the end of trailers
        head_complete = answer.status >= 200;
        // Without a length the deadline set at the start stays. With one it is counted again from
        // the request's arrival, not from now, and time_for() gives no less than the basic time,
        // so it does not fall before the first one.
        if (!head_complete || !length) return true;
        // The time a read may take follows the bytes on the wire; the size bound, the decoded
        // bytes, which only an answer sent as it is declares.
        deadline = arrived + bounds.time_for(*length);
        if (encoded) return true;
        // A successful answer that declares too much fails before its body is read. An error
        // answer goes on, and on_body() drops its body at the bound, so the page still gets the
        // status and headers.
        if (*length > bounds.max_bytes) {
            if (success()) {
                too_large = true;
                return false;
            }
            return true;
        }
        if (success() && *length > kFlowFrom) {
            hand_over();
            return true;
        }
        // Only a length within the bound gets here, so a server's claim cannot make the buffer map
        // more than max_bytes.
        answer.body.expect(*length);
        return true;
    }

    // How much of `bytes` libcurl may let go of: all, or none to stop. Out of memory ends it as
    // cut off: the page is told, the program goes on.
    std::size_t on_body(std::string_view bytes) {
        if (!head_complete) return bytes.size();
        const std::size_t after = received + bytes.size();
        if (!flow && after > bounds.max_bytes) {
            (void)answer.body.take_blocks();
            (success() ? too_large : error_body_dropped) = true;
            return 0;
        }
        // An answer with no declared length, or an encoded one, shows its size only as it comes;
        // it is handed over with the chunk that takes it past kFlowFrom. Error answers stay in the
        // buffer.
        if (!flow && success() && after > kFlowFrom) hand_over();
        if (!flow) {
            received = after;
            return answer.body.append(bytes) ? bytes.size() : 0;
        }
        switch (flow->push(bytes)) {
            case AnswerFlow::Push::Taken:
                break;
            case AnswerFlow::Push::Gone:
            case AnswerFlow::Push::NoMemory:
                return 0;
        }
        received = after;
        // The bytes past the bound went on too: the page's own count of them tells it the answer
        // is too large, which the failing read alone could not.
        if (received > bounds.max_bytes) {
            // Set before the transfer is stopped, so that flow_end() reports TooLarge and not the
            // write error that returning 0 causes.
            too_large = true;
            return 0;
        }
        return bytes.size();
    }
};

size_t on_head(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    return static_cast<AnswerSink*>(user)->on_head_line(std::string_view(data, length)) ? length : 0;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
    return static_cast<AnswerSink*>(user)->on_body(std::string_view(data, size * count));
}

size_t on_read(char* into, size_t size, size_t count, void* user) {
    const auto read = static_cast<BodySource*>(user)->read(into, size * count);
    // A read of 0 bytes tells libcurl the body is over, so a failed read needs the abort code to
    // be told apart.
    return read ? *read : CURL_READFUNC_ABORT;
}

int on_seek(void* user, curl_off_t offset, int origin) {
    // libcurl seeks back to the start when it has to send the body again; no other position is
    // supported.
    if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    return static_cast<BodySource*>(user)->rewind() ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_CANTSEEK;
}

}  // namespace

milliseconds RelayBounds::time_for(std::size_t length) const {
    if (!for_length) return time;
    const auto rate = static_cast<double>(for_length->bytes_per_second);
    // With a base of 2000 ms and 1000000 bytes a second, 5000000 bytes give 2000 + 5000 + 1 = 7001
    // ms, before the clamp to between `time` and kRelayMaxTime. A rate from bounds_from_headers()
    // is at least kMinBytesPerSecond, so the divisor is not zero.
    const milliseconds by_length =
        for_length->base + milliseconds(static_cast<long long>(length / rate * 1000) + 1);
    return std::clamp(by_length, time, kRelayMaxTime);
}

// Size and time must both be present and readable, or the request has no bounds and is refused.
// Values over the program's own limits are lowered to them, not rejected.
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
    // The value is a base in milliseconds, a space and a rate in bytes a second. Leaving the
    // header out is allowed, a malformed one is not; 2000 500 is accepted with the rate raised to
    // 1024.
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
    // Two leading slashes would name another host when read as a relative reference, so the target
    // must start with just one.
    if (!target.starts_with('/') || target.starts_with("//") || !printable(target)) return std::nullopt;
    if (target.find_first_of(" #\\") != std::string_view::npos) return std::nullopt;
    const std::string_view path = target.substr(0, target.find('?'));
    // Only the path is walked, one segment at a time: /a/b gives a from 1 to 2 and b from 3 to 4,
    // then start is 5 and the loop ends. The query does not go through leaves_path().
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

std::optional<std::size_t> declared_body_bytes(const HeaderPairs& headers) {
    const auto value = header_value(headers, kBodyBytesHeader);
    const auto bytes = value ? number(*value) : std::nullopt;
    // A missing, unreadable or too large count gives nothing, which forward() refuses; a request
    // without a body has to declare 0.
    if (!bytes || *bytes > kRelayMaxBytes) return std::nullopt;
    return bytes;
}

RelayFailure failure_of(const TransferResult& result) {
    // Checked before the reason for the end, so a request that was not sent is NotSent even when
    // it expired or was cancelled.
    if (!result.request_sent) return RelayFailure::NotSent;
    switch (result.end) {
        case TransferEnd::Expired:
        case TransferEnd::Cancelled:
            return RelayFailure::TimedOut;
        case TransferEnd::Stalled:
            return RelayFailure::CutOff;
        case TransferEnd::Completed:
            break;
    }
    return result.code == CURLE_OPERATION_TIMEDOUT ? RelayFailure::TimedOut : RelayFailure::CutOff;
}

// The requests under way by the pages' names for them, so a page can give one up.
struct ApiRelay::Started {
    std::mutex mutex;
    std::map<std::string, TransferId, std::less<>> by_name;

    // `id` is read under the lock: forward() writes it there.
    void forget(const std::string& name, const TransferId& id) {
        std::lock_guard lock(mutex);
        // A later request may have taken the same name over, and its entry has to survive the end
        // of the earlier one, hence the comparison of ids.
        if (auto found = by_name.find(name); found != by_name.end() && found->second == id)
            by_name.erase(found);
    }
};

namespace {

// One relayed request, owned by the loop once started. `done` is called either from hand_over(),
// while the body is still coming, or from finish() with the outcome, not from both.
class RelayTransfer final : public Transfer {
public:
    RelayTransfer(RelayRequest request, std::string url, RelayBounds bounds, ApiRelay::Done done,
                  std::shared_ptr<ApiRelay::Started> started, std::string name, TransferLoop& loop)
        : m_request(std::move(request)),
          m_url(std::move(url)),
          m_done(std::move(done)),
          m_started(std::move(started)),
          m_name(std::move(name)),
          m_loop(loop) {
        m_sink.bounds = bounds;
        m_sink.arrived = m_request.received;
        m_sink.deadline = m_request.received + bounds.time;
        m_sink.hand_over = [this] { hand_over(); };
    }

    // Under the Started lock, which finish() waits for: the transfer is alive till then.
    void set_id(TransferId id) { m_id = id; }

    bool configure(CURL* curl) override {
        // curl would otherwise wait for "100 Continue" before larger bodies, and type an untyped one.
        bool listed_all = append_header(m_headers, "Expect:");
        if (!header_value(m_request.headers, "Content-Type"))
            listed_all = listed_all && append_header(m_headers, "Content-Type:");
        for (const auto& [name, value] : m_request.headers) {
            if (listed(kRequestHeaders, name) && printable(value))
                listed_all = listed_all && append_header(m_headers, name + ": " + value);
        }
        if (!listed_all) return false;
        const auto left = std::chrono::duration_cast<milliseconds>(m_sink.deadline - Clock::now());
        const milliseconds longest = m_sink.bounds.time_for(m_sink.bounds.max_bytes);
        set_transfer_basics(curl, m_url, std::clamp(left, milliseconds(1), kConnectTimeout), longest);
        // libcurl does not copy the header list or the callback data, so they are held by members
        // that live as long as the transfer.
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, m_headers.get());
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &on_head);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &m_sink);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &m_sink);
        if (m_request.method == "GET") {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            return true;
        }
        // CUSTOMREQUEST changes only the method's name; POST is what makes libcurl send a body,
        // for PUT, PATCH and DELETE as well.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, m_request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        const auto bytes = declared_body_bytes(m_request.headers).value_or(0);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes));
        if (!m_request.body) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
            return true;
        }
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &on_read);
        curl_easy_setopt(curl, CURLOPT_READDATA, m_request.body.get());
        curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &on_seek);
        curl_easy_setopt(curl, CURLOPT_SEEKDATA, m_request.body.get());
        return true;
    }

    Clock::time_point deadline() const override { return m_sink.deadline; }

    void finish(const TransferResult& result) override {
        m_started->forget(m_name, m_id);
        // `done` has already been called by hand_over(), so the result goes to the flow's reader.
        if (m_sink.flow) {
            m_sink.flow->end(flow_end(result));
            return;
        }
        m_done(outcome(result));
    }

    bool held() const override { return m_sink.flow && m_sink.flow->full(); }

private:
    void hand_over() {
        // forward() holds this lock until it has set the id, so a fast answer waits here and does
        // not pick up 0.
        TransferId id = 0;
        {
            std::lock_guard lock(m_started->mutex);
            id = m_id;
        }
        TransferLoop* loop = &m_loop;
        // The reader may keep the flow after the transfer is gone, so the callbacks hold the loop
        // and the id, not `this`.
        m_sink.flow = std::make_shared<AnswerFlow>(
            m_sink.answer.body.take_blocks(),
            AnswerFlow::Transfer{[loop, id] { loop->resume(id); }, [loop, id] { loop->cancel(id); }});
        RelayAnswer head{m_sink.answer.status, std::move(m_sink.answer.headers), {}, m_sink.flow, {}};
        // For an encoded answer the declared length counts other bytes than the reader gets, so it
        // is left out.
        if (!m_sink.encoded) head.length = m_sink.length;
        m_done(std::move(head));
    }

    std::optional<RelayFailure> flow_end(const TransferResult& result) const {
        if (m_sink.too_large) return RelayFailure::TooLarge;
        if (result.end == TransferEnd::Completed && result.code == CURLE_OK) return std::nullopt;
        return failure_of(result);
    }

    RelayOutcome outcome(const TransferResult& result) {
        if (m_sink.too_large) return RelayFailure::TooLarge;
        // Dropping an error body stops libcurl with a write error; the answer still counts as
        // whole and goes out with its status and headers and an empty body.
        const bool dropped = result.code == CURLE_WRITE_ERROR && m_sink.error_body_dropped;
        const bool whole = result.end == TransferEnd::Completed && (result.code == CURLE_OK || dropped);
        if (!whole || !m_sink.head_complete) return failure_of(result);
        return std::move(m_sink.answer);
    }

    RelayRequest m_request;
    std::string m_url;
    ApiRelay::Done m_done;
    AnswerSink m_sink;
    HeaderList m_headers;
    std::shared_ptr<ApiRelay::Started> m_started;
    std::string m_name;
    TransferLoop& m_loop;
    TransferId m_id = 0;
};

}  // namespace

ApiRelay::ApiRelay(std::string api_base, std::string app_origin, TransferLoop& loop)
    : m_api_base(std::move(api_base)),
      m_app_origin(std::move(app_origin)),
      m_loop(&loop),
      m_started(std::make_shared<Started>()) {}

Result<ApiRelay> ApiRelay::create(std::string api_base, std::string app_origin, TransferLoop& loop) {
    if (auto server = ServerOrigin::parse(api_base); !server) return server.error();
    while (api_base.ends_with('/')) api_base.pop_back();
    return ApiRelay(std::move(api_base), std::move(app_origin), loop);
}

void ApiRelay::forward(RelayRequest request, Done done) const {
    const auto refuse = [&done] { done(RelayFailure::Refused); };
    if (std::find(kMethods.begin(), kMethods.end(), request.method) == kMethods.end()) return refuse();
    // A page of another origin (a sandboxed document frame has an opaque one) gets nothing.
    if (auto origin = header_value(request.headers, "Origin"); origin && *origin != m_app_origin)
        return refuse();
    const auto bounds = bounds_from_headers(request.headers);
    auto url = relay_url(m_api_base, request.target);
    const auto body_bytes = declared_body_bytes(request.headers);
    // A body and a count above 0 must come together: a count of 5 without a body is refused, and
    // so is a body declared as 0.
    if (!bounds || !url || !body_bytes || (*body_bytes > 0) != (request.body != nullptr)) return refuse();

    // Copied before the request is moved, since the header's view points into it.
    std::string name(header_value(request.headers, kRequestIdHeader).value_or(""));
    auto transfer = std::make_unique<RelayTransfer>(std::move(request), std::move(*url), *bounds,
                                                    std::move(done), m_started, name, *m_loop);
    RelayTransfer& started = *transfer;
    // The name is listed before the loop can end the transfer, which forgets it then; the id is
    // set before the transfer can hand its answer over.
    std::lock_guard lock(m_started->mutex);
    const TransferId id = m_loop->start(std::move(transfer));
    started.set_id(id);
    // A name used twice goes to the newer request, and give_up() can then no longer reach the
    // older one.
    if (!name.empty()) m_started->by_name.insert_or_assign(std::move(name), id);
}

void ApiRelay::give_up(std::string_view request_id) const {
    // The id is copied out so that cancel() runs without the lock, which finish() takes to forget
    // the name. For a name that is unknown or already finished nothing happens.
    std::optional<TransferId> id;
    {
        std::lock_guard lock(m_started->mutex);
        if (auto found = m_started->by_name.find(request_id); found != m_started->by_name.end())
            id = found->second;
    }
    if (id) m_loop->cancel(*id);
}

}  // namespace vesk::net

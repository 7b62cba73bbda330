// Carries the pages' requests to the ERP server, so that the engine receives each small answer
// whole, in large pieces, instead of one piece per HTTP chunk the server sends, and a large one as
// it comes, paced by the engine's reads (answer_flow.h). The relay reaches only
// the configured API base, holds every answer to the size and time bounds the page asks for
// (within the host's own maxima), and never follows a redirect. Requests run side by side on the
// transfer loop (transfer_loop.h) as they arrive; a request's time bound counts from its arrival,
// and one not sent within it is never sent.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "net/answer_buffer.h"
#include "net/answer_flow.h"
#include "net/body_source.h"
#include "net/transfer_loop.h"
#include "util/result.h"

namespace vesk::net {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// The largest request body or answer the relay carries (a document file's read or upload).
inline constexpr std::size_t kRelayMaxBytes = 320 * 1024 * 1024;
inline constexpr std::chrono::milliseconds kRelayMaxTime{30 * 60 * 1000};

// The bound headers the page sends with every relayed request; never forwarded.
inline constexpr std::string_view kMaxBytesHeader = "X-Vesk-Max-Bytes";
inline constexpr std::string_view kTimeHeader = "X-Vesk-Time-Ms";
// "<base ms> <bytes per second>": once the answer says its length, its time bound grows to the
// base plus the length at that rate (a document file's read).
inline constexpr std::string_view kLengthTimeHeader = "X-Vesk-Length-Time";
// Set on the answer of a request that ended without a usable answer.
inline constexpr std::string_view kFailureHeader = "X-Vesk-Failure";

struct RelayBounds {
    std::size_t max_bytes = 0;
    std::chrono::milliseconds time{0};
    struct LengthTime {
        std::chrono::milliseconds base{0};
        std::size_t bytes_per_second = 0;
    };
    std::optional<LengthTime> for_length;

    // The time bound of an answer whose body is `length` bytes long.
    std::chrono::milliseconds time_for(std::size_t length) const;
};

// The page's bound headers, clamped to the relay's maxima; nullopt when one is missing or
// malformed.
std::optional<RelayBounds> bounds_from_headers(const HeaderPairs& headers);

// The server's URL for `target` (the path and query below the API base, starting with "/");
// nullopt for a target that could leave the base: another host or scheme, a "." or ".." segment
// (also percent-encoded), a segment holding ";" (read as a parameter, or as "..", by some
// servers), any "%25" (an escaped escape a server may decode twice), an encoded slash or
// backslash, a fragment, blanks or control bytes.
std::optional<std::string> relay_url(std::string_view api_base, std::string_view target);

// The page's name for the request, with which it gives the request up (ApiRelay::give_up).
inline constexpr std::string_view kRequestIdHeader = "X-Vesk-Request-Id";
// The length of the body the page encoded itself; the host reads no body a request does not
// declare so (the engine cannot hand over a form holding a file, and asking it to ends the
// program).
inline constexpr std::string_view kBodyBytesHeader = "X-Vesk-Body-Bytes";

// The declared body length; nullopt when missing, malformed or over kRelayMaxBytes: such a
// request is refused before its body is touched.
std::optional<std::size_t> declared_body_bytes(const HeaderPairs& headers);

struct RelayRequest {
    std::string method;  // GET, POST, PUT, PATCH or DELETE
    std::string target;  // as for relay_url()
    HeaderPairs headers;
    // The declared_body_bytes() of `headers`; null for none.
    std::unique_ptr<BodySource> body;
    // When the host received it: its time bound counts from here.
    Clock::time_point received = Clock::now();
};

// A success whose body passes this is handed over as soon as that is known, its body flowing.
inline constexpr std::size_t kFlowFrom = 1024 * 1024;

struct RelayAnswer {
    int status = 0;
    HeaderPairs headers;  // only the ones a page reads: Content-Type, Content-Disposition, ...
    AnswerBuffer body;    // decoded; empty for an answer outside 2xx whose body was over the bound
    // For a body over kFlowFrom: it comes here instead, still coming, and may end in a failure.
    std::shared_ptr<AnswerFlow> flow;
    std::optional<std::size_t> length;  // of the flowing body, when the server declared it
};

using RelayOutcome = std::variant<RelayAnswer, RelayFailure>;

// The value of kFailureHeader for `failure`.
std::string_view failure_name(RelayFailure failure);

// How a transfer that brought no usable answer ended, as the page is told.
RelayFailure failure_of(const TransferResult& result);

class ApiRelay {
public:
    // `api_base` is the configured API address; `app_origin` the only Origin a request may carry.
    static Result<ApiRelay> create(std::string api_base, std::string app_origin, TransferLoop& loop);

    using Done = std::function<void(RelayOutcome)>;
    // Sends `request` on the loop. `done` is called exactly once: on the loop's thread, or at
    // once on the caller's for a request refused before anything was sent; for a large answer,
    // once its head is in, with its flow. Any thread.
    void forward(RelayRequest request, Done done) const;
    // Stops the request the page named so, sent or not; its `done` is still called. Any thread.
    void give_up(std::string_view request_id) const;

    // The requests under way by the pages' names for them (api_relay.cpp only).
    struct Started;

private:
    ApiRelay(std::string api_base, std::string app_origin, TransferLoop& loop);

    std::string m_api_base;
    std::string m_app_origin;
    TransferLoop* m_loop;
    std::shared_ptr<Started> m_started;
};

}  // namespace vesk::net

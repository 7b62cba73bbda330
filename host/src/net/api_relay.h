// Carries the pages' requests to the ERP server, so that the engine receives each answer whole,
// in large pieces, instead of one piece per HTTP chunk the server sends. The relay reaches only
// the configured API base, holds every answer to the size and time bounds the page asks for
// (within the host's own maxima), and never follows a redirect.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
// (also percent-encoded), an encoded slash or backslash, a fragment, blanks or control bytes.
std::optional<std::string> relay_url(std::string_view api_base, std::string_view target);

struct RelayRequest {
    std::string method;  // GET, POST, PUT, PATCH or DELETE
    std::string target;  // as for relay_url()
    HeaderPairs headers;
    std::string body;
};

enum class RelayFailure {
    Refused,   // not a request the relay carries; nothing was sent
    NotSent,   // the server could not be reached
    CutOff,    // the connection failed before the whole answer came
    TimedOut,  // no whole answer within the time bound
    TooLarge,  // the answer is larger than the size bound
};

struct RelayAnswer {
    int status = 0;
    HeaderPairs headers;  // only the ones a page reads: Content-Type, Content-Disposition, ...
    std::string body;     // empty for an answer outside 2xx whose body was over the bound
};

using RelayOutcome = std::variant<RelayAnswer, RelayFailure>;

// The value of kFailureHeader for `failure`.
std::string_view failure_name(RelayFailure failure);

class ApiRelay {
public:
    // `api_base` is the configured API address; `app_origin` the only Origin a request may carry.
    static Result<ApiRelay> create(std::string api_base, std::string app_origin);

    // Blocks until the answer is whole or the request has failed; safe from any thread.
    RelayOutcome forward(const RelayRequest& request) const;

private:
    ApiRelay(std::string api_base, std::string app_origin)
        : m_api_base(std::move(api_base)), m_app_origin(std::move(app_origin)) {}

    std::string m_api_base;
    std::string m_app_origin;
};

}  // namespace vesk::net

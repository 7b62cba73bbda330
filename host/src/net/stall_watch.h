// The stall rule of every transfer: one that carries less than kStallBytes in kStallWindow while
// bytes are due (its request body going out, or its answer coming in) ends as cut off, whatever
// its time bound. The wait for an answer's head is left to the time bound: a server may think.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace vesk::net {

inline constexpr std::chrono::seconds kStallWindow{20};
inline constexpr std::uint64_t kStallBytes = 1024;

class StallWatch {
public:
    using Clock = std::chrono::steady_clock;

    // `moved`: the bytes carried so far, both ways; `due`: whether bytes are expected now.
    // True once the transfer is stalled.
    bool stalled(Clock::time_point now, std::uint64_t moved, bool due);
    // When the current window ends, while one runs.
    std::optional<Clock::time_point> window_end() const;

private:
    std::optional<Clock::time_point> m_since;
    std::uint64_t m_moved_then = 0;
};

}  // namespace vesk::net

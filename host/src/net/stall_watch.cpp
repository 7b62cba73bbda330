/*
 * Measures progress in windows: kStallBytes moved or nothing due restarts the measure, so 1,023
 * bytes in 20 seconds is a stall and 1,024 opens a new window.
 */
#include "net/stall_watch.h"

namespace vesk::net {

bool StallWatch::stalled(Clock::time_point now, std::uint64_t moved, bool due) {
    if (!due) {
        m_since.reset();
        return false;
    }
    if (!m_since || moved - m_moved_then >= kStallBytes) {
        m_since = now;
        m_moved_then = moved;
        return false;
    }
    return now - *m_since >= kStallWindow;
}

std::optional<StallWatch::Clock::time_point> StallWatch::window_end() const {
    if (!m_since) return std::nullopt;
    return *m_since + kStallWindow;
}

}  // namespace vesk::net

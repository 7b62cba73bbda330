#include "config/web_memory.h"

#include <unistd.h>

#include <algorithm>

namespace vesk::config {

namespace {

// The main page holds 120-200 MiB at work and more while it scans or reads large files; the
// limit leaves that room below its first threshold on any machine it runs on, and never lets the
// engine wait for a third of a large machine's memory before it gives anything back.
constexpr std::uint64_t kLowestLimitMib = 768;
constexpr std::uint64_t kHighestLimitMib = 1024;
constexpr std::uint64_t kShareOfMachine = 4;
// Each check reads and parses the whole of /proc/self/smaps (1,800 mappings in the main page), in
// every web process, hidden pages' included; so the engine's own interval, which a bare view pays
// too. The thresholds, not the frequency, bound the main page: 400 tab switches level off alike
// with a check every 5 s and every 30 s.
constexpr double kPollSeconds = 30;

}  // namespace

WebMemory web_memory_for(std::uint64_t physical_mib) {
    const std::uint64_t share = physical_mib == 0 ? kHighestLimitMib : physical_mib / kShareOfMachine;
    WebMemory memory;
    memory.cache_model = EngineCacheModel::DocumentViewer;
    memory.limit_mib = static_cast<unsigned>(std::clamp(share, kLowestLimitMib, kHighestLimitMib));
    memory.conservative = 0.3;
    memory.strict = 0.5;
    memory.poll_seconds = kPollSeconds;
    return memory;
}

std::uint64_t physical_memory_mib() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page_size <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size) / (1024 * 1024);
}

}  // namespace vesk::config

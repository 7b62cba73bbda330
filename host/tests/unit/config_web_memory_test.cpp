#include <gtest/gtest.h>

#include "config/web_memory.h"

namespace vesk::config {
namespace {

TEST(ConfigWebMemory, LimitFollowsTheMachineWithinItsBounds) {
    struct Case {
        const char* name;
        std::uint64_t physical_mib;
        unsigned limit_mib;
    };
    const Case cases[] = {
        {"unknown machine", 0, 1024},       {"small machine", 2048, 768},
        {"at the lower bound", 3072, 768},  {"between the bounds", 3600, 900},
        {"at the upper bound", 4096, 1024}, {"large machine", 24103, 1024},
    };
    for (const auto& c : cases) EXPECT_EQ(web_memory_for(c.physical_mib).limit_mib, c.limit_mib) << c.name;
}

TEST(ConfigWebMemory, EngineLetsGoEarlyWithoutEndingPages) {
    for (std::uint64_t physical : {0ull, 2048ull, 65536ull}) {
        const auto memory = web_memory_for(physical);
        EXPECT_EQ(memory.cache_model, EngineCacheModel::DocumentViewer);
        // The engine's own bounds: 0 < conservative < strict < 1.
        EXPECT_GT(memory.conservative, 0);
        EXPECT_LT(memory.conservative, memory.strict);
        EXPECT_LT(memory.strict, 1);
        // The first release comes well before the engine's default of a third of up to 3 GiB,
        // and above what the main page holds at work.
        EXPECT_LE(memory.conservative * memory.limit_mib, 400) << physical;
        EXPECT_GE(memory.conservative * memory.limit_mib, 200) << physical;
        // A check reads the process's whole memory map in every web process, hidden ones too: no
        // more often than the engine's own default, which three bare views pay as well.
        EXPECT_GE(memory.poll_seconds, 30) << physical;
        EXPECT_LE(memory.poll_seconds, 60) << physical;
    }
}

TEST(ConfigWebMemory, ReadsThisMachine) { EXPECT_GT(physical_memory_mib(), 0u); }

}  // namespace
}  // namespace vesk::config

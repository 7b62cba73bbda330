/*
 * Builds small device folders under the temporary directory and checks that only a render node
 * entry counts as a GPU.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shell/gpu_presence.h"

namespace vesk::shell {
namespace {

namespace fs = std::filesystem;

TEST(ShellGpuPresence, OnlyARenderNodeCounts) {
    struct Case {
        const char* name;
        std::vector<const char*> entries;  // nullptr: the folder is absent
        bool gpu;
    };
    const Case cases[] = {
        {"no folder", {nullptr}, false},
        {"empty folder", {}, false},
        {"display-only device", {"card0", "by-path"}, false},
        {"render node", {"card0", "renderD128"}, true},
        {"render node alone", {"renderD129"}, true},
    };
    // The random suffix keeps test runs on the same machine out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("vesk-dri-" + std::to_string(std::random_device{}()));
    for (const auto& c : cases) {
        const fs::path dir = root / c.name;
        // The empty check comes first because front() is undefined on an empty vector. An empty
        // list still creates its folder; a leading nullptr leaves it absent.
        if (c.entries.empty() || c.entries.front()) fs::create_directories(dir);
        for (const char* entry : c.entries)
            if (entry) std::ofstream(dir / entry).put('\0');
        EXPECT_EQ(has_gpu_render_node(dir), c.gpu) << c.name;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace vesk::shell

#include <gtest/gtest.h>

#include "shell/download_name.h"

namespace vesk::shell {
namespace {

TEST(ShellDownloadName, ReducedToABaseName) {
    const std::pair<const char*, const char*> cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../.bashrc", ".bashrc"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\win.ini", "win.ini"},
        {"dir/", "download"},
        {"..", "download"},
        {".", "download"},
        {"", "download"},
        {"a\nb\tc.csv", "abc.csv"},
        {"Grand livre 2024_2025-01-31.xlsx", "Grand livre 2024_2025-01-31.xlsx"},
        {"\xD8\xAA\xD9\x82\xD8\xB1\xD9\x8A\xD8\xB1.docx", "\xD8\xAA\xD9\x82\xD8\xB1\xD9\x8A\xD8\xB1.docx"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(download_base_name(in), out) << in;
}

}  // namespace
}  // namespace vesk::shell

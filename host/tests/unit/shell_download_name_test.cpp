/*
 * Table-driven checks of two helpers: one cuts a suggested download name down to a bare file name,
 * the other picks the folder a save dialog starts in.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "shell/download_name.h"

namespace vesk::shell {
namespace {

TEST(ShellDownloadName, ReducedToABaseName) {
    // Both slash styles separate folders, so "..\\..\\win.ini" gives "win.ini". A name with
    // nothing usable left, such as "dir/" or "..", becomes "download". Newlines and tabs are
    // dropped, while spaces and UTF-8 bytes stay.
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

TEST(ShellDownloadName, SaveDialogOpensInDocumentsElseHome) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/home/amina/Documents", "/home/amina", "/home/amina/Documents"},
        {"", "/home/amina", "/home/amina"},
        {"", "", ""},
    };
    for (auto [documents, home, folder] : cases)
        EXPECT_EQ(save_dialog_folder(documents, home), folder) << documents;
}

}  // namespace
}  // namespace vesk::shell

/*
 * Writes a small folder of web files to the temp directory, packs it into one blob, opens that as
 * a table and checks what comes out: content, key order, page fallback, content types and refusal
 * of damaged input. The fixture keeps the expected content in m_files, which serves both to write
 * the folder and to compare the results. Fixture tests that read assets call table() first, since
 * it does the packing and fills m_blob. The tests outside the fixture build their blobs in memory
 * and need no folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "assets/asset_blob.h"
#include "assets/asset_packer.h"
#include "assets/asset_server.h"
#include "assets/asset_table.h"

namespace vesk::assets {
namespace {

namespace fs = std::filesystem;

// Built from the iterator range, so zero bytes inside the data are kept and the result compares
// directly with the content in m_files.
std::string bytes_text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A small built UI: the three pages, scripts, styles, fonts, an image and odd names.
class AssetsFixture : public testing::Test {
protected:
    // gtest makes a new fixture for each test, so the random suffix gives each one a folder of its
    // own, even when several test processes run at once.
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("vesk-assets-" + std::to_string(std::random_device{}()));
        // Random bytes hardly compress, and 70000 of them is more than a 16-bit size can hold
        // (65535). The fixed seed gives the same bytes in each run.
        std::string noise(70000, '\0');
        std::mt19937 random(7);
        for (auto& c : noise) c = static_cast<char>(random());
        // Content with zero bytes is built with an explicit length. Without the 8, the string
        // would end at the first zero, and the one for core.wasm would be empty.
        m_files = {
            {"/index.html", "<!doctype html><title>main</title>"},
            {"/splashscreen.html", "<!doctype html><title>login</title>"},
            {"/pici_n_pic.html", "<!doctype html><title>pip</title>"},
            {"/assets/main-B3LApzXa.js", "export const x = 1;\n"},
            {"/assets/worker.mjs", "self.onmessage = () => {};"},
            {"/assets/app.css", "body{margin:0}"},
            {"/favicon.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
            {"/assets/plex.woff", std::string("wOFF\0\1\0\0", 8) + "font"},
            {"/assets/plex.woff2", std::string("wOF2\0\1\0\0", 8) + "font"},
            {"/assets/logo.png", std::string("\x89PNG\r\n\x1a\n", 8) + "pixels"},
            {"/assets/core.wasm", std::string("\0asm\1\0\0\0", 8)},
            {"/assets/lang.json", "{\"a\":1}"},
            {"/assets/model.bin", noise},
            {"/assets/empty.txt", ""},
            {"/deep/a/b/c.txt", "deep"},
            {"/assets/caf\xC3\xA9 menu.txt", "accents and a space"},
        };
        for (const auto& [key, content] : m_files) {
            // The leading slash has to go: joined to m_root as it stands, "/index.html" would
            // count as rooted and replace the folder's path.
            fs::path path = m_root / key.substr(1);
            fs::create_directories(path.parent_path());
            // Binary mode keeps "\n" as one byte on Windows. The temporary stream closes at the
            // end of the statement, so the file is complete before anything packs it.
            std::ofstream(path, std::ios::binary) << content;
        }
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Packs the folder afresh on each call and replaces m_blob, so a test should call it once and
    // keep the table it gets.
    AssetTable table() {
        auto blob = pack_directory(m_root, {4});
        EXPECT_TRUE(blob);
        m_blob = std::move(*blob);
        auto table = AssetTable::from_blob(m_blob);
        EXPECT_TRUE(table);
        return std::move(*table);
    }

    fs::path m_root;
    // Request path with its leading slash, then the exact bytes expected for it.
    std::map<std::string, std::string> m_files;
    // A member and not a local of table(), so the packed bytes live as long as the test that uses
    // the table.
    std::vector<std::uint8_t> m_blob;
};

TEST_F(AssetsFixture, PackThenUnpackGivesEveryFileByteForByte) {
    auto assets = table();
    // Equal counts here and a successful lookup of each key below together mean that the table has
    // no file missing and none extra.
    ASSERT_EQ(assets.entries().size(), m_files.size());
    for (const auto& [key, content] : m_files) {
        auto bytes = assets.lookup(key);
        ASSERT_TRUE(bytes) << key;
        EXPECT_EQ(bytes_text(*bytes), content) << key;
    }
}

TEST_F(AssetsFixture, PackingIsDeterministicAndSorted) {
    auto first = pack_directory(m_root, {4});
    auto second = pack_directory(m_root, {4});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    auto entries = read_asset_blob(*first);
    ASSERT_TRUE(entries);
    // Strictly less, so a repeated key fails as well as a wrong order.
    for (size_t i = 1; i < entries->size(); ++i) EXPECT_LT((*entries)[i - 1].key, (*entries)[i].key);
}

// Each call differs from the accepted pack_directory(m_root, {4}) in one argument, so the refusal
// can be put down to that argument.
TEST_F(AssetsFixture, PackRefusesBadQualityAndMissingFolder) {
    EXPECT_FALSE(pack_directory(m_root, {12}));
    EXPECT_FALSE(pack_directory(m_root, {-1}));
    EXPECT_FALSE(pack_directory(m_root / "absent", {4}));
}

struct ServeCase {
    const char* request;
    const char* served_key;
};

// Takes the folder and table() from the fixture, and GetParam() from the second base, which TEST_P
// needs.
class AssetsServe : public AssetsFixture, public testing::WithParamInterface<ServeCase> {};

TEST_P(AssetsServe, FallsBackToTheMainPage) {
    auto assets = table();
    auto served = serve_asset(assets, GetParam().request);
    ASSERT_TRUE(served) << GetParam().request;
    EXPECT_EQ(served->key, GetParam().served_key) << GetParam().request;
    EXPECT_EQ(bytes_text(served->bytes), m_files[GetParam().served_key]);
}

// A missing leading slash or a missing ".html" still finds the page. Matching is by case:
// "/Splashscreen.html" ends at the main page, not the splash screen. Escapes are decoded with
// either case of hex digit, while "%E9" alone (not valid UTF-8) and "%zz" (not hex) match no key
// and fall back.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsServe,
    testing::Values(
        ServeCase{"", "/index.html"}, ServeCase{"/", "/index.html"}, ServeCase{"/index.html", "/index.html"},
        ServeCase{"index.html", "/index.html"}, ServeCase{"/splashscreen.html", "/splashscreen.html"},
        ServeCase{"splashscreen.html", "/splashscreen.html"},
        ServeCase{"/pici_n_pic.html", "/pici_n_pic.html"}, ServeCase{"/pici_n_pic", "/pici_n_pic.html"},
        ServeCase{"/ais/entries/12", "/index.html"}, ServeCase{"/assets/missing-123.js", "/index.html"},
        ServeCase{"/INDEX.HTML", "/index.html"}, ServeCase{"/Splashscreen.html", "/index.html"},
        ServeCase{"/assets/caf%C3%A9%20menu.txt", "/assets/caf\xC3\xA9 menu.txt"},
        ServeCase{"/assets/caf%c3%a9%20menu.txt", "/assets/caf\xC3\xA9 menu.txt"},
        ServeCase{"/assets/%E9.txt", "/index.html"}, ServeCase{"/%zz", "/index.html"},
        ServeCase{"/../index.html", "/index.html"}, ServeCase{"/deep/a/b/c.txt", "/deep/a/b/c.txt"}));

TEST_F(AssetsFixture, ContentTypes) {
    auto assets = table();
    // Both font formats share one type, and an ending without a type of its own, such as .bin or
    // .txt, gives application/octet-stream.
    const std::pair<const char*, const char*> cases[] = {
        {"/index.html", "text/html"},
        {"/assets/main-B3LApzXa.js", "text/javascript"},
        {"/assets/worker.mjs", "text/javascript"},
        {"/assets/app.css", "text/css"},
        {"/favicon.svg", "image/svg+xml"},
        {"/assets/plex.woff", "application/font-woff"},
        {"/assets/plex.woff2", "application/font-woff"},
        {"/assets/logo.png", "image/png"},
        {"/assets/core.wasm", "application/wasm"},
        {"/assets/lang.json", "application/json"},
        {"/assets/model.bin", "application/octet-stream"},
        {"/assets/empty.txt", "application/octet-stream"},
    };
    for (auto [key, type] : cases) {
        auto served = serve_asset(assets, key);
        ASSERT_TRUE(served) << key;
        EXPECT_EQ(served->content_type, type) << key;
    }
}

// An empty blob is still a valid table. With no main page to fall back to, the error has to name
// the path asked for.
TEST(AssetsServeWithoutMainPage, MissingPathFailsNamingIt) {
    auto blob = write_asset_blob({});
    auto assets = AssetTable::from_blob(blob);
    ASSERT_TRUE(assets);
    auto served = serve_asset(*assets, "/ais/x");
    ASSERT_FALSE(served);
    EXPECT_EQ(served.error().code, ErrorCode::NotFound);
    EXPECT_NE(served.error().message.find("ais/x"), std::string::npos);
}

// The index itself is well formed, so from_blob accepts the blob and the damage shows when the
// entry is read. Serving fails too, because the fallback is the same damaged page.
TEST(AssetsDamaged, BadStreamCountsAsMissing) {
    std::vector<PackedFile> files{{"/index.html", {1, 2, 3, 4, 5}, 10}, {"/splashscreen.html", {}, 0}};
    auto blob = write_asset_blob(files);
    auto assets = AssetTable::from_blob(blob);
    ASSERT_TRUE(assets);
    EXPECT_FALSE(assets->lookup("/index.html"));
    EXPECT_FALSE(serve_asset(*assets, "/index.html"));
}

// Each bad blob is the good one with a single change, and the good one is shown to parse first.
// The changes are a wrong first byte, the last byte cut off, and the first 10 bytes alone; an
// empty blob comes last.
TEST(AssetsBlob, RejectsMalformedIndexes) {
    auto good = write_asset_blob({{"/a", {1}, 1}, {"/b", {2}, 1}});
    ASSERT_TRUE(read_asset_blob(good));
    std::vector<std::uint8_t> bad_magic = good;
    bad_magic[0] = 'X';
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> header_only(good.begin(), good.begin() + 10);
    for (const auto& blob : {bad_magic, truncated, header_only, std::vector<std::uint8_t>{}})
        EXPECT_FALSE(read_asset_blob(blob));
}

// Incomplete or non-hex escapes stay as typed. Decoded bytes that are not valid UTF-8 become
// U+FFFD: "%ED%A0%80" encodes a surrogate, so it gives three of them, one for each byte. Slashes
// and dots get no special treatment here.
TEST(AssetsPercentDecode, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a%20b", "a b"},
        {"%41%42", "AB"},
        {"%", "%"},
        {"%4", "%4"},
        {"%g1", "%g1"},
        {"100%", "100%"},
        {"%C3%A9", "\xC3\xA9"},
        {"%FF", "\xEF\xBF\xBD"},
        {"%C3", "\xEF\xBF\xBD"},
        {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"%2F..%2F", "/../"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(percent_decode(in), out) << in;
}

}  // namespace
}  // namespace vesk::assets

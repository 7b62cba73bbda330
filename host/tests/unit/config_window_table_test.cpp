/*
 * Builds the app config and holds it to rules the program depends on: which windows exist, how
 * they start, which page each opens, and that the version's text and numbers match. Each table
 * test calls build_app_config itself and stops when that fails, so none reads a config that is not
 * there or leans on another test. parse_version is then tried alone on good and bad texts, and the
 * default icon is checked by its size and a few alpha bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "config/app_config.h"

namespace vesk::config {
namespace {

// Properties of the table rather than its numbers: what the rest of the program relies on.
TEST(ConfigWindowTable, HoldsEachWindowThePagesNameOnce) {
    auto config = build_app_config();
    ASSERT_TRUE(config);
    // A multiset keeps repeats, so a label entered twice fails the comparison; a plain set would
    // fold the two into one.
    std::multiset<std::string> labels;
    for (const auto& entry : config->windows) labels.insert(entry.label);
    EXPECT_EQ(labels, (std::multiset<std::string>{kMainLabel, kSplashLabel, kPipLabel}));
}

TEST(ConfigWindowTable, OnlyTheLoginWindowStartsVisible) {
    auto config = build_app_config();
    ASSERT_TRUE(config);
    for (const auto& entry : config->windows)
        EXPECT_EQ(entry.visible, entry.label == kSplashLabel) << entry.label;
}

// The pages draw their own title bars, so no window may carry the window manager's.
TEST(ConfigWindowTable, EveryWindowIsFramelessAndFitsItsOwnLimits) {
    auto config = build_app_config();
    ASSERT_TRUE(config);
    for (const auto& entry : config->windows) {
        EXPECT_FALSE(entry.decorations) << entry.label;
        EXPECT_GT(entry.size.width, 0) << entry.label;
        EXPECT_GT(entry.size.height, 0) << entry.label;
        if (!entry.min_size) continue;
        EXPECT_LE(entry.min_size->width, entry.size.width) << entry.label;
        EXPECT_LE(entry.min_size->height, entry.size.height) << entry.label;
        EXPECT_TRUE(entry.resizable) << entry.label << " has a minimum size it can never be resized to";
    }
}

TEST(ConfigWindowTable, EveryWindowOpensAPageOfTheBundle) {
    auto config = build_app_config();
    ASSERT_TRUE(config);
    for (const auto& entry : config->windows) {
        // The leading slash has to go: joining a path with an absolute one drops the left side,
        // and the lookup would leave the UI source folder.
        auto page = entry.url.starts_with("/") ? entry.url.substr(1) : entry.url;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VESK_UI_SOURCE_DIR) / page))
            << entry.label << " opens " << entry.url;
    }
}

TEST(ConfigWindowTable, VersionTextAndNumbersAgree) {
    auto config = build_app_config();
    ASSERT_TRUE(config);
    auto parsed = parse_version(config->version_text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::tie(parsed->major, parsed->minor, parsed->patch),
              std::tie(config->version.major, config->version.minor, config->version.patch));
}

struct VersionCase {
    const char* text;
    bool ok;
};

class ConfigVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(ConfigVersion, Parses) {
    auto version = parse_version(GetParam().text);
    EXPECT_EQ(version.ok(), GetParam().ok) << GetParam().text;
}

// Exactly three decimal parts pass. A lone 0 is accepted but 01 is not, and 99999999999, too big
// for 32 bits, is refused.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigVersion,
                         testing::Values(VersionCase{"1.0.2", true}, VersionCase{"0.0.0", true},
                                         VersionCase{"10.20.30", true}, VersionCase{"1.0", false},
                                         VersionCase{"1.0.2.3", false}, VersionCase{"01.0.2", false},
                                         VersionCase{"1..2", false}, VersionCase{"1.0.x", false},
                                         VersionCase{"", false}, VersionCase{"1.0.-2", false},
                                         VersionCase{"99999999999.0.0", false}));

TEST(ConfigWindowIcon, SizeAndTransparentCorners) {
    auto icon = default_window_icon();
    EXPECT_EQ(icon.width, 48);
    EXPECT_EQ(icon.height, 48);
    // 48 * 48 pixels of 4 bytes make 9216. A wrong size must stop the test here, since the bottom
    // right corner reads byte (47 * 48 + 47) * 4 + 3 = 9215, the last one.
    ASSERT_EQ(icon.rgba.size(), 9216u);
    for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}})
        EXPECT_EQ(icon.rgba[(y * 48 + x) * 4 + 3], 0);
    EXPECT_EQ(icon.rgba[(24 * 48 + 24) * 4 + 3], 255);
}

}  // namespace
}  // namespace vesk::config

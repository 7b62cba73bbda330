#include <gtest/gtest.h>

#include "config/app_config.h"

namespace vesk::config {
namespace {

const WindowConfig& window(const AppConfig& config, const std::string& label) {
    for (const auto& entry : config.windows)
        if (entry.label == label) return entry;
    throw std::runtime_error("no window " + label);
}

TEST(ConfigWindowTable, IdentityAndCreationOrder) {
    auto config = build_app_config();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->product_name, "vesk");
    EXPECT_EQ(config->identifier, "com.vesk.app");
    EXPECT_EQ(config->version_text, "1.0.2");
    EXPECT_EQ(config->version.major, 1u);
    EXPECT_EQ(config->version.minor, 0u);
    EXPECT_EQ(config->version.patch, 2u);
    ASSERT_EQ(config->windows.size(), 3u);
    EXPECT_EQ(config->windows[0].label, "main");
    EXPECT_EQ(config->windows[1].label, "splashscreen");
    EXPECT_EQ(config->windows[2].label, "PIP");
}

TEST(ConfigWindowTable, OnlyTheLoginWindowStartsVisible) {
    auto config = build_app_config();
    ASSERT_TRUE(config);
    for (const auto& entry : config->windows)
        EXPECT_EQ(entry.visible, entry.label == "splashscreen") << entry.label;
    for (const auto& entry : config->windows) EXPECT_FALSE(entry.decorations) << entry.label;
}

TEST(ConfigWindowTable, SizesAndFlags) {
    auto config = build_app_config();
    ASSERT_TRUE(config);
    const auto& main = window(*config, "main");
    const auto& splash = window(*config, "splashscreen");
    const auto& pip = window(*config, "PIP");

    EXPECT_EQ(main.url, "index.html");
    EXPECT_EQ(main.size.width, 900);
    EXPECT_EQ(main.size.height, 600);
    ASSERT_TRUE(main.min_size);
    EXPECT_EQ(main.min_size->width, main.size.width);
    EXPECT_EQ(main.min_size->height, main.size.height);
    EXPECT_TRUE(main.resizable);
    EXPECT_FALSE(main.always_on_top);
    EXPECT_FALSE(main.center);

    EXPECT_EQ(splash.url, "/splashscreen.html");
    EXPECT_EQ(splash.size.width, 900);
    EXPECT_EQ(splash.size.height, 500);
    EXPECT_FALSE(splash.min_size);
    EXPECT_FALSE(splash.resizable);
    EXPECT_TRUE(splash.center);
    EXPECT_TRUE(splash.always_on_top);
    EXPECT_TRUE(splash.shadow);

    EXPECT_EQ(pip.url, "/pici_n_pic.html");
    EXPECT_EQ(pip.size.width, 400);
    EXPECT_EQ(pip.size.height, 225);
    ASSERT_TRUE(pip.min_size);
    EXPECT_EQ(pip.min_size->width, 280);
    EXPECT_EQ(pip.min_size->height, 157);
    EXPECT_TRUE(pip.transparent);
    EXPECT_FALSE(pip.shadow);
    EXPECT_TRUE(pip.always_on_top);
    EXPECT_TRUE(pip.resizable);

    EXPECT_EQ(main.title, "vesk");
    EXPECT_EQ(splash.title, "vesk");
    EXPECT_NE(pip.title, "vesk");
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
    ASSERT_EQ(icon.rgba.size(), 9216u);
    for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}})
        EXPECT_EQ(icon.rgba[(y * 48 + x) * 4 + 3], 0);
    EXPECT_EQ(icon.rgba[(24 * 48 + 24) * 4 + 3], 255);
}

}  // namespace
}  // namespace vesk::config

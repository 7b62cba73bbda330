/*
 * Checks the built-in permission table by asking it about one operation, window label and page
 * origin at a time. Granted and refused operations are parameter lists, each entry tried against
 * the same three labels for a local page. A separate total guards the grants that the lists don't
 * mention, and a last test varies the label and the origin instead of the operation. Each test
 * builds its own table, so they share nothing but the labels.
 */
#include "config/permission_table.h"

#include <gtest/gtest.h>

namespace vesk::config {
namespace {

// Labels are compared exactly: Main, pip and main with a trailing blank are refused further down.
const char* const kLabels[] = {"main", "splashscreen", "PIP"};

// The lists below only sample the table, so a grant added or lost outside them shows up in this
// total alone.
TEST(PermissionTable, GrantsOneHundredAndOneOperations) {
    EXPECT_EQ(PermissionTable::built_in().allowed_count(), 101u);
}

class PermissionGranted : public testing::TestWithParam<const char*> {};

TEST_P(PermissionGranted, SameAnswerForEveryWindow) {
    auto table = PermissionTable::built_in();
    for (const char* label : kLabels) EXPECT_TRUE(table.check(GetParam(), label, Origin::Local)) << label;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PermissionGranted,
    testing::Values("plugin:window|set_size", "plugin:window|set_position", "plugin:window|set_always_on_top",
                    "plugin:window|start_dragging", "plugin:window|internal_toggle_maximize",
                    "plugin:window|minimize", "plugin:window|maximize", "plugin:window|unmaximize",
                    "plugin:window|close", "plugin:window|show", "plugin:window|hide", "plugin:window|center",
                    "plugin:window|outer_size", "plugin:window|outer_position", "plugin:window|is_maximized",
                    "plugin:window|is_visible", "plugin:window|scale_factor", "plugin:window|current_monitor",
                    "plugin:event|listen", "plugin:event|unlisten", "plugin:event|emit",
                    "plugin:event|emit_to", "plugin:opener|open_url", "plugin:webview|webview_size",
                    "plugin:app|version", "plugin:path|join", "plugin:menu|popup", "plugin:tray|set_tooltip",
                    "plugin:resources|close", "plugin:image|rgba"));

class PermissionRefused : public testing::TestWithParam<const char*> {};

// The refusal repeats the operation exactly as asked, including odd case or a trailing blank.
TEST_P(PermissionRefused, RejectedWithTheAclText) {
    auto table = PermissionTable::built_in();
    for (const char* label : kLabels) {
        auto result = table.check(GetParam(), label, Origin::Local);
        ASSERT_FALSE(result) << label;
        EXPECT_EQ(result.error().message, std::string("Command ") + GetParam() + " not allowed by ACL");
    }
}

// Near misses of granted names matter here: internal_toggle_maximize is granted but
// toggle_maximize is not, and neither SET_SIZE nor set_size with a trailing blank may match
// set_size.
INSTANTIATE_TEST_SUITE_P(Operations, PermissionRefused,
                         testing::Values("plugin:window|set_title", "plugin:window|set_focus",
                                         "plugin:window|set_min_size", "plugin:window|set_resizable",
                                         "plugin:window|set_decorations", "plugin:window|toggle_maximize",
                                         "plugin:window|unminimize", "plugin:window|create",
                                         "plugin:window|destroy", "plugin:webview|create_webview",
                                         "plugin:webview|set_webview_size", "plugin:opener|open_path",
                                         "plugin:window|SET_SIZE", "plugin:window|set_size ", "plugin:window",
                                         "plugin:", "plugin:shell|execute"));

TEST(PermissionTable, OtherLabelsAndRemotePagesHaveNoRights) {
    auto table = PermissionTable::built_in();
    for (const char* label : {"Main", "pip", "", "settings", "main "}) {
        // This operation is granted to the three known labels, so a refusal here can only come
        // from the label.
        auto result = table.check("plugin:window|show", label, Origin::Local);
        ASSERT_FALSE(result) << label;
        EXPECT_EQ(result.error().message, "Command plugin:window|show not allowed by ACL");
    }
    // The same operation is granted to these labels for a local page, so the origin alone decides.
    for (const char* label : kLabels)
        EXPECT_FALSE(table.check("plugin:event|emit", label, Origin::Remote)) << label;
}

}  // namespace
}  // namespace vesk::config

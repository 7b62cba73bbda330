/*
 * Feeds sequences of page steps to a FirstPaintWatch and checks at which step, if at all, it
 * reports the page as on screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/first_paint_watch.h"

namespace vesk::shell {
namespace {

using enum PageStep;

struct Case {
    const char* name;
    std::vector<PageStep> steps;
    int on_screen_at;  // index of the step that puts the page on screen, -1 for none
};

TEST(FirstPaintWatch, OnScreenOnceFinishedAndDrawnSinceItsCommit) {
    // In the fourth row the draw at index 1 belongs to the first commit. The commit at index 2
    // cancels it, so finishing at 3 is not enough and the draw at 4 reports.
    const Case cases[] = {
        {"drawn after it finished", {Drawn, Committed, Finished, Drawn}, 3},
        {"drawn before it finished", {Committed, Drawn, Finished}, 2},
        {"only the empty view drawn", {Drawn, Committed, Finished}, -1},
        {"a second commit waits for its own draw", {Committed, Drawn, Committed, Finished, Drawn}, 4},
        {"finished without a commit", {Drawn, Finished}, 1},
        {"told once", {Committed, Drawn, Finished, Drawn, Committed, Drawn, Finished}, 2},
    };
    for (const auto& c : cases) {
        FirstPaintWatch watch;
        int at = -1;
        for (size_t i = 0; i < c.steps.size(); ++i)
            if (watch.step(c.steps[i])) {
                // Without this check a second report would just overwrite the first index.
                EXPECT_EQ(at, -1) << c.name << ": told twice";
                at = static_cast<int>(i);
            }
        EXPECT_EQ(at, c.on_screen_at) << c.name;
    }
}

}  // namespace
}  // namespace vesk::shell

/*
 * Drives the application over a fake backend to check what happens when a window's page ends. A
 * visible window reloads at once, a hidden one at its next successful show, and a second end too
 * soon after a reload puts a question to the user. Tests end pages, move a hand-set clock and then
 * compare the logged window calls, so the order of calls is part of what is checked.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "config/app_config.h"
#include "shell/application.h"
#include "shell/fake/fake_backend.h"

namespace vesk::shell {
namespace {

using fake::FakeBackend;
using fake::FakeWindow;
using std::chrono::seconds;
using Calls = std::vector<std::string>;

class PageRecoveryTest : public testing::Test {
protected:
    void SetUp() override {
        auto built = config::build_app_config();
        ASSERT_TRUE(built);
        config = std::move(*built);
        start();
    }
    // A fresh program: every window created, nothing ended yet.
    void start() {
        // The application was built on the backend, so it has to go before the next line replaces
        // that backend.
        app.reset();
        backend = std::make_unique<FakeBackend>();
        // The clock handed in reads the fixture's time, so a test moves time on by adding to it
        // and does not sleep.
        app = std::make_unique<Application>(
            config, *backend, [](CommandRequest&) { return false; }, [this] { return now; });
        ASSERT_TRUE(app->create_windows());
        // Creating the windows is logged too; clearing it lets each test compare only its own
        // calls.
        backend->log().calls.clear();
    }
    // The label must name a window still in the table, since the result of find is dereferenced
    // unchecked.
    FakeWindow& window(const char* label) { return static_cast<FakeWindow&>(*app->windows().find(label)); }
    // The window calls since the last look, without the visibility questions.
    Calls calls() {
        Calls seen;
        for (auto& call : backend->log().calls)
            if (!call.ends_with(".is_visible")) seen.push_back(call);
        backend->log().calls.clear();
        return seen;
    }

    config::AppConfig config;
    std::unique_ptr<FakeBackend> backend;
    std::unique_ptr<Application> app;
    // A restart within a test leaves this alone, so time only moves forward.
    std::chrono::steady_clock::time_point now{};
};

TEST_F(PageRecoveryTest, AShownWindowsPageIsLoadedAgainAtOnce) {
    window("splashscreen").end_page();
    EXPECT_EQ(calls(), Calls{"splashscreen.reload"});
    EXPECT_FALSE(backend->question());
}

TEST_F(PageRecoveryTest, AHiddenWindowsPageIsLoadedAgainWhenNextShownOnly) {
    window("main").end_page();
    window("PIP").end_page();
    EXPECT_EQ(calls(), Calls{});
    ASSERT_TRUE(window("main").show());
    EXPECT_EQ(calls(), (Calls{"main.show", "main.reload"}));
    ASSERT_TRUE(window("main").hide());
    // The first show used up the owed reload, so this one loads nothing.
    ASSERT_TRUE(window("main").show());
    EXPECT_EQ(calls(), (Calls{"main.hide", "main.show"}));
    ASSERT_TRUE(window("PIP").show());
    EXPECT_EQ(calls(), (Calls{"PIP.show", "PIP.reload"}));
}

TEST_F(PageRecoveryTest, AShowThatFailsLoadsNothing) {
    window("main").end_page();
    // The failed show is logged but leaves the reload owed, which is why the log has two shows and
    // one reload.
    backend->log().failing.insert("main.show");
    EXPECT_FALSE(window("main").show());
    backend->log().failing.clear();
    ASSERT_TRUE(window("main").show());
    EXPECT_EQ(calls(), (Calls{"main.show", "main.show", "main.reload"}));
}

TEST_F(PageRecoveryTest, AnEndSoonAfterTheLastReloadAsksTheUser) {
    struct Case {
        seconds since_reload;
        bool asks;
    };
    // The limit itself counts as long enough: an end exactly kComeBackTime after the reload loads
    // again, while one at 29 seconds asks.
    for (auto [since_reload, asks] : {Case{seconds(0), true}, Case{seconds(29), true},
                                      Case{PageRecovery::kComeBackTime, false}, Case{seconds(600), false}}) {
        SCOPED_TRACE(since_reload.count());
        // Each case needs a fresh program, or the reload time and open question of the case before
        // would decide this one.
        start();
        window("splashscreen").end_page();
        now += since_reload;
        // Drops the first reload from the log, leaving only the outcome of the second end to
        // compare.
        calls();
        window("splashscreen").end_page();
        EXPECT_EQ(calls(), asks ? Calls{"ask"} : Calls{"splashscreen.reload"});
        EXPECT_EQ(backend->question().has_value(), asks);
    }
}

TEST_F(PageRecoveryTest, TheQuestionSaysWhatHappenedAndOffersReloadOrQuit) {
    window("splashscreen").end_page();
    // The clock has not moved, so this end comes zero seconds after the reload and raises the
    // question.
    window("splashscreen").end_page();
    ASSERT_TRUE(backend->question());
    EXPECT_EQ(backend->question()->title, "vesk: page stopped");
    EXPECT_EQ(backend->question()->message, "A vesk window stopped working.");
    EXPECT_EQ(backend->question()->detail,
              "Its page ended twice in a short time. Reload it to try again, or quit vesk.");
}

TEST_F(PageRecoveryTest, EachWindowCountsItsOwnEnds) {
    window("splashscreen").end_page();
    ASSERT_TRUE(window("main").show());
    // No time has passed since the login window's reload, yet this page reloads, because reload
    // times are kept per window.
    window("main").end_page();
    EXPECT_EQ(calls(), (Calls{"splashscreen.reload", "main.show", "main.reload"}));
    EXPECT_FALSE(backend->question());
}

TEST_F(PageRecoveryTest, OneQuestionCoversEveryWindowWaitingAndReloadBringsThemBack) {
    // The viewer starts hidden, and a hidden window's end would only wait for the next show.
    ASSERT_TRUE(window("PIP").show());
    for (const char* label : {"splashscreen", "PIP"}) {
        // The first end of each window reloads it. The second raises the question for the login
        // window, and the viewer's second joins that open question.
        window(label).end_page();
        window(label).end_page();
    }
    window("splashscreen").end_page();  // still waiting: no second question
    EXPECT_EQ(calls(), (Calls{"PIP.show", "splashscreen.reload", "ask", "PIP.reload"}));

    // Hidden meanwhile, the viewer comes back when it is shown again.
    ASSERT_TRUE(window("PIP").hide());
    backend->answer(PageChoice::Reload);
    EXPECT_EQ(calls(), (Calls{"PIP.hide", "splashscreen.reload"}));
    ASSERT_TRUE(window("PIP").show());
    EXPECT_EQ(calls(), (Calls{"PIP.show", "PIP.reload"}));
    EXPECT_FALSE(backend->quit_called());
}

TEST_F(PageRecoveryTest, AQuestionWaitsForTheAnswerBeforeItsWindowReloads) {
    window("splashscreen").end_page();
    window("splashscreen").end_page();
    ASSERT_TRUE(window("splashscreen").hide());
    // A show normally loads an ended page again, but not while the question about it is open.
    ASSERT_TRUE(window("splashscreen").show());
    EXPECT_EQ(calls(), (Calls{"splashscreen.reload", "ask", "splashscreen.hide", "splashscreen.show"}));
}

TEST_F(PageRecoveryTest, AReloadAnswerCountsAsAReload) {
    window("splashscreen").end_page();
    window("splashscreen").end_page();
    now += seconds(600);  // the question stayed open a long time
    backend->answer(PageChoice::Reload);
    now += seconds(1);
    // The first reload is 601 seconds old by now, so only counting the answer's reload, one second
    // ago, makes this end ask again.
    window("splashscreen").end_page();
    EXPECT_EQ(calls(), (Calls{"splashscreen.reload", "ask", "splashscreen.reload", "ask"}));
}

TEST_F(PageRecoveryTest, QuitEndsTheLoopAndReloadsNothing) {
    window("splashscreen").end_page();
    window("splashscreen").end_page();
    backend->answer(PageChoice::Quit);
    EXPECT_TRUE(backend->quit_called());
    EXPECT_EQ(calls(), (Calls{"splashscreen.reload", "ask"}));
}

TEST_F(PageRecoveryTest, AWindowDestroyedWhileAskedAboutIsSkipped) {
    ASSERT_TRUE(window("PIP").show());
    for (const char* label : {"PIP", "splashscreen"}) {
        window(label).end_page();
        window(label).end_page();
    }
    EXPECT_FALSE(window("PIP").close());
    // The close takes full effect through the loop's pending tasks, so they run before the answer
    // comes.
    backend->loop().run_pending();
    calls();
    backend->answer(PageChoice::Reload);
    EXPECT_EQ(calls(), Calls{"splashscreen.reload"});
}

}  // namespace
}  // namespace vesk::shell

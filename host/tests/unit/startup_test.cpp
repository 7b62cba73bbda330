/*
 * Covers program startup in two parts. The configuration is built on a separate thread with a
 * large stack, and its failures come back as an ordinary error. The application then creates its
 * windows in table order over a fake backend, stops at the first failure, and ends the loop once
 * closing a window leaves none visible. Closing takes effect through the fake loop, so tests run
 * its pending tasks before looking.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include "config/app_config.h"
#include "main/config_thread.h"
#include "shell/application.h"
#include "shell/fake/fake_backend.h"

namespace vesk {
namespace {

using shell::fake::FakeBackend;
using shell::fake::FakeWindow;

TEST(StartupConfigThread, BuildsOnALargeStackOffTheMainThread) {
    pthread_t caller = pthread_self();
    size_t stack = 0;
    bool other_thread = false;
    // The builder writes to the test's locals from the other thread; they are read only after the
    // call has handed back its result.
    auto config = build_config_on_thread([&]() -> Result<config::AppConfig> {
        other_thread = !pthread_equal(caller, pthread_self());
        pthread_attr_t attributes;
        // Fills the attributes from the running thread, so the size read is that of the stack
        // actually in use. They have to be destroyed afterwards.
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
        return config::build_app_config();
    });
    ASSERT_TRUE(config);
    EXPECT_TRUE(other_thread);
    EXPECT_GE(stack, kConfigThreadStack);
    EXPECT_EQ(config->windows.size(), 3u);
}

TEST(StartupConfigThread, FailuresBecomeOneMessage) {
    // The builder's own code, InvalidInput, is replaced by Failed; its text survives after a fixed
    // prefix.
    auto failing = build_config_on_thread(
        []() -> Result<config::AppConfig> { return make_error(ErrorCode::InvalidInput, "bad version"); });
    ASSERT_FALSE(failing);
    EXPECT_EQ(failing.error().code, ErrorCode::Failed);
    EXPECT_EQ(failing.error().message, "creating the configuration failed: bad version");

    // An exception cannot cross from one thread to another by itself, so it has to be turned into
    // an error on the way, with its text kept.
    auto throwing =
        build_config_on_thread([]() -> Result<config::AppConfig> { throw std::runtime_error("boom"); });
    ASSERT_FALSE(throwing);
    EXPECT_EQ(throwing.error().message, "creating the configuration failed: boom");
}

class StartupApplication : public testing::Test {
protected:
    void SetUp() override {
        auto built = config::build_app_config();
        ASSERT_TRUE(built);
        config = std::move(*built);
    }
    // Windows are not created yet, so a test can still set up the backend's failures. The
    // application is given the fixture's backend and must not outlive it.
    std::unique_ptr<shell::Application> make() {
        return std::make_unique<shell::Application>(config, backend,
                                                    [](shell::CommandRequest&) { return false; });
    }

    config::AppConfig config;
    FakeBackend backend;
};

TEST_F(StartupApplication, CreatesTheTableInOrderWithOnlyTheLoginWindowShown) {
    auto app = make();
    ASSERT_TRUE(app->create_windows());
    EXPECT_EQ(backend.log().calls,
              (std::vector<std::string>{"create main", "create splashscreen", "create PIP"}));
    for (const char* label : {"main", "splashscreen", "PIP"}) {
        auto* window = static_cast<FakeWindow*>(app->windows().find(label));
        ASSERT_NE(window, nullptr);
        // The label is made a string because comparing two char pointers would compare addresses.
        EXPECT_EQ(window->visible(), std::string(label) == "splashscreen") << label;
    }
}

TEST_F(StartupApplication, AFailedWindowStopsTheRest) {
    // Set before the windows are created. The failing attempt is still logged, so the log ends
    // with it and has no entry for the window after it.
    backend.fail_create = "splashscreen";
    auto app = make();
    auto result = app->create_windows();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "cannot create splashscreen");
    EXPECT_EQ(backend.log().calls, (std::vector<std::string>{"create main", "create splashscreen"}));
    EXPECT_EQ(app->windows().find("PIP"), nullptr);
}

TEST_F(StartupApplication, LoopEndsWhenADestroyedWindowLeavesNoneVisible) {
    auto app = make();
    ASSERT_TRUE(app->create_windows());
    auto* main = app->windows().find("main");
    auto* splash = app->windows().find("splashscreen");

    // The login window is still shown: closing the hidden main window keeps running.
    EXPECT_FALSE(main->close());
    backend.loop().run_pending();
    EXPECT_EQ(app->windows().find("main"), nullptr);
    EXPECT_FALSE(backend.quit_called());

    // The viewer still exists but is hidden, and the loop ends all the same: visible windows
    // decide, not existing ones.
    EXPECT_FALSE(splash->close());
    backend.loop().run_pending();
    EXPECT_TRUE(backend.quit_called());
    EXPECT_NE(app->windows().find("PIP"), nullptr);
}

TEST_F(StartupApplication, AVisiblePipKeepsTheLoopRunning) {
    auto app = make();
    ASSERT_TRUE(app->create_windows());
    // Without this show, closing the login window would leave nothing visible and end the loop.
    ASSERT_TRUE(app->windows().find("PIP")->show());
    EXPECT_FALSE(app->windows().find("splashscreen")->close());
    backend.loop().run_pending();
    EXPECT_FALSE(backend.quit_called());
}

}  // namespace
}  // namespace vesk

/*
 * Runs the window commands against fake windows and checks what they do and in which order. The
 * fixture opens windows from the real config, and both window calls and broadcasts are written to
 * one FakeLog, so a single expected list pins every step. A test opens its windows, clears the
 * log, runs a command and compares the log with the list. The close tests also call app_setup
 * after opening, which ties closing the PIP window to hiding it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "commands/window/shell_window_commands.h"
#include "config/app_config.h"
#include "main/pip_close_rule.h"
#include "shell/fake/fake_backend.h"

namespace vesk {
namespace {

using shell::fake::FakeLog;
using shell::fake::FakeWindow;
using Calls = std::vector<std::string>;

// Broadcasts land in the same log as the window calls, so the order of both is checked.
class LoggingSink : public shell::EventSink {
public:
    explicit LoggingSink(FakeLog& log) : m_log(log) {}
    void broadcast(const std::string& event, const nlohmann::json& payload) override {
        // The payload is written as compact JSON, so a null payload ends the entry in "null" and a
        // boolean one in "true" or "false", as the expected lists spell it.
        m_log.calls.push_back("broadcast " + event + " " + payload.dump());
    }

private:
    FakeLog& m_log;
};

class WindowCommandsTest : public testing::Test {
protected:
    // Creates the given windows of the real table, clearing the log afterwards.
    void open(std::initializer_list<const char*> labels) {
        // Labels are matched against the config entries, so windows get their real settings. A
        // label the config does not have adds no window and raises no failure here.
        auto config = config::build_app_config();
        ASSERT_TRUE(config);
        for (const char* label : labels)
            for (const auto& entry : config->windows)
                if (entry.label == label) windows.add(std::make_unique<FakeWindow>(entry, log));
        log.calls.clear();
    }
    // The cast holds because open() puts only FakeWindow objects into the registry. The label must
    // have been opened before, since the lookup result is dereferenced unchecked.
    FakeWindow& window(const char* label) { return static_cast<FakeWindow&>(*windows.find(label)); }

    // Declared before the members that use it, so it is built first and destroyed last.
    FakeLog log;
    shell::WindowRegistry windows;
    LoggingSink sink{log};
    // Works on the fixture's own registry and sink: a test that assigns a new registry to
    // `windows` changes what these commands find.
    commands::ShellWindowCommands commands{windows, sink};
};

TEST_F(WindowCommandsTest, StepsAndBroadcastsInOrder) {
    open({"main", "splashscreen", "PIP"});
    struct Case {
        Result<void> (commands::ShellWindowCommands::*command)();
        Calls calls;
    };
    // The lists fix the order across windows. For the splash window, PIP is hidden and its
    // visibility broadcast before main is hidden, and the refresh goes out only after the splash
    // window is shown.
    const Case cases[] = {
        {&commands::ShellWindowCommands::show_main_window,
         {"splashscreen.hide", "main.show", "broadcast main:refresh null"}},
        {&commands::ShellWindowCommands::show_splash_window,
         {"PIP.hide", "broadcast pip:visibility false", "main.hide", "splashscreen.show",
          "broadcast splashscreen:refresh null"}},
        {&commands::ShellWindowCommands::show_pip_window,
         {"PIP.show", "PIP.focus", "broadcast pip:visibility true"}},
        {&commands::ShellWindowCommands::hide_pip_window, {"PIP.hide", "broadcast pip:visibility false"}},
    };
    for (const auto& c : cases) {
        log.calls.clear();
        // The inner parentheses are required: a call binds tighter than .*, so the member pointer
        // has to be applied first.
        EXPECT_TRUE((commands.*c.command)());
        EXPECT_EQ(log.calls, c.calls);
        // Commands do not look at the current state: a second call repeats every step.
        log.calls.clear();
        EXPECT_TRUE((commands.*c.command)());
        EXPECT_EQ(log.calls, c.calls);
    }
}

// Each case leaves out one window its command needs. The empty log shows that all the lookups come
// before the first step, so a missing window never leaves a command half done; show_splash_window,
// for one, needs PIP too.
TEST_F(WindowCommandsTest, MissingWindowChangesNothing) {
    struct Case {
        std::initializer_list<const char*> present;
        Result<void> (commands::ShellWindowCommands::*command)();
    };
    const Case cases[] = {
        {{"splashscreen", "PIP"}, &commands::ShellWindowCommands::show_main_window},
        {{"main", "PIP"}, &commands::ShellWindowCommands::show_main_window},
        {{"main", "splashscreen"}, &commands::ShellWindowCommands::show_splash_window},
        {{"splashscreen", "PIP"}, &commands::ShellWindowCommands::show_splash_window},
        {{"main", "splashscreen"}, &commands::ShellWindowCommands::show_pip_window},
        {{"main", "splashscreen"}, &commands::ShellWindowCommands::hide_pip_window},
    };
    for (const auto& c : cases) {
        // Drops the windows of the previous case, which would otherwise still be found and hide
        // the gap this case is about.
        windows = shell::WindowRegistry{};
        open(c.present);
        auto result = (commands.*c.command)();
        // Stops the test here on an unexpected success, as the next line reads the error.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, ErrorCode::NotFound);
        EXPECT_EQ(log.calls, Calls{});
    }
}

TEST_F(WindowCommandsTest, StepFailuresAreIgnored) {
    open({"main", "splashscreen", "PIP"});
    // A failing call is still logged, so the lists below match those of a run without failures.
    // What changes is only the outcome of the step, which the command does not pass on.
    log.failing = {"PIP.hide", "main.hide", "splashscreen.show",
                   "PIP.show", "PIP.focus", "splashscreen.hide"};
    EXPECT_TRUE(commands.show_splash_window());
    EXPECT_EQ(log.calls, (Calls{"PIP.hide", "broadcast pip:visibility false", "main.hide",
                                "splashscreen.show", "broadcast splashscreen:refresh null"}));
    log.calls.clear();
    EXPECT_TRUE(commands.show_pip_window());
    EXPECT_EQ(log.calls, (Calls{"PIP.show", "PIP.focus", "broadcast pip:visibility true"}));
    log.calls.clear();
    EXPECT_TRUE(commands.show_main_window());
    // Only the last entry matters here: the refresh goes out although hiding the splash window
    // failed.
    EXPECT_EQ(log.calls.back(), "broadcast main:refresh null");
}

TEST_F(WindowCommandsTest, IsPipVisible) {
    open({"PIP"});
    EXPECT_FALSE(commands.is_pip_visible());
    ASSERT_TRUE(commands.show_pip_window());
    EXPECT_TRUE(commands.is_pip_visible());
    ASSERT_TRUE(commands.hide_pip_window());
    EXPECT_FALSE(commands.is_pip_visible());
    ASSERT_TRUE(commands.show_pip_window());
    // The window is visible at this point, so the false answer can come only from the failed
    // query.
    log.failing = {"PIP.is_visible"};
    EXPECT_FALSE(commands.is_pip_visible());
    windows = shell::WindowRegistry{};
    EXPECT_FALSE(commands.is_pip_visible());
}

TEST_F(WindowCommandsTest, PipCloseOnlyHidesAndBroadcastsFalse) {
    open({"main", "splashscreen", "PIP"});
    // Called after open(), so the PIP window is there for the rule to be attached to.
    app_setup(windows, sink);
    ASSERT_TRUE(commands.show_pip_window());
    log.calls.clear();

    // True means the close was held back, which the destroyed() check confirms. A window without
    // the rule, such as main in the next test, answers false.
    EXPECT_TRUE(window("PIP").press_close());
    EXPECT_EQ(log.calls, (Calls{"PIP.hide", "broadcast pip:visibility false"}));
    EXPECT_FALSE(window("PIP").destroyed());
    EXPECT_FALSE(commands.is_pip_visible());

    // Already hidden, hiding fails: the close stays cancelled and false is still broadcast.
    log.calls.clear();
    log.failing = {"PIP.hide"};
    EXPECT_TRUE(window("PIP").close());
    EXPECT_EQ(log.calls, (Calls{"PIP.hide", "broadcast pip:visibility false"}));
    EXPECT_FALSE(window("PIP").destroyed());

    // The same window comes back.
    log.failing.clear();
    ASSERT_TRUE(commands.show_pip_window());
    EXPECT_TRUE(window("PIP").visible());
}

TEST_F(WindowCommandsTest, PipRuleIgnoresOtherEventsAndOtherWindows) {
    open({"main", "splashscreen", "PIP"});
    app_setup(windows, sink);
    for (auto kind : {shell::WindowEventKind::Moved, shell::WindowEventKind::Resized,
                      shell::WindowEventKind::FocusChanged})
        window("PIP").emit({kind});
    // Moving, resizing or changing focus must neither hide PIP nor broadcast its visibility.
    EXPECT_EQ(log.calls, Calls{});

    EXPECT_FALSE(window("main").press_close());
    EXPECT_EQ(log.calls, Calls{});
}

// Setup has to cope with a registry that lacks PIP, and must not put the close rule on another
// window instead.
TEST_F(WindowCommandsTest, SetupWithoutPipDoesNothing) {
    open({"main", "splashscreen"});
    app_setup(windows, sink);
    EXPECT_FALSE(window("splashscreen").press_close());
    EXPECT_EQ(log.calls, Calls{});
}

}  // namespace
}  // namespace vesk

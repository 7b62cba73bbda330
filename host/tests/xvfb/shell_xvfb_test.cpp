/*
 * Runs the real program on an X display and checks its windows, events, permissions, navigation
 * and storage from outside. Most tests use probe pages that report to a local server: a test
 * launches the program, waits until the pages are ready, sends a page a step with instruct() or
 * call(), and waits for the matching report. What is on the screen is read separately from the X
 * server. Reports pile up for the whole test, so a wait may be met by one that came earlier. The
 * last two tests start the product itself, which has no probe pages, and watch only its windows,
 * output and exit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "xvfb_harness.h"

namespace vesk::xvfb {
namespace {

using nlohmann::json;

// The windows whose pages must report in. All three load at launch, although only the splash
// window is shown at first.
const char* const kLabels[] = {"main", "splashscreen", "PIP"};

bool is(const Report& report, const std::string& label, const std::string& kind) {
    return report.label == label && report.kind == kind;
}

// The lines of `text` written by the microphone meter or by the audio libraries it goes through;
// WebKit, GTK and D-Bus write their own unrelated lines to the same stream.
std::vector<std::string> meter_lines(const std::string& text) {
    // Compared with the start of a line only, so the same words further along in an unrelated
    // message do not count.
    static const char* const kMeterStarts[] = {
        "No input device",
        "Failed to read the default input",
        "Unsupported sample format",
        "Failed to build the input",
        "Failed to start the input",
        "Failed to start the microphone",
        "Stream error",
        "ALSA lib",
        "Cannot connect to server",
        "jack server",
    };
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        for (const char* start : kMeterStarts)
            if (line.rfind(start, 0) == 0) {
                lines.push_back(line);
                // A line is taken once, even if more than one start were to fit it.
                break;
            }
    return lines;
}

// The program over the probe pages, with its own website data folder.
class ShellXvfb : public testing::Test {
protected:
    // The server's port is packed into the pages, so the server must exist before them, and pages
    // meant for another server have to be packed again.
    void SetUp() override { blob = pack_test_pages(dir, server.port()); }

    // On a second launch the new process is started before the old handle is released, so the
    // first program must have exited by then if both use the same data folder.
    void launch() { app = std::make_unique<AppProcess>(VESK_TEST_APP, probe_app_environment(dir, blob)); }

    // Waits until every page has loaded and reported in.
    void launch_and_wait_ready() {
        launch();
        for (const char* label : kLabels)
            ASSERT_TRUE(server.wait_for([&](const Report& r) { return is(r, label, "ready"); })) << label;
    }

    // Closing the last visible window ends the program normally. A page that closes its own
    // window may not live to report the reply, so only the exit is awaited.
    void close_windows_and_wait_exit() {
        // PIP is left out because closing it only hides it, and the tests that use this helper
        // never show it.
        server.instruct("main", {{"cmd", "plugin:window|close"}});
        server.instruct("splashscreen", {{"cmd", "plugin:window|close"}});
        // An empty result means the program is still running after the wait, which also differs
        // from 0 and fails with the output attached.
        ASSERT_EQ(app->wait_exit(20s), std::optional<int>(0)) << app->output();
    }

    // Compares the whole event, name and payload, so the same event with another payload is not
    // counted.
    size_t events_seen(const std::string& label, const json& event) {
        size_t count = 0;
        for (const auto& report : server.reports())
            if (is(report, label, "event") && report.data == event) ++count;
        return count;
    }

    // Every page has received `event` `times` times.
    bool all_pages_saw(const json& event, size_t times) {
        // `times` is a lower bound and the count covers the whole test: a broadcast seen earlier
        // with the same payload counts as well. A test that expects a repeated event has to raise
        // the number.
        return eventually([&] {
            for (const char* label : kLabels)
                if (events_seen(label, event) < times) return false;
            return true;
        });
    }

    // The form of a successful reply: ok(true) is {"ok":true,"value":true}, and a command with no
    // result answers ok(nullptr), whose value is null.
    static json ok(json value) { return {{"ok", true}, {"value", std::move(value)}}; }
    // The id belongs to the single call and cannot be predicted. All other fields stay, so an
    // unexpected one makes the comparison fail.
    static json reply_without_id(json reply) {
        reply.erase("id");
        return reply;
    }

    ReportServer server;
    TempDir dir;
    std::filesystem::path blob;
    // Declared last and therefore destroyed first, before the folder and the server the program
    // works with.
    std::unique_ptr<AppProcess> app;
};

TEST_F(ShellXvfb, HiddenPagesRunAndReachTheHost) {
    launch_and_wait_ready();
    for (const char* label : kLabels) {
        // The report has already arrived during launch, so this finds it again at once instead of
        // waiting for a new one.
        auto ready = server.wait_for([&](const Report& r) { return is(r, label, "ready"); });
        EXPECT_EQ(ready->data["origin"], "vesk://localhost") << label;
        // The pages' own world never sees the host's handler.
        EXPECT_EQ(ready->data["pageWorldHandler"], "undefined") << label;
        // A reply to a command shows that the page's script runs and reaches the host even while
        // its window is hidden. Only success is checked, not the token.
        auto token = server.wait_for(
            [&](const Report& r) { return is(r, label, "reply") && r.data["cmd"] == "get_token"; });
        ASSERT_TRUE(token) << label;
        EXPECT_EQ(token->data["reply"]["ok"], true) << label;
    }
    auto main_ready = server.wait_for([](const Report& r) { return is(r, "main", "ready"); });
    EXPECT_EQ(main_ready->data["path"], "/");
    auto windows = mapped_windows();
    // Of the three loaded windows one is mapped, and its size is that of the splash window.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].width, 900);
    EXPECT_EQ(windows[0].height, 500);
}

// The login page loads first; what it sends the main page before that page has loaded arrives
// once it has, whole and in order.
TEST_F(ShellXvfb, EventsForAPageStillLoadingArriveAfterItsLoadInOrder) {
    launch_and_wait_ready();
    auto early = server.wait_for([](const Report& r) { return is(r, "main", "early"); });
    ASSERT_TRUE(early);
    // The page's own list of the payloads it received. Comparing the whole array catches a lost
    // event as well as a changed order.
    EXPECT_EQ(early->data, (json{1, 2, 3}));
    EXPECT_TRUE(eventually([&] { return events_seen("main", {{"event", "early"}, {"payload", 3}}) == 1; }));
}

// The only window of the given height, holding the keyboard: a window shown is the active one, with
// no window manager to make it so.
bool only_window_active(int height) {
    auto windows = mapped_windows();
    // The height stands for the window: 500 is the splash window and 600 the main one. The size
    // check comes first, so an empty list is never indexed.
    return windows.size() == 1 && windows[0].height == height && focused_window() == windows[0].id;
}

TEST_F(ShellXvfb, WindowCommandsMoveBetweenWindowsAndBroadcast) {
    launch_and_wait_ready();
    // Mapping and focus reach the X server some time after the command, so the state is polled
    // rather than read once.
    EXPECT_TRUE(eventually([] { return only_window_active(500); }));
    EXPECT_EQ(reply_without_id(*server.call("splashscreen", "show_main_window")), ok(nullptr));
    EXPECT_TRUE(all_pages_saw({{"event", "main:refresh"}, {"payload", nullptr}}, 1));
    // The splash window is gone and main is alone, which its height of 600 shows.
    EXPECT_TRUE(eventually([] { return only_window_active(600); }));

    EXPECT_EQ(reply_without_id(*server.call("main", "show_pip_window")), ok(nullptr));
    EXPECT_TRUE(all_pages_saw({{"event", "pip:visibility"}, {"payload", true}}, 1));
    EXPECT_EQ(reply_without_id(*server.call("main", "is_pip_visible")), ok(true));
    // Showing PIP hides nothing: main stays mapped beside it.
    EXPECT_TRUE(eventually([] { return mapped_windows().size() == 2; }));

    EXPECT_EQ(reply_without_id(*server.call("main", "show_splash_window")), ok(nullptr));
    EXPECT_TRUE(all_pages_saw({{"event", "pip:visibility"}, {"payload", false}}, 1));
    EXPECT_TRUE(all_pages_saw({{"event", "splashscreen:refresh"}, {"payload", nullptr}}, 1));
    // Main is hidden by now but its page still answers, so hiding a window does not stop its
    // commands.
    EXPECT_EQ(reply_without_id(*server.call("main", "is_pip_visible")), ok(false));
    EXPECT_TRUE(eventually([] { return only_window_active(500); }));
}

TEST_F(ShellXvfb, ClosingThePipWindowOnlyHidesIt) {
    launch_and_wait_ready();
    ASSERT_EQ(reply_without_id(*server.call("main", "show_pip_window")), ok(nullptr));
    // Asks the page for state that it holds itself. A page loaded anew could not give the same
    // answer, so comparing it later shows that the window was kept.
    server.instruct("PIP", {{"state", true}});
    auto before = server.wait_for([](const Report& r) { return is(r, "PIP", "state"); });
    ASSERT_TRUE(before);

    // The close is answered as a success although the window is only hidden.
    EXPECT_EQ(reply_without_id(*server.call("PIP", "plugin:window|close")), ok(nullptr));
    EXPECT_TRUE(all_pages_saw({{"event", "pip:visibility"}, {"payload", false}}, 1));
    EXPECT_EQ(reply_without_id(*server.call("main", "is_pip_visible")), ok(false));

    // The same page comes back with its state.
    ASSERT_EQ(reply_without_id(*server.call("main", "show_pip_window")), ok(nullptr));
    EXPECT_EQ(reply_without_id(*server.call("PIP", "plugin:window|is_visible")), ok(true));
    size_t states = 0;
    server.instruct("PIP", {{"state", true}});
    ASSERT_TRUE(eventually([&] {
        // Every poll goes through all the reports again, so the count must start from zero each
        // time.
        states = 0;
        for (const auto& report : server.reports())
            if (is(report, "PIP", "state")) {
                ++states;
                EXPECT_EQ(report.data, before->data);
            }
        // One state from before the close and one from after it. Waiting for a single one would be
        // met by the old report.
        return states == 2;
    }));
}

TEST_F(ShellXvfb, ShellOperationsUnderThePermissionTable) {
    launch_and_wait_ready();
    struct Case {
        const char* label;
        const char* cmd;
        json args;
        json reply;
    };
    // An operation that exists but is not granted to the window is refused by the ACL, while an
    // unknown one is "not found", and the texts must match exactly. The last two cases are allowed
    // and return values.
    const Case cases[] = {
        {"main",
         "plugin:window|set_title",
         {{"value", "x"}},
         {{"ok", false}, {"error", "Command plugin:window|set_title not allowed by ACL"}}},
        {"PIP",
         "plugin:window|set_focus",
         json::object(),
         {{"ok", false}, {"error", "Command plugin:window|set_focus not allowed by ACL"}}},
        {"main",
         "plugin:opener|open_url",
         {{"url", "https://example.com"}},
         {{"ok", false}, {"error", "Command plugin:opener|open_url not found"}}},
        {"splashscreen", "Login", json::object(), {{"ok", false}, {"error", "Command Login not found"}}},
        {"splashscreen", "plugin:window|outer_size", json::object(), ok({{"width", 900}, {"height", 500}})},
        {"PIP", "plugin:window|scale_factor", json::object(), ok(1.0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reply_without_id(*server.call(c.label, c.cmd, c.args)), c.reply) << c.label << " " << c.cmd;

    auto monitor = server.call("PIP", "plugin:window|current_monitor");
    ASSERT_TRUE(monitor);
    // Only the size is compared; it is the 1920 by 1080 screen the tests expect to run on.
    EXPECT_EQ((*monitor)["value"]["size"], (json{{"width", 1920}, {"height", 1080}}));
}

TEST_F(ShellXvfb, WindowOperationsAndTheirOwnEvents) {
    launch_and_wait_ready();
    // PIP starts hidden, so it is shown before it is resized and moved.
    ASSERT_EQ(reply_without_id(*server.call("main", "show_pip_window")), ok(nullptr));
    EXPECT_EQ(
        reply_without_id(*server.call("PIP", "plugin:window|set_size", {{"width", 640}, {"height", 360}})),
        ok(nullptr));
    // Looks for the event with the requested size, so resize events with other sizes that come
    // first do no harm.
    EXPECT_TRUE(server.wait_for([](const Report& r) {
        return is(r, "PIP", "event") && r.data["event"] == "window:resized" &&
               r.data["payload"] == json{{"width", 640}, {"height", 360}};
    }));
    EXPECT_EQ(reply_without_id(*server.call("PIP", "plugin:window|set_position", {{"x", 100}, {"y", 80}})),
              ok(nullptr));
    EXPECT_TRUE(server.wait_for([](const Report& r) {
        return is(r, "PIP", "event") && r.data["event"] == "window:moved" &&
               r.data["payload"] == json{{"x", 100}, {"y", 80}};
    }));
    EXPECT_EQ(reply_without_id(*server.call("PIP", "plugin:window|outer_position")),
              ok({{"x", 100}, {"y", 80}}));
    // Another window's own events stay with it: the others hear only of their own geometry.
    for (const auto& report : server.reports())
        if (report.label != "PIP" && report.kind == "event") {
            // Other pages may well have events of their own. What must not appear there is PIP's
            // size or position, hence the choice of numbers no other window has.
            EXPECT_NE(report.data["payload"], (json{{"width", 640}, {"height", 360}})) << report.label;
            EXPECT_NE(report.data["payload"], (json{{"x", 100}, {"y", 80}})) << report.label;
        }
}

TEST_F(ShellXvfb, EventsFromPagesReachEveryPageOrOne) {
    launch_and_wait_ready();
    // Pasted into a script unescaped, this text would end the string, the call and the script
    // element. It has to arrive as plain data, with the nested array intact.
    json payload = {{"text", "\"); alert(1); //</script>"}, {"n", {1, 2}}};
    EXPECT_EQ(reply_without_id(
                  *server.call("main", "plugin:event|emit", {{"event", "pip:load"}, {"payload", payload}})),
              ok(nullptr));
    EXPECT_TRUE(all_pages_saw({{"event", "pip:load"}, {"payload", payload}}, 1));
    EXPECT_EQ(reply_without_id(*server.call("PIP", "plugin:event|emit_to",
                                            {{"target", "main"}, {"event", "pip-expand"}, {"payload", 3}})),
              ok(nullptr));
    // Waiting for the target first gives the event time to travel before the other pages are
    // checked for not having it.
    EXPECT_TRUE(server.wait_for(
        [](const Report& r) { return is(r, "main", "event") && r.data["event"] == "pip-expand"; }));
    EXPECT_EQ(events_seen("PIP", {{"event", "pip-expand"}, {"payload", 3}}), 0u);
    EXPECT_EQ(events_seen("splashscreen", {{"event", "pip-expand"}, {"payload", 3}}), 0u);
}

TEST_F(ShellXvfb, AFrameCannotReachTheBridge) {
    launch_and_wait_ready();
    server.instruct("main", {{"frame", true}});
    auto frame = server.wait_for([](const Report& r) { return r.label == "frame"; });
    ASSERT_TRUE(frame);
    // The frame reports under its own label that it got no reply, could not reach its parent and
    // sees no host handler.
    EXPECT_EQ(frame->data["replies"], 0);
    EXPECT_EQ(frame->data["parentReached"], false);
    EXPECT_EQ(frame->data["handler"], "undefined");
}

TEST_F(ShellXvfb, SameOriginFramesCannotSendThroughTheTopPage) {
    launch_and_wait_ready();
    // Frames of both kinds take over the origin of the page that makes them, so the browser's
    // origin check alone does not separate them from it.
    for (const char* kind : {"blob", "srcdoc"}) {
        server.instruct("main", {{"frame", kind}});
        auto probe = server.wait_for(
            [&](const Report& r) { return is(r, "main", "frame-probe") && r.data["kind"] == kind; });
        ASSERT_TRUE(probe) << kind;
        EXPECT_EQ(probe->data["frameReplied"], false) << kind;
    }
}

TEST_F(ShellXvfb, PagesStayInTheAppAndOpenNoWindows) {
    launch_and_wait_ready();
    server.instruct("main", {{"open", "vesk://localhost/splashscreen.html"}});
    // Waits until the page has tried to open the window; without this the later checks could run
    // before the attempt.
    auto opened = server.wait_for([](const Report& r) { return is(r, "main", "opened"); });
    ASSERT_TRUE(opened);
    // The address belongs to the test's own server, so a navigation that went through would show
    // up among its other requests.
    server.instruct("main",
                    {{"navigate", "http://127.0.0.1:" + std::to_string(server.port()) + "/elsewhere"}});
    // Still the same page: it answers a later step.
    server.instruct("main", {{"state", true}});
    EXPECT_TRUE(server.wait_for([](const Report& r) { return is(r, "main", "state"); }));
    EXPECT_TRUE(server.other_requests().empty());
    // No second window was mapped by the open call.
    EXPECT_LE(mapped_windows().size(), 1u);
}

TEST_F(ShellXvfb, TopDocumentOfEveryWindowNeverLeavesTheApp) {
    launch_and_wait_ready();
    for (const char* label : {"main", "splashscreen", "PIP"}) {
        const auto ready_count = [&] {
            std::size_t count = 0;
            // Adds one for each matching report, as the bool converts to 0 or 1.
            for (const auto& r : server.reports()) count += is(r, label, "ready");
            return count;
        };
        // Taken before the step is sent. Launch has already produced a ready report, and a quick
        // reload counted here would make the wait below hang until it fails.
        const std::size_t before = ready_count();
        server.instruct(label, {{"navigate", "about:blank"}});
        // The window's own page comes back and runs its script again.
        ASSERT_TRUE(eventually([&] { return ready_count() > before; })) << label;
        // An answer to a new step shows that the page that came back is working, not merely
        // loaded.
        server.instruct(label, {{"state", true}});
        EXPECT_TRUE(server.wait_for([&](const Report& r) { return is(r, label, "state"); })) << label;
    }
}

TEST_F(ShellXvfb, LocalStoragePersistsAcrossLaunchesAndIsShared) {
    launch_and_wait_ready();
    server.instruct("main", {{"storage_set", {{"key", "vesk_lang"}, {"value", "ar"}}}});
    // The value must be written before the windows close, and the program must have ended before
    // the next launch reads the same folder.
    ASSERT_TRUE(server.wait_for([](const Report& r) { return is(r, "main", "stored"); }));
    ASSERT_NO_FATAL_FAILURE(close_windows_and_wait_exit());

    // A new server starts with no reports, so a ready report from the first run cannot satisfy the
    // wait below.
    ReportServer second;
    blob = pack_test_pages(dir, second.port());
    app = std::make_unique<AppProcess>(VESK_TEST_APP, probe_app_environment(dir, blob));
    ASSERT_TRUE(second.wait_for([](const Report& r) { return is(r, "PIP", "ready"); }));
    // Read through PIP although main wrote it, so one check covers both lasting storage and
    // sharing between windows.
    second.instruct("PIP", {{"storage_get", "vesk_lang"}});
    auto stored = second.wait_for([](const Report& r) { return is(r, "PIP", "storage"); });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data["value"], "ar");
}

TEST_F(ShellXvfb, MicrophoneMeterWithoutAnInputDeviceSaysSoOnce) {
    launch_and_wait_ready();
    auto reply = server.call("main", "start_mic_command");
    ASSERT_TRUE(reply);
    // The command succeeds even without a device. The missing input is told only on the error
    // stream.
    EXPECT_EQ(reply_without_id(*reply), ok(nullptr));
    const std::string line = "No input device available";
    // The line break is part of the search, so a line still being written is not taken for
    // complete.
    ASSERT_TRUE(eventually([&] { return app->error_output().find(line + "\n") != std::string::npos; }, 20s))
        << app->error_output();
    // Once the program has ended, its error stream is complete: a later line would show here.
    ASSERT_NO_FATAL_FAILURE(close_windows_and_wait_exit());
    // Comparing the whole list catches a repeated message and also any line from the audio
    // libraries.
    EXPECT_EQ(meter_lines(app->error_output()), std::vector<std::string>{line}) << app->error_output();
    for (const auto& report : server.reports())
        EXPECT_FALSE(report.kind == "event" && report.data["event"] == "mic-level") << report.label;
}

TEST(ShellXvfbProduct, StartsWithOnlyTheLoginWindowMapped) {
    TempDir dir;
    // Own folders keep the run apart from the data of whoever runs the tests.
    AppProcess app(VESK_BINARY, {{"XDG_DATA_HOME", (dir.path() / "data").string()},
                                 {"XDG_CACHE_HOME", (dir.path() / "cache").string()}});
    ASSERT_TRUE(eventually([] { return !mapped_windows().empty(); }, 20s)) << app.output();
    std::this_thread::sleep_for(1s);  // the hidden windows would have been mapped by now
    auto windows = mapped_windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].name, "vesk");
    EXPECT_EQ(windows[0].width, 900);
    EXPECT_EQ(windows[0].height, 500);
    // A wait of zero only asks: an empty result means the program is still running.
    EXPECT_FALSE(app.wait_exit(0ms));
}

TEST(ShellXvfbProduct, WithoutADisplayExits101WithOneLine) {
    // Both variables are taken out of the environment, since GTK could otherwise connect through
    // either X11 or Wayland.
    AppProcess app(VESK_BINARY, {}, {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(app.wait_exit(20s), std::optional<int>(101));
    auto output = app.output();
    EXPECT_FALSE(output.empty());
    // Exactly one line break, so the failure is told in one finished line with no library messages
    // around it.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

}  // namespace
}  // namespace vesk::xvfb

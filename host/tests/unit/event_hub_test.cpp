/*
 * Runs the application over a fake window backend and checks which pages an event reaches and in
 * what form. A broadcast waits for the main loop and then goes to the three windows, emit_to goes
 * to the window it names, and resize and move events go to the page of the window that changed.
 * Page requests are sent as JSON text through the fake window, and deliveries are read back as
 * JSON objects with an event and a payload. The loop runs only when a test calls run_pending(), so
 * a test that broadcasts must do so before it looks for deliveries.
 */
#include <gtest/gtest.h>

#include <thread>

#include "config/app_config.h"
#include "shell/application.h"
#include "shell/fake/fake_backend.h"

namespace vesk::shell {
namespace {

using fake::FakeBackend;
using fake::FakeWindow;
using nlohmann::json;

class EventHubTest : public testing::Test {
protected:
    void SetUp() override {
        auto built = config::build_app_config();
        ASSERT_TRUE(built);
        // The assertion above leaves SetUp on failure, so the result is dereferenced only when it
        // holds a config.
        config = std::move(*built);
        app = std::make_unique<Application>(config, backend, [](CommandRequest&) { return false; });
        ASSERT_TRUE(app->create_windows());
    }
    // The label must name a window made in SetUp, because the result of find() is dereferenced
    // directly. The cast holds because the windows come from the fake backend.
    FakeWindow& window(const char* label) { return static_cast<FakeWindow&>(*app->windows().find(label)); }
    std::vector<json> delivered(const char* label) {
        std::vector<json> events;
        for (const auto& text : window(label).delivered()) events.push_back(json::parse(text));
        return events;
    }
    // Runs the loop after sending, so events queued by the command are already in delivered() on
    // return.
    void page_call(const char* label, const json& request) {
        window(label).send_from_page(request.dump());
        backend.loop().run_pending();
    }

    // config and backend are declared before app, which is built from them: members are destroyed
    // in reverse order, so app goes first.
    config::AppConfig config;
    FakeBackend backend;
    std::unique_ptr<Application> app;
};

TEST_F(EventHubTest, BroadcastReachesEveryPageOnTheMainLoop) {
    app->events().broadcast("main:refresh", nullptr);
    EXPECT_TRUE(window("main").delivered().empty());  // not before the loop runs
    backend.loop().run_pending();
    for (const char* label : {"main", "splashscreen", "PIP"})
        EXPECT_EQ(delivered(label), (std::vector<json>{{{"event", "main:refresh"}, {"payload", nullptr}}}));
}

TEST_F(EventHubTest, BroadcastFromOtherThreadsKeepsEachThreadsOrder) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) app->events().broadcast("mic-level", json{{"t", t}, {"i", i}});
        });
    // Joining first puts all 4 * 50 = 200 events in the queue before the loop runs.
    for (auto& thread : threads) thread.join();
    backend.loop().run_pending();
    auto events = delivered("PIP");
    ASSERT_EQ(events.size(), 200u);
    // next[t] is the i expected next from thread t. Threads may interleave freely: (0,0), (2,0),
    // (0,1) passes, while (0,1) before (0,0) fails.
    int next[4] = {};
    for (const auto& event : events) {
        int t = event["payload"]["t"];
        EXPECT_EQ(event["payload"]["i"], next[t]++);
    }
}

TEST_F(EventHubTest, NamesAndPayloadsTravelEncoded) {
    // Quotes, a closing script tag and U+2028 could end a string or a script block if they were
    // put into page code unescaped.
    const std::string name = "x\"); alert(1); (\"</script>\u2028";
    json payload = {{"text", "'\"\\</script>"}, {"n", {1, 2, nullptr}}};
    page_call("main",
              {{"id", 1}, {"cmd", "plugin:event|emit"}, {"args", {{"event", name}, {"payload", payload}}}});
    auto events = delivered("splashscreen");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (json{{"event", name}, {"payload", payload}}));
}

TEST_F(EventHubTest, EmitToReachesOneWindowOnly) {
    page_call(
        "main",
        {{"id", 1}, {"cmd", "plugin:event|emit_to"}, {"args", {{"target", "PIP"}, {"event", "pip:load"}}}});
    // An unknown target must not turn into a broadcast: event x would then show up in the checks
    // below.
    page_call("main", {{"id", 2},
                       {"cmd", "plugin:event|emit_to"},
                       {"args", {{"target", "nobody"}, {"event", "x"}, {"payload", 1}}}});
    EXPECT_EQ(delivered("PIP"), (std::vector<json>{{{"event", "pip:load"}, {"payload", nullptr}}}));
    EXPECT_TRUE(delivered("main").empty());
    EXPECT_TRUE(delivered("splashscreen").empty());
}

TEST_F(EventHubTest, ListenAnswersDistinctIds) {
    // Both pages listen for the same event name and still need different ids. The loop is not run,
    // so the replies must be there when send_from_page() returns.
    window("main").send_from_page(R"({"id":1,"cmd":"plugin:event|listen","args":{"event":"a"}})");
    window("PIP").send_from_page(R"({"id":2,"cmd":"plugin:event|listen","args":{"event":"a"}})");
    auto first = json::parse(window("main").replies.at(0))["value"];
    auto second = json::parse(window("PIP").replies.at(0))["value"];
    EXPECT_TRUE(first.is_number_integer());
    EXPECT_NE(first, second);
}

TEST_F(EventHubTest, ResizeAndMoveGoToTheirOwnPage) {
    WindowEvent resized{WindowEventKind::Resized};
    resized.size = {1000, 700};
    window("main").emit(resized);
    WindowEvent moved{WindowEventKind::Moved};
    // A negative coordinate must reach the page with its sign.
    moved.position = {-5, 12};
    window("main").emit(moved);
    EXPECT_EQ(
        delivered("main"),
        (std::vector<json>{{{"event", "window:resized"}, {"payload", {{"width", 1000}, {"height", 700}}}},
                           {{"event", "window:moved"}, {"payload", {{"x", -5}, {"y", 12}}}}}));
    EXPECT_TRUE(delivered("PIP").empty());
}

}  // namespace
}  // namespace vesk::shell

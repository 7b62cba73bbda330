/*
 * Sends JSON messages from the pages of fake windows through an Application built on the real
 * configuration, then compares the reply objects and the backend's call log. SetUp builds the
 * configuration, the application and its windows in that order, so a test starts with main,
 * splashscreen and PIP open. The helper call() sends one message, runs the loop and parses the
 * single reply; resolved() and rejected() build the object it is compared with. Names that reach
 * the command handler are noted in commands_seen, which shows whether a request was answered
 * before it got that far.
 */
#include <gtest/gtest.h>

#include "config/app_config.h"
#include "shell/application.h"
#include "shell/fake/fake_backend.h"

namespace vesk::shell {
namespace {

using fake::FakeBackend;
using fake::FakeWindow;
using nlohmann::json;

// The real table on the fake backend; the program's commands stand in as get_token alone.
class RouterTest : public testing::Test {
protected:
    void SetUp() override {
        auto built = config::build_app_config();
        ASSERT_TRUE(built);
        config = std::move(*built);
        // The name is recorded before it is compared, so commands_seen also holds names the
        // handler declines. Returning false marks the command as unknown, and the page then gets
        // "Command ... not found".
        app = std::make_unique<Application>(config, backend, [this](CommandRequest& request) {
            commands_seen.push_back(request.name + "@" + request.window_label);
            if (request.name != "get_token") return false;
            request.responder.resolve("token-1");
            return true;
        });
        ASSERT_TRUE(app->create_windows());
    }

    // The label must belong to a window made in SetUp, since the result of find() is dereferenced
    // unchecked. The downcast holds because the windows come from FakeBackend.
    FakeWindow& window(const char* label) { return static_cast<FakeWindow&>(*app->windows().find(label)); }

    // Sends one request from a window's page and answers the reply object.
    json call(const char* label, const std::string& cmd, json args = json::object(),
              config::Origin origin = config::Origin::Local) {
        auto& caller = window(label);
        // Replies from an earlier call on the same window would otherwise break the count of one
        // below.
        caller.replies.clear();
        caller.send_from_page(json{{"id", 7}, {"cmd", cmd}, {"args", args}}.dump(), origin);
        // Work the request has queued on the loop must run before the replies are counted.
        backend.loop().run_pending();
        // This is EXPECT because gtest's ASSERT macros only work in functions returning void. With
        // no reply the function answers a null JSON value, which then fails the caller's
        // comparison as well.
        EXPECT_EQ(caller.replies.size(), 1u) << cmd;
        return caller.replies.empty() ? json() : json::parse(caller.replies.back());
    }

    // The id 7 here and in rejected() has to match the one call() sends, because whole reply
    // objects are compared.
    static json resolved(json value) { return {{"id", 7}, {"ok", true}, {"value", std::move(value)}}; }
    static json rejected(json error) { return {{"id", 7}, {"ok", false}, {"error", std::move(error)}}; }

    // Members are destroyed in reverse order, so app goes before the backend and config it was
    // built from.
    config::AppConfig config;
    FakeBackend backend;
    std::unique_ptr<Application> app;
    std::vector<std::string> commands_seen;
};

TEST_F(RouterTest, CommandsGoToTheHandlerUnchecked) {
    for (const char* label : {"main", "splashscreen", "PIP"})
        EXPECT_EQ(call(label, "get_token"), resolved("token-1"));
    // This has to come before the loop below, whose unknown names are recorded too.
    EXPECT_EQ(commands_seen,
              (std::vector<std::string>{"get_token@main", "get_token@splashscreen", "get_token@PIP"}));
    // Names are matched whole: a suffix as in "get_token2" does not count as get_token. The empty
    // name gives "Command  not found", with two spaces.
    for (const char* name : {"Login", "login ", "get_token2", ""})
        EXPECT_EQ(call("main", name), rejected(std::string("Command ") + name + " not found"));
}

TEST_F(RouterTest, ShellOperationsUnderThePermissionTable) {
    struct Case {
        const char* label;
        const char* cmd;
        json args;
        json reply;
    };
    // The rows separate three outcomes: an operation refused by the permission table, one that
    // does not exist, and one that is allowed but may still fail on its arguments. A missing key
    // and a value of the wrong type give different messages, and the number 1 is not accepted as a
    // boolean. Unlistening an id that was never registered still resolves with null.
    const Case cases[] = {
        {"main",
         "plugin:window|set_title",
         {{"value", "x"}},
         rejected("Command plugin:window|set_title not allowed by ACL")},
        {"PIP", "plugin:window|toggle_maximize", json::object(),
         rejected("Command plugin:window|toggle_maximize not allowed by ACL")},
        {"main",
         "plugin:opener|open_url",
         {{"url", "https://example.com"}},
         rejected("Command plugin:opener|open_url not found")},
        {"splashscreen", "plugin:path|join", json::object(), rejected("Command plugin:path|join not found")},
        {"main", "plugin:window|outer_size", json::object(), resolved({{"width", 900}, {"height", 600}})},
        {"PIP", "plugin:window|scale_factor", json::object(), resolved(1.0)},
        {"main", "plugin:window|is_maximized", json::object(), resolved(false)},
        {"splashscreen", "plugin:window|is_resizable", json::object(), resolved(false)},
        {"main", "plugin:app|version", json::object(), resolved("1.0.2")},
        {"main", "plugin:app|identifier", json::object(), resolved("com.vesk.app")},
        {"PIP",
         "plugin:window|set_size",
         {{"width", "wide"}, {"height", 10}},
         rejected("invalid args `width` for command `set_size`: expected a number")},
        {"PIP",
         "plugin:window|set_size",
         {{"width", 10}},
         rejected(
             "invalid args `height` for command `set_size`: command set_size missing required key height")},
        {"PIP",
         "plugin:window|set_size",
         {{"width", 0}, {"height", 10}},
         rejected("width and height must be positive")},
        {"PIP",
         "plugin:window|set_always_on_top",
         {{"value", 1}},
         rejected("invalid args `value` for command `set_always_on_top`: expected a boolean")},
        {"main",
         "plugin:event|emit",
         {{"payload", 1}},
         rejected("invalid args `event` for command `emit`: command emit missing required key event")},
        {"main", "plugin:event|unlisten", {{"event", "x"}, {"id", 3}}, resolved(nullptr)},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.label, c.cmd, c.args), c.reply) << c.label << " " << c.cmd;
    // Names with the "plugin:" prefix never fall through to the program's handler, not even the
    // refused and unknown ones.
    EXPECT_TRUE(commands_seen.empty());
}

TEST_F(RouterTest, WindowOperationsActOnTheCallingWindow) {
    // A fractional size reaches the backend in whole pixels: 640.4 is logged as 640 and read back
    // as 640.
    EXPECT_EQ(call("PIP", "plugin:window|set_size", {{"width", 640.4}, {"height", 360}}), resolved(nullptr));
    EXPECT_EQ(call("PIP", "plugin:window|set_position", {{"x", 20}, {"y", 30}}), resolved(nullptr));
    EXPECT_EQ(call("PIP", "plugin:window|set_always_on_top", {{"value", false}}), resolved(nullptr));
    EXPECT_EQ(call("PIP", "plugin:window|is_always_on_top"), resolved(false));
    EXPECT_EQ(call("PIP", "plugin:window|outer_size"), resolved({{"width", 640}, {"height", 360}}));
    // The log opens with the three windows created by SetUp. The two queries above leave no entry
    // in it.
    EXPECT_EQ(
        backend.log().calls,
        (std::vector<std::string>{"create main", "create splashscreen", "create PIP", "PIP.set_size 640x360",
                                  "PIP.set_position 20,30", "PIP.set_always_on_top false"}));
}

// The fake work area is 1920 by 1040, so a request for 5000 by 3000 is cut to that. Once PIP is
// 640 by 360, its largest position is x = 1920 - 640 = 1280 and y = 1040 - 360 = 680, and negative
// coordinates become 0. The last pair sits exactly on the limit and passes unchanged.
TEST_F(RouterTest, SizeAndPositionStayInsideTheWorkArea) {
    EXPECT_EQ(call("main", "plugin:window|set_size", {{"width", 5000}, {"height", 3000}}), resolved(nullptr));
    EXPECT_EQ(call("main", "plugin:window|outer_size"), resolved({{"width", 1920}, {"height", 1040}}));
    EXPECT_EQ(call("PIP", "plugin:window|set_size", {{"width", 640}, {"height", 360}}), resolved(nullptr));
    for (const auto& [asked, placed] :
         std::vector<std::pair<json, json>>{{{{"x", -20}, {"y", 30}}, {{"x", 0}, {"y", 30}}},
                                            {{{"x", 1800}, {"y", 1000}}, {{"x", 1280}, {"y", 680}}},
                                            {{{"x", 100}, {"y", -5000}}, {{"x", 100}, {"y", 0}}},
                                            {{{"x", 1280}, {"y", 680}}, {{"x", 1280}, {"y", 680}}}}) {
        EXPECT_EQ(call("PIP", "plugin:window|set_position", asked), resolved(nullptr));
        EXPECT_EQ(call("PIP", "plugin:window|outer_position"), resolved(placed)) << asked;
    }
}

// Toggling the fixed-size splashscreen answers success but changes nothing, so the state has to be
// read back to see the difference. On main the first toggle maximizes and the second restores.
TEST_F(RouterTest, ToggleMaximizeLeavesFixedSizeWindowsAlone) {
    EXPECT_EQ(call("splashscreen", "plugin:window|internal_toggle_maximize"), resolved(nullptr));
    EXPECT_EQ(call("splashscreen", "plugin:window|is_maximized"), resolved(false));
    EXPECT_EQ(call("main", "plugin:window|internal_toggle_maximize"), resolved(nullptr));
    EXPECT_EQ(call("main", "plugin:window|is_maximized"), resolved(true));
    EXPECT_EQ(call("main", "plugin:window|internal_toggle_maximize"), resolved(nullptr));
    EXPECT_EQ(call("main", "plugin:window|is_maximized"), resolved(false));
}

TEST_F(RouterTest, RemotePagesReachNothing) {
    auto remote = config::Origin::Remote;
    EXPECT_EQ(call("main", "plugin:window|show", json::object(), remote),
              rejected("Command plugin:window|show not allowed by ACL"));
    // The same command succeeds from a local page, so the refusal comes from the origin alone. It
    // happens before the handler is called, hence the empty commands_seen.
    EXPECT_EQ(call("main", "get_token", json::object(), remote),
              rejected("Command get_token not allowed by ACL"));
    EXPECT_TRUE(commands_seen.empty());
}

TEST_F(RouterTest, MalformedMessagesGetOneErrorReply) {
    // The message object and args add two levels to the arrays: 126 + 2 = 128 is accepted, while
    // 127 + 2 = 129 in too_deep is refused.
    std::string deep_ok = "{\"id\":1,\"cmd\":\"get_token\",\"args\":{\"a\":" + std::string(126, '[') +
                          std::string(126, ']') + "}}";
    std::string too_deep = "{\"id\":1,\"cmd\":\"get_token\",\"args\":{\"a\":" + std::string(127, '[') +
                           std::string(127, ']') + "}}";
    auto& main = window("main");
    main.send_from_page(deep_ok);
    ASSERT_EQ(main.replies.size(), 1u);
    EXPECT_EQ(json::parse(main.replies[0])["ok"], true);

    // These fail for different reasons: text that is not JSON, a top level that is not an object,
    // an id that is not a number, a missing cmd, args that are not an object, and too much
    // nesting. The string of brackets is valid JSON and is refused for not being an object.
    for (std::string text :
         {std::string("not json"), std::string("[]"), std::string("{\"id\":\"1\",\"cmd\":\"x\"}"),
          std::string("{\"id\":1}"), std::string("{\"id\":1,\"cmd\":\"x\",\"args\":[1]}"),
          std::string("\"[[[[\""), too_deep}) {
        main.replies.clear();
        main.send_from_page(text);
        ASSERT_EQ(main.replies.size(), 1u) << text;
        auto reply = json::parse(main.replies[0]);
        // The id is null even for texts that carry a usable one, such as {"id":1} without a cmd.
        EXPECT_EQ(reply["id"], nullptr) << text;
        EXPECT_EQ(reply["ok"], false) << text;
    }
}

// An explicit null for args must work like leaving the key out, instead of being refused like the
// array in the test above.
TEST_F(RouterTest, NullArgsCountAsNone) {
    auto& main = window("main");
    main.send_from_page(R"({"id":3,"cmd":"plugin:window|outer_size","args":null})");
    ASSERT_EQ(main.replies.size(), 1u);
    EXPECT_EQ(json::parse(main.replies[0])["value"], (json{{"width", 900}, {"height", 600}}));
}

TEST(BridgeMessage, DepthScanSkipsStrings) {
    // Only the outer object counts here, giving depth 1. The escaped quote in the second string
    // must not end it, or the brackets after it would be counted.
    EXPECT_FALSE(json_nests_deeper_than(R"({"a":"[[[[[[","b":"\"[[[["})", 2));
    EXPECT_TRUE(json_nests_deeper_than("[[[]]]", 2));
    // Closing brackets lower the depth again, so two groups side by side reach 2, not 4. A depth
    // equal to the limit is not deeper than it.
    EXPECT_FALSE(json_nests_deeper_than("[[]][[]]", 2));
}

}  // namespace
}  // namespace vesk::shell

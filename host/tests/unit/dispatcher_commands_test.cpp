// The command dispatcher: names, argument reading and its error texts, answers, and which
// commands run as tasks.
#include <gtest/gtest.h>

#include <deque>

#include "commands/window/window_commands.h"
#include "main/command_dispatcher.h"
#include "session_test_support.h"
#include "shell/task_runner.h"

namespace vesk {
namespace {

using nlohmann::json;
using shell::CommandRequest;
using shell::Outcome;
using testing_support::Answer;

// Holds tasks until the test calls run_all, then runs them on the test's own thread in the order
// they came. That lets a test look at the state between a dispatch and the work it queued, with no
// timing involved.
class QueuedTasks : public shell::TaskRunner {
public:
    void spawn(std::function<void()> task) override { m_tasks.push_back(std::move(task)); }
    void run_all() {
        // The task leaves the queue before it runs, so pending() does not count it, and a task
        // that it spawns in turn is picked up by this same loop.
        while (!m_tasks.empty()) {
            auto task = std::move(m_tasks.front());
            m_tasks.pop_front();
            task();
        }
    }
    std::size_t pending() const { return m_tasks.size(); }

private:
    std::deque<std::function<void()>> m_tasks;
};

// Stands in for the real windows. One flag decides the result of the four show and hide calls and
// is also the answer to is_pip_visible, so clearing it means both "missing" and "not visible".
class FakeWindows : public commands::WindowCommands {
public:
    bool windows_exist = true;
    // Takes effect only while windows_exist is false. NotFound is the default because the
    // dispatcher treats it differently from other codes.
    ErrorCode failure = ErrorCode::NotFound;
    std::vector<std::string> calls;

    Result<void> show_main_window() override { return act("show_main_window"); }
    Result<void> show_splash_window() override { return act("show_splash_window"); }
    Result<void> show_pip_window() override { return act("show_pip_window"); }
    Result<void> hide_pip_window() override { return act("hide_pip_window"); }
    bool is_pip_visible() override {
        calls.push_back("is_pip_visible");
        return windows_exist;
    }

private:
    Result<void> act(const char* name) {
        calls.push_back(name);
        if (windows_exist) return {};
        return make_error(failure, "window missing");
    }
};

// Gives each test a fresh session, store, window fake and two separate queues: m_tasks for long
// commands such as login, m_store_tasks for keyring work. Keeping them apart is what lets a test
// tell which of the two a command was sent to.
class Dispatcher : public testing::Test {
protected:
    // The answer is shared with the responder, so a test can keep a Sent and watch its count
    // change when a queue is run later.
    struct Sent {
        bool handled;
        std::shared_ptr<Answer> answer;
        int answers_on_return;  // before the request, and an untaken responder, is dropped
    };

    // `args` nullopt stands for a raw-bytes payload. The store's worker runs what was queued on it.
    Sent send(const std::string& name, std::optional<json> args = json::object()) {
        // Runs the store queue but leaves m_tasks alone: storage commands are answered when this
        // returns, while login and bootstrap_auth still wait for the test to run m_tasks.
        auto sent = send_unrun(name, std::move(args));
        m_store_tasks.run_all();
        // A handled command may be answered by the store work just run, so its count is read
        // again. An unhandled one keeps the count taken during dispatch, which dropping its
        // responder cannot have changed.
        if (sent.handled) sent.answers_on_return = sent.answer->count;
        return sent;
    }
    // Dispatches and runs neither queue, for tests that look at what has happened before the store
    // worker gets its turn.
    Sent send_unrun(const std::string& name, std::optional<json> args = json::object()) {
        auto answer = std::make_shared<Answer>();
        CommandRequest request{name, std::move(args), "main", testing_support::recording_responder(answer)};
        const bool handled = dispatch_command(request, m_services);
        // The count is copied here while the request is still alive; the request goes out of scope
        // only after the result is built.
        return {handled, answer, answer->count};
    }

    testing_support::TestSession m_session = testing_support::make_session("http://127.0.0.1:9/api/v1");
    QueuedTasks m_tasks;
    QueuedTasks m_store_tasks;
    FakeWindows m_windows;
    int m_mic_starts = 0;
    // Must stay the last member: members are initialized in the order they are declared, and this
    // one is built from the session, both queues and the window fake.
    CommandServices m_services{*m_session.context, m_tasks, m_store_tasks, m_windows,
                               [this] { ++m_mic_starts; }};
};

// One request and its expected answer. Where handled is false no answer may come at all, so
// outcome and value are only placeholders in those rows.
struct Case {
    const char* label;
    const char* name;
    std::optional<const char*> args;  // JSON text; nullopt: a bytes payload
    bool handled;
    Outcome outcome;
    json value;
};

// The smallest tabs state the tests save: the three lists are present and empty, and active_path
// is left out.
const char* kState = R"({"open_tabs":[],"closed_history":[],"groups":[]})";

std::string arg_error(const std::string& key, const std::string& command, const std::string& cause) {
    return "invalid args `" + key + "` for command `" + command + "`: " + cause;
}
// The command and the key each appear twice in the full text. For state and save_tabs_state, the
// part after the colon reads "command save_tabs_state missing required key state".
std::string missing(const std::string& key, const std::string& command) {
    return arg_error(key, command, "command " + command + " missing required key " + key);
}

// Names must match exactly: another case or a stray blank leaves the request unhandled. An absent
// key and a null one are different errors, except that save_ui_pref takes null as a value and
// rejects only its absence. A payload that is an array has no keys, so it reads as missing. Checks
// reach into nested data: the -1 in a closed_history entry is refused as not a u64, while a user
// may also come as an array, its fields taken by position.
const Case kCases[] = {
    {"wrong_case", "Login", "{}", false, Outcome::Rejected, nullptr},
    {"trailing_blank", "login ", "{}", false, Outcome::Rejected, nullptr},
    {"leading_blank", " get_token", "{}", false, Outcome::Rejected, nullptr},
    {"empty_name", "", "{}", false, Outcome::Rejected, nullptr},
    {"shell_operation", "plugin:window|close", "{}", false, Outcome::Rejected, nullptr},
    {"set_token_missing", "set_token", "{}", true, Outcome::Rejected, missing("tokenValue", "set_token")},
    {"set_token_null", "set_token", R"({"tokenValue":null})", true, Outcome::Rejected,
     arg_error("tokenValue", "set_token", "invalid type: null, expected a string")},
    {"set_token_array_payload", "set_token", "[]", true, Outcome::Rejected,
     missing("tokenValue", "set_token")},
    {"set_token_bytes", "set_token", std::nullopt, true, Outcome::Rejected,
     arg_error(
         "tokenValue", "set_token",
         "command set_token expected a value for key tokenValue but the IPC call used a bytes payload")},
    {"set_token", "set_token", R"({"tokenValue":"t"})", true, Outcome::Resolved, true},
    {"tabs_without_state", "save_tabs_state", R"({"companyId":"1"})", true, Outcome::Rejected,
     missing("state", "save_tabs_state")},
    {"tabs_without_company", "save_tabs_state", R"({"state":5})", true, Outcome::Rejected,
     missing("companyId", "save_tabs_state")},
    {"tabs_negative_closed_at", "save_tabs_state",
     R"({"companyId":"1","state":{"open_tabs":[],"closed_history":[["/","t",-1]],"groups":[]}})", true,
     Outcome::Rejected,
     arg_error("state", "save_tabs_state", "invalid value: negative integer, expected u64")},
    {"tabs_saved", "save_tabs_state",
     R"({"companyId":"1","state":{"open_tabs":[],"closed_history":[],"groups":[]}})", true, Outcome::Resolved,
     true},
    {"pref_value_null", "save_ui_pref", R"({"companyId":"c","key":"k","value":null})", true,
     Outcome::Resolved, true},
    {"pref_value_absent", "save_ui_pref", R"({"companyId":"c","key":"k"})", true, Outcome::Rejected,
     missing("value", "save_ui_pref")},
    {"pref_key_null", "save_ui_pref", R"({"companyId":"c","key":null,"value":1})", true, Outcome::Rejected,
     arg_error("key", "save_ui_pref", "invalid type: null, expected a string")},
    {"company_id_number", "save_current_company_id", R"({"id":5})", true, Outcome::Rejected,
     arg_error("id", "save_current_company_id", "invalid type: integer, expected a string")},
    {"company_id_empty", "save_current_company_id", R"({"id":""})", true, Outcome::Resolved, true},
    {"extra_keys_ignored", "get_user", R"({"companyId":"x"})", true, Outcome::Resolved, nullptr},
    {"user_id_number", "save_user", R"({"user":{"id":1,"email":"e","username":"u"}})", true,
     Outcome::Rejected, arg_error("user", "save_user", "invalid type: integer, expected a string")},
    {"user_array_form", "save_user", R"({"user":["1","e","u"]})", true, Outcome::Resolved, true},
    {"companies_null", "save_companies", R"({"companies":null})", true, Outcome::Rejected,
     arg_error("companies", "save_companies", "invalid type: null, expected a sequence")},
    {"access_without_permissions", "save_user_access", R"({"access":[{"company_id":"c","role":"r"}]})", true,
     Outcome::Rejected, arg_error("access", "save_user_access", "missing field `permissions`")},
    {"creds_without_password", "save_login_creds", R"({"email":"a"})", true, Outcome::Rejected,
     missing("password", "save_login_creds")},
    {"prefs_empty", "get_ui_prefs", R"({"companyId":"c"})", true, Outcome::Resolved, json::object()},
    {"tabs_empty_company", "load_tabs_state", R"({"companyId":""})", true, Outcome::Resolved, nullptr},
    {"delete_token", "delete_token", "{}", true, Outcome::Resolved, nullptr},
    {"no_saved_login", "get_login_creds", "{}", true, Outcome::Resolved, nullptr},
    {"pip_visible", "is_pip_visible", "{}", true, Outcome::Resolved, true},
    {"show_main", "show_main_window", R"({"ignored":1})", true, Outcome::Resolved, nullptr},
    {"mic", "start_mic_command", "{}", true, Outcome::Resolved, nullptr},
};

// Adds the row to the Dispatcher fixture, so every row starts with its own empty store and nothing
// saved by one row can reach the next.
class DispatcherCases : public Dispatcher, public testing::WithParamInterface<Case> {};

TEST_P(DispatcherCases, AnswerAsTheContractSays) {
    const Case& c = GetParam();
    std::optional<json> args;
    // Without JSON text args stays nullopt, which send passes on as a bytes payload. An empty
    // object would test a missing key instead.
    if (c.args) args = json::parse(*c.args);
    auto sent = send(c.name, args);
    EXPECT_EQ(sent.handled, c.handled);
    if (!c.handled) {
        // Not handled has to mean not answered either: the caller still owns the reply, and an
        // answer given here would come on top of it.
        EXPECT_EQ(sent.answers_on_return, 0);
        return;
    }
    // Stops the row if there is no answer to compare. Only the store queue has run by now, so a
    // row for login or bootstrap_auth would fail here; those two are tested separately below.
    ASSERT_EQ(sent.answer->count, 1);
    EXPECT_EQ(sent.answer->outcome, c.outcome);
    EXPECT_EQ(sent.answer->value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Commands, DispatcherCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest builds the test name from the label, so labels must be
                             // unique and use only letters, digits and underscores.
                             return std::string(info.param.label);
                         });

// Sends each command with arguments it accepts and counts the answers. What they say is left to
// the other tests, since login and bootstrap_auth have no server to reach here. A new command
// belongs in the list, and its keys in args.
TEST_F(Dispatcher, EveryOneOfTheCommandsIsAnsweredOnce) {
    const char* names[] = {"login",
                           "bootstrap_auth",
                           "get_token",
                           "set_token",
                           "delete_token",
                           "save_user",
                           "get_user",
                           "save_companies",
                           "get_companies",
                           "save_current_company_id",
                           "get_current_company_id",
                           "save_user_access",
                           "get_user_access",
                           "save_tabs_state",
                           "load_tabs_state",
                           "delete_tabs_state",
                           "save_ui_pref",
                           "get_ui_prefs",
                           "delete_ui_prefs",
                           "save_login_creds",
                           "get_login_creds",
                           "show_main_window",
                           "show_splash_window",
                           "show_pip_window",
                           "hide_pip_window",
                           "is_pip_visible",
                           "start_mic_command"};
    // One object serves all commands, because a command ignores the keys it does not read. Keys
    // such as companyId and email are shared by several.
    json args = {{"tokenValue", "t"},
                 {"user", {{"id", "1"}, {"email", "e"}, {"username", "u"}}},
                 {"companies", json::array()},
                 {"id", "1"},
                 {"access", json::array()},
                 {"companyId", "c"},
                 {"state", json::parse(kState)},
                 {"key", "k"},
                 {"value", 1},
                 {"email", "e"},
                 {"password", "p"}};
    std::vector<std::shared_ptr<Answer>> answers;
    for (const char* name : names) {
        auto sent = send(name, args);
        EXPECT_TRUE(sent.handled) << name;
        answers.push_back(sent.answer);
    }
    // login and bootstrap_auth are the two still waiting; everything else was answered by dispatch
    // or by the store queue that send runs. A command moved to or from m_tasks changes this
    // number.
    EXPECT_EQ(m_tasks.pending(), 2u);
    m_tasks.run_all();
    // Counted only after both queues are empty, so a second answer from late work shows up as 2.
    // Each name added one answer, so index i fits both lists.
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i]->count, 1) << names[i];
}

TEST_F(Dispatcher, WindowCommandsRejectWithNullOnlyForAMissingWindow) {
    m_windows.windows_exist = false;
    for (const char* name :
         {"show_main_window", "show_splash_window", "show_pip_window", "hide_pip_window"}) {
        auto sent = send(name);
        EXPECT_EQ(sent.answer->outcome, Outcome::Rejected) << name;
        EXPECT_EQ(sent.answer->value, nullptr) << name;
    }
    // For this command a missing window is an ordinary answer, false, and not an error.
    EXPECT_EQ(send("is_pip_visible").answer->value, false);

    // The calls still fail, but with a code other than NotFound. The page then gets null as a
    // resolved answer, the same as after a success.
    m_windows.failure = ErrorCode::Failed;
    auto other = send("show_pip_window");
    EXPECT_EQ(other.answer->outcome, Outcome::Resolved);
    EXPECT_EQ(other.answer->value, nullptr);
}

TEST_F(Dispatcher, StartMicStartsOnceAndAnswersAtOnce) {
    auto sent = send("start_mic_command", json{{"anything", 1}});
    // send does not run m_tasks, so a start counted here did not have to wait for a task.
    EXPECT_EQ(m_mic_starts, 1);
    EXPECT_EQ(sent.answer->count, 1);
}

// login reads its arguments inside its task. Dispatch therefore reports even a bad request as
// handled, and the rejection appears only once m_tasks runs.
TEST_F(Dispatcher, LoginWithoutPasswordIsRejectedInItsTaskWithoutNetwork) {
    auto sent = send("login", json{{"email", "a@b.dz"}});
    EXPECT_TRUE(sent.handled);
    EXPECT_EQ(sent.answer->count, 0);
    m_tasks.run_all();
    EXPECT_EQ(sent.answer->outcome, Outcome::Rejected);
    EXPECT_EQ(sent.answer->value, missing("password", "login"));
    // No client was made, so the missing password was found before anything could go out.
    EXPECT_EQ(*m_session.clients_made, 0);
}

// Both arguments are wrong, and only the first one read is reported. Reading the password first
// would give its null error instead.
TEST_F(Dispatcher, LoginReadsEmailFirst) {
    auto sent = send("login", json{{"email", 5}, {"password", nullptr}});
    m_tasks.run_all();
    EXPECT_EQ(sent.answer->value, arg_error("email", "login", "invalid type: integer, expected a string"));
}

TEST_F(Dispatcher, TaskAnswerMayComeAfterALaterSyncAnswer) {
    m_session.store->put("auth_token", "tok");
    // The restore stays in m_tasks while the later get_token is answered through the store queue.
    // Pages must match answers to requests and not rely on their order.
    auto restore = send("bootstrap_auth");
    auto token = send("get_token");
    EXPECT_EQ(token.answer->count, 1);
    EXPECT_EQ(token.answer->value, "tok");
    EXPECT_EQ(restore.answer->count, 0);
    m_tasks.run_all();
    EXPECT_EQ(restore.answer->count, 1);
    // Its server does not listen: the check is refused with the sign-in's code for it, no address in it.
    EXPECT_EQ(restore.answer->outcome, Outcome::Rejected);
    EXPECT_EQ(restore.answer->value,
              (json{{"code", "connection_failed"}, {"message", "the server could not be reached"}}));
}

TEST_F(Dispatcher, ArgumentErrorsNeverQuoteValues) {
    const std::string secret = "S3CR3T-pa55";
    // The secret sits once in a valid field beside the bad one, and once inside the bad value
    // itself. The error may name the key and the type found, but must not echo either.
    const json payloads[] = {
        {{"email", secret}, {"password", 7}},
        {{"email", secret}, {"password", json::array({secret})}},
    };
    for (const auto& payload : payloads) {
        auto sent = send("save_login_creds", payload);
        ASSERT_EQ(sent.answer->outcome, Outcome::Rejected);
        // Argument errors are plain strings, unlike keyring errors, which are objects with a code
        // and a message. Reading one as a string would throw if that changed.
        EXPECT_EQ(sent.answer->value.get<std::string>().find(secret), std::string::npos);
    }
    // The same rule inside a nested object: email has the wrong type, while its neighbours id and
    // username hold the secret.
    auto user = send("save_user", json{{"user", {{"id", secret}, {"email", 1}, {"username", secret}}}});
    ASSERT_EQ(user.answer->outcome, Outcome::Rejected);
    EXPECT_EQ(user.answer->value.get<std::string>().find(secret), std::string::npos);
}

TEST_F(Dispatcher, StorageCommandsAnswerFromTheStoreWorkerWindowCommandsAtOnce) {
    m_session.store->put("auth_token", "tok");
    const char* storage[] = {"get_token", "get_user", "save_ui_pref", "save_tabs_state", "delete_ui_prefs"};
    json args = {{"companyId", "c"}, {"key", "k"}, {"value", 1}, {"state", json::parse(kState)}};
    std::vector<std::shared_ptr<Answer>> answers;
    for (const char* name : storage) answers.push_back(send_unrun(name, args).answer);
    // Nothing is answered during dispatch: the keyring may block on a prompt, and that wait
    // belongs to the store's worker.
    for (auto& answer : answers) EXPECT_EQ(answer->count, 0);
    // Window commands are answered although five storage commands are still queued, so a waiting
    // keyring does not hold up the windows.
    EXPECT_EQ(send_unrun("is_pip_visible").answer->count, 1);
    EXPECT_EQ(send_unrun("show_main_window").answer->count, 1);

    // Exactly one queued task for each storage command, and none from the two window commands. It
    // is an ASSERT because the answers read below depend on it.
    ASSERT_EQ(m_store_tasks.pending(), std::size(storage));
    m_store_tasks.run_all();
    for (auto& answer : answers) EXPECT_EQ(answer->count, 1);
    // The indexes follow the storage list: 0 is get_token and 2 is save_ui_pref. Reordering that
    // list means changing them.
    EXPECT_EQ(answers[0]->value, "tok");
    EXPECT_EQ(answers[2]->value, true);
}

TEST_F(Dispatcher, KeyringFailuresAreRejectedRefusalsAnswerFalse) {
    const json keyring_failed = {{"code", "keyring_write_failed"},
                                 {"message", "Could not save to the keyring"}};
    // No key is given, so the failure applies whichever entry a command writes; the five below
    // save different ones.
    m_session.store->fail(store::MemoryStore::Op::Write);
    for (const auto& [name, args] : std::vector<std::pair<const char*, json>>{
             {"save_ui_pref", {{"companyId", "c"}, {"key", "k"}, {"value", 1}}},
             {"save_tabs_state", {{"companyId", "c"}, {"state", json::parse(kState)}}},
             {"set_token", {{"tokenValue", "t"}}},
             {"save_login_creds", {{"email", "e"}, {"password", "p"}}},
             {"save_current_company_id", {{"id", "c"}}}}) {
        auto sent = send(name, args);
        EXPECT_EQ(sent.answer->outcome, Outcome::Rejected) << name;
        EXPECT_EQ(sent.answer->value, keyring_failed) << name;
    }
    // With a read failure set, save_ui_pref still answers with the write code: the page asked for
    // a save, and that is what it is told about.
    m_session.store->fail(store::MemoryStore::Op::Read);
    EXPECT_EQ(send("save_ui_pref", json{{"companyId", "c"}, {"key", "k"}, {"value", 1}}).answer->value,
              keyring_failed);

    // Cleared so that the answers below come from the checks on the value and the company, not
    // from a failing store. A refusal of this kind is a resolved false, which the page can tell
    // from a keyring error. The token is one byte over the limit, the smallest size that must be
    // refused.
    m_session.store->clear_failures();
    auto too_large = send("set_token", json{{"tokenValue", std::string(store::kMaxValueBytes + 1, 't')}});
    EXPECT_EQ(too_large.answer->outcome, Outcome::Resolved);
    EXPECT_EQ(too_large.answer->value, false);
    auto no_company = send("save_tabs_state", json{{"companyId", ""}, {"state", json::parse(kState)}});
    EXPECT_EQ(no_company.answer->value, false);
}

// After a refused unlock the page's writes live in memory: each says so with its own code, and
// the reads answer them.
TEST_F(Dispatcher, WritesKeptInMemoryAreRejectedWithTheirOwnCode) {
    const json kept = {{"code", "keyring_kept_in_memory"},
                       {"message", "Kept until the program closes: the keyring stays locked"}};
    // The callback stands for the unlock prompt, and false means it was dismissed.
    m_session.store->lock([] { return false; });
    for (const auto& [name, args] : std::vector<std::pair<const char*, json>>{
             {"save_ui_pref", {{"companyId", "c"}, {"key", "k"}, {"value", 1}}},
             {"save_tabs_state", {{"companyId", "c"}, {"state", json::parse(kState)}}},
             {"save_current_company_id", {{"id", "c"}}}}) {
        auto sent = send(name, args);
        EXPECT_EQ(sent.answer->outcome, Outcome::Rejected) << name;
        EXPECT_EQ(sent.answer->value, kept) << name;
    }
    EXPECT_EQ(send("get_ui_prefs", json{{"companyId", "c"}}).answer->value, (json{{"k", 1}}));
    // active_path comes back as null although the saved state had none: the reply is built from
    // the parsed state, not from the text the page sent.
    EXPECT_EQ(send("load_tabs_state", json{{"companyId", "c"}}).answer->value,
              json::parse(R"({"open_tabs":[],"closed_history":[],"active_path":null,"groups":[]})"));
    // Three writes and two reads ask only once. After the first refusal the later commands go to
    // memory without a new prompt.
    EXPECT_EQ(m_session.store->prompts(), 1);
}

// Noted at once, before the store's queue reaches the sign-out: a run that ends while earlier store
// work waits on the keyring still leaves the sign-out for the next start.
TEST_F(Dispatcher, SignOutIsNotedBeforeTheKeyringIsAsked) {
    m_session.store->put("auth_token", "tok");
    // Left unrun on purpose: the next two checks need the moment when the sign-out is dispatched
    // but its store work has not started, with the note written and the token still in place.
    auto sign_out = send_unrun("delete_token");
    EXPECT_TRUE(m_session.context->sign_out_note().pending());
    EXPECT_EQ(m_session.store->get("auth_token"), "tok");
    m_store_tasks.run_all();
    EXPECT_EQ(sign_out.answer->outcome, Outcome::Resolved);
    // The note has to go together with the token. Left behind, it would make the next start treat
    // a finished sign-out as an open one.
    EXPECT_FALSE(m_session.context->sign_out_note().pending());
    EXPECT_FALSE(m_session.store->get("auth_token"));
}

TEST_F(Dispatcher, SignOutTheKeyringRefusesEndsTheSessionAtOnceAndSaysSo) {
    m_session.store->put("auth_token", "tok");
    m_session.store->fail(store::MemoryStore::Op::Remove, "auth_token");
    auto sign_out = send_unrun("delete_token");
    // Queued behind the sign-out, so it runs after the removal has failed. It must answer null
    // even though the store still holds the token, as the check on the entry below shows.
    auto token = send_unrun("get_token");
    m_store_tasks.run_all();
    EXPECT_EQ(sign_out.answer->outcome, Outcome::Rejected);
    EXPECT_EQ(sign_out.answer->value["code"], "keyring_sign_out_failed");
    EXPECT_EQ(token.answer->value, nullptr);
    EXPECT_EQ(m_session.store->get("auth_token"), "tok");

    // A restore in the same run must not bring the session back from the token that stayed: it
    // answers null and makes no client, so the token is not sent.
    auto restore = send("bootstrap_auth");
    m_tasks.run_all();
    EXPECT_EQ(restore.answer->value, nullptr);
    EXPECT_EQ(*m_session.clients_made, 0);
}

}  // namespace
}  // namespace vesk

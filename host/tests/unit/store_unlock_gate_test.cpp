// A locked keyring asks to be unlocked once for one thing the user does: the commands a start,
// a tab click or a sign-in make share one prompt, a refusal holds for the background work of the
// rest of the run, and what that work writes then lives in memory.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "commands/auth/session_commands.h"
#include "commands/tabs/workspace_commands.h"
#include "records/record_io.h"
#include "session_test_support.h"
#include "store/unlock_gate_store.h"

namespace vesk {
namespace {

using nlohmann::json;
using testing_support::json_reply;
using testing_support::LoopbackServer;
using testing_support::make_session;
using testing_support::TestSession;

records::TabsState tabs_at(const std::string& path) {
    records::TabsState state;
    state.open_tabs = {{"t1", path, false, std::nullopt, std::nullopt, false}};
    state.active_path = path;
    return state;
}

// What the page asks for when the user picks another tab.
void click_tab(auth::SessionContext& session, const std::string& path) {
    (void)commands::save_ui_pref(session.store(), "A", "last_route", path);
    (void)commands::save_tabs_state(session.store(), "A", tabs_at(path));
}

// What the pages ask for as the program starts.
void start(auth::SessionContext& session) {
    (void)commands::bootstrap_auth(session);
    (void)commands::get_token(session);
    (void)commands::get_user(session);
    (void)commands::get_current_company_id(session);
    (void)commands::get_login_creds(session);
    (void)commands::load_tabs_state(session.store(), "A");
    (void)commands::get_ui_prefs(session.store(), "A");
}

const std::map<std::string, std::string> kStored = {{"auth_token", "tok"},
                                                    {"ui_prefs::A", R"({"zoom":2})"},
                                                    {"tabs_state::A", records::write_text(tabs_at("/ais"))}};

struct GateCase {
    const char* label;
    bool accept;  // the user's answer to every prompt
    std::function<void(auth::SessionContext&)> steps;
    int prompts;
    // The entries the keyring then holds, and what the commands then read.
    std::map<std::string, std::string> stored;
    json prefs;
    json tabs;
};

const GateCase kGateCases[] = {
    {"one_tab_click_refused", false, [](auth::SessionContext& s) { click_tab(s, "/stock"); }, 1, kStored,
     json{{"last_route", "/stock"}}, records::write_value(tabs_at("/stock"))},
    {"one_tab_click_accepted",
     true,
     [](auth::SessionContext& s) { click_tab(s, "/stock"); },
     1,
     {{"auth_token", "tok"},
      {"ui_prefs::A", R"({"last_route":"/stock","zoom":2})"},
      {"tabs_state::A", records::write_text(tabs_at("/stock"))}},
     json{{"last_route", "/stock"}, {"zoom", 2}},
     records::write_value(tabs_at("/stock"))},
    {"start_refused", false, start, 1, kStored, nullptr, nullptr},
    {"start_then_clicks_refused", false,
     [](auth::SessionContext& s) {
         start(s);
         for (const char* path : {"/stock", "/ais/journal", "/dms"}) click_tab(s, path);
     },
     1, kStored, json{{"last_route", "/dms"}}, records::write_value(tabs_at("/dms"))},
    {"clicks_after_an_accepted_unlock",
     true,
     [](auth::SessionContext& s) {
         click_tab(s, "/stock");
         click_tab(s, "/dms");
     },
     1,
     {{"auth_token", "tok"},
      {"ui_prefs::A", R"({"last_route":"/dms","zoom":2})"},
      {"tabs_state::A", records::write_text(tabs_at("/dms"))}},
     json{{"last_route", "/dms"}, {"zoom", 2}},
     records::write_value(tabs_at("/dms"))},
    // The prefs object could not be read: the kept one starts empty and never reaches the keyring.
    {"removals_after_refusal_stay_in_memory", false,
     [](auth::SessionContext& s) {
         click_tab(s, "/stock");
         EXPECT_FALSE(commands::delete_tabs_state(s.store(), "A"));
         EXPECT_FALSE(commands::delete_ui_prefs(s.store(), "A"));
     },
     1, kStored, json::object(), nullptr},
};

class UnlockGate : public testing::TestWithParam<GateCase> {};

TEST_P(UnlockGate, AsksOnceAndKeepsWhatTheKeyringRefused) {
    const GateCase& c = GetParam();
    TestSession session = make_session("http://127.0.0.1:9/api/v1");
    for (const auto& [key, value] : kStored) session.store->put(key, value);
    session.store->lock([&] { return c.accept; });

    c.steps(*session.context);

    EXPECT_EQ(session.store->prompts(), c.prompts);
    EXPECT_EQ(session.store->entries(), c.stored);
    if (c.prefs.is_null()) return;
    EXPECT_EQ(commands::get_ui_prefs(session.context->store(), "A"), c.prefs);
    EXPECT_EQ(commands::load_tabs_state(session.context->store(), "A"), c.tabs);
    EXPECT_EQ(session.store->prompts(), c.prompts);
}

INSTANTIATE_TEST_SUITE_P(Keyring, UnlockGate, testing::ValuesIn(kGateCases),
                         [](const testing::TestParamInfo<GateCase>& info) {
                             return std::string(info.param.label);
                         });

// Counts the calls that met the lock, so a prompt can wait until every writer has met it.
class LockMeter : public store::CredentialStore {
public:
    explicit LockMeter(store::MemoryStore& keyring) : m_keyring(keyring) {}

    void wait_for_locked(int calls) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_locked >= calls; });
    }

protected:
    Result<std::string> read_impl(const std::string& key) override { return count(m_keyring.read(key)); }
    Result<void> write_impl(const std::string& key, const std::string& value) override {
        return count(m_keyring.write(key, value));
    }
    Result<void> remove_impl(const std::string& key) override { return count(m_keyring.remove(key)); }
    Result<void> unlock_impl() override { return m_keyring.unlock(); }

private:
    template <typename T>
    Result<T> count(Result<T> result) {
        if (!result && result.error().code == ErrorCode::Locked) {
            std::lock_guard lock(m_mutex);
            ++m_locked;
            m_changed.notify_all();
        }
        return result;
    }

    store::MemoryStore& m_keyring;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_locked = 0;
};

TEST(UnlockGateThreads, ConcurrentWritesShareTheOnePrompt) {
    constexpr int kWriters = 6;
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        store::MemoryStore keyring;
        auto owned = std::make_unique<LockMeter>(keyring);
        LockMeter& meter = *owned;
        store::UnlockGateStore gate(std::move(owned));
        // The prompt stays up until every writer has met the lock.
        keyring.lock([&] {
            meter.wait_for_locked(kWriters);
            return accept;
        });

        std::vector<std::thread> writers;
        for (int i = 0; i < kWriters; ++i) {
            writers.emplace_back([&gate, i] {
                auto written = gate.write("tabs_state::" + std::to_string(i), "w");
                (void)written;
            });
        }
        for (auto& writer : writers) writer.join();

        EXPECT_EQ(keyring.prompts(), 1);
        EXPECT_EQ(keyring.entries().size(), accept ? std::size_t{kWriters} : 0u);
        for (int i = 0; i < kWriters; ++i) EXPECT_EQ(*gate.read("tabs_state::" + std::to_string(i)), "w");
    }
}

const std::string kLoginAnswer = R"({"token":"new","user":{"id":"u1","email":"a@b.dz","username":"amel"}})";

// A refused start, then the user signs in: the sign-in asks once more. Accepted, the session is
// stored; refused, it lives in memory for the run: the user works, the keyring keeps what it held,
// and background work asks nothing more.
TEST(UnlockGateSignIn, ASignInAsksOnceMoreAfterARefusal) {
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        LoopbackServer server;
        server.on("POST", "/api/auth/login", [](const auto&) { return json_reply(kLoginAnswer); });
        TestSession session = make_session(server.api_base());
        session.store->put("auth_token", "old");
        session.store->put("ui_prefs::A", R"({"zoom":2})");
        bool answer = false;
        session.store->lock([&] { return answer; });
        start(*session.context);
        click_tab(*session.context, "/ais");
        ASSERT_EQ(session.store->prompts(), 1);

        answer = accept;
        auto signed_in = commands::login(*session.context, "a@b.dz", "pw");
        EXPECT_EQ(session.store->prompts(), 2);
        ASSERT_TRUE(signed_in.ok()) << signed_in.error().message;
        EXPECT_EQ(signed_in->remembered, accept);
        EXPECT_EQ(commands::login_reply(*signed_in)["remembered"], accept);
        EXPECT_EQ(session.store->get("auth_token"), accept ? "new" : "old");
        EXPECT_EQ(session.store->get("auth_user").has_value(), accept);
        EXPECT_EQ(commands::get_token(*session.context), "new");
        EXPECT_EQ(commands::get_user(*session.context)["username"], "amel");
        EXPECT_EQ(commands::get_user_access(*session.context), json::array());
        // Once the keyring is open the page's writes reach it; while it stays locked they stay in memory.
        click_tab(*session.context, "/stock");
        auto company = commands::save_current_company_id(*session.context, "c1");
        EXPECT_EQ(company.ok(), accept);
        if (!accept) EXPECT_EQ(company.error().code, ErrorCode::KeptInMemory);
        EXPECT_EQ(commands::get_current_company_id(*session.context), "c1");
        EXPECT_EQ(session.store->get("current_company_id"),
                  accept ? std::optional<std::string>("c1") : std::nullopt);
        // The preferences kept while locked stand on an object the run never saw: they stay in memory.
        EXPECT_EQ(session.store->get("ui_prefs::A"), R"({"zoom":2})");
        EXPECT_EQ(commands::get_ui_prefs(session.context->store(), "A"), (json{{"last_route", "/stock"}}));
        EXPECT_EQ(session.store->prompts(), 2);
    }
}

// A session held in memory, then signed out with the keyring still locked: the sign-out asks once,
// nothing of the session is left for the run, the token the keyring kept is removed at the next
// start, and a new sign-in asks anew. A note left by an earlier sign-out outlives the sign-in
// held in memory, since the token it speaks of is still in the keyring.
TEST(UnlockGateSignIn, ASignInHeldInMemoryLeavesNothingAfterItsSignOut) {
    for (const bool noted : {false, true}) {
        SCOPED_TRACE(noted ? "after a sign-out the keyring kept" : "first sign-in");
        LoopbackServer server;
        server.on("POST", "/api/auth/login", [](const auto&) { return json_reply(kLoginAnswer); });
        server.on("GET", "/api/v1/auth/me", [](const auto&) { return json_reply(kLoginAnswer); });
        TestSession session = make_session(server.api_base());
        session.store->put("auth_token", "old");
        if (noted) ASSERT_TRUE(session.context->sign_out_note().write());
        session.store->lock([] { return false; });
        start(*session.context);

        auto signed_in = commands::login(*session.context, "a@b.dz", "pw");
        ASSERT_TRUE(signed_in.ok()) << signed_in.error().message;
        EXPECT_FALSE(signed_in->remembered);
        EXPECT_EQ(commands::get_token(*session.context), "new");
        EXPECT_EQ(session.context->sign_out_note().pending(), noted);
        // The login window's check on a company switch finds the session held in memory.
        EXPECT_EQ(commands::bootstrap_auth(*session.context).value()["user"]["username"], "amel");
        EXPECT_EQ(commands::get_token(*session.context), "new");
        ASSERT_EQ(commands::save_current_company_id(*session.context, "c1").error().code,
                  ErrorCode::KeptInMemory);
        const int asked = session.store->prompts();

        session.context->mark_signed_out();
        auto signed_out = commands::delete_token(*session.context);
        EXPECT_FALSE(signed_out.ok());
        EXPECT_EQ(session.store->prompts(), asked + 1);
        EXPECT_TRUE(session.context->sign_out_note().pending());
        for (auto read : {commands::get_token, commands::get_user, commands::get_companies,
                          commands::get_user_access, commands::get_current_company_id})
            EXPECT_EQ(read(*session.context), nullptr);
        EXPECT_EQ(commands::bootstrap_auth(*session.context).value(), nullptr);
        EXPECT_EQ(session.store->entries(), (std::map<std::string, std::string>{{"auth_token", "old"}}));

        EXPECT_TRUE(commands::login(*session.context, "a@b.dz", "pw").ok());
        EXPECT_EQ(session.store->prompts(), asked + 2);
        EXPECT_EQ(commands::get_token(*session.context), "new");
    }
}

// Signing out after a refusal asks once, for the token; refused, the token stays for the next
// start to remove, and what the session kept in memory is gone for this run.
TEST(UnlockGateSignOut, ASignOutAsksOnceAndForgetsWhatWasKept) {
    TestSession session = make_session("http://127.0.0.1:9/api/v1");
    session.store->put("auth_token", "tok");
    session.store->lock([] { return false; });
    start(*session.context);
    ASSERT_EQ(commands::save_current_company_id(*session.context, "c1").error().code,
              ErrorCode::KeptInMemory);

    session.context->mark_signed_out();
    auto signed_out = commands::delete_token(*session.context);
    ASSERT_FALSE(signed_out.ok());
    EXPECT_EQ(signed_out.error().code, ErrorCode::Locked);
    EXPECT_EQ(session.store->prompts(), 2);
    EXPECT_TRUE(session.context->sign_out_note().pending());
    EXPECT_EQ(commands::get_current_company_id(*session.context), nullptr);
    EXPECT_EQ(session.store->get("auth_token"), "tok");
    EXPECT_EQ(session.store->prompts(), 2);
}

}  // namespace
}  // namespace vesk

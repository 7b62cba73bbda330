// Sign-out when the keyring will not remove the token: the session ends now, the reply says so,
// and the next start removes the token before it restores anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "../support/loop_client.h"
#include "commands/auth/session_commands.h"
#include "session_test_support.h"

namespace vesk {
namespace {

using testing_support::json_reply;
using testing_support::LoopbackServer;

// Entries that outlive one program run: every run's store reads and writes the same memory.
class SharedStore : public store::CredentialStore {
public:
    explicit SharedStore(store::MemoryStore& entries) : m_entries(entries) {}

protected:
    Result<std::string> read_impl(const std::string& key) override { return m_entries.read(key); }
    Result<void> write_impl(const std::string& key, const std::string& value) override {
        return m_entries.write(key, value);
    }
    Result<void> remove_impl(const std::string& key) override { return m_entries.remove(key); }
    Result<void> unlock_impl() override { return m_entries.unlock(); }

private:
    store::MemoryStore& m_entries;
};

class SignOut : public testing::Test {
protected:
    void SetUp() override {
        m_server.on("GET", "/api/v1/auth/me", [](const auto&) {
            return json_reply(R"({"user":{"id":"u","email":"e","username":"n"}})");
        });
        m_entries.put("auth_token", "tok");
        m_entries.put("auth_user", R"({"id":"u","email":"e","username":"n","created_at":null})");
        m_entries.put("saved_login_creds", R"({"email":"e","password":"p"})");
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // One program run: its own session over the lasting entries and the lasting note.
    std::unique_ptr<auth::SessionContext> start() { return start(m_entries); }
    std::unique_ptr<auth::SessionContext> start(store::MemoryStore& entries) {
        auto context = auth::SessionContext::create(
            std::make_unique<SharedStore>(entries), m_server.api_base(),
            testing_support::loop_client,
            store::file_sign_out_note(m_folder / "signed-out"));
        EXPECT_TRUE(context.ok());
        return std::move(*context);
    }

    LoopbackServer m_server;
    store::MemoryStore m_entries;
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("vesk-sign-out-" + std::to_string(::getpid()));
};

TEST_F(SignOut, TokenTheKeyringKeepsIsRemovedAtTheNextStartBeforeAnyRestore) {
    m_entries.fail(store::MemoryStore::Op::Remove, "auth_token");
    {
        auto run = start();
        run->mark_signed_out();
        auto signed_out = commands::delete_token(*run);
        EXPECT_FALSE(signed_out.ok());
        EXPECT_EQ(commands::get_token(*run), nullptr);
        EXPECT_EQ(commands::bootstrap_auth(*run).value(), nullptr);
        EXPECT_FALSE(m_entries.get("auth_user"));
        EXPECT_TRUE(m_entries.get("saved_login_creds"));
    }
    EXPECT_EQ(m_entries.get("auth_token"), "tok");

    // Still locked at the next start: nothing is restored, nothing sent.
    EXPECT_EQ(commands::bootstrap_auth(*start()).value(), nullptr);
    EXPECT_EQ(commands::get_token(*start()), nullptr);
    EXPECT_TRUE(m_server.seen().empty());

    // Unlocked at the one after: the token goes first, and the session stays ended.
    m_entries.clear_failures();
    auto later = start();
    EXPECT_EQ(commands::bootstrap_auth(*later).value(), nullptr);
    EXPECT_FALSE(m_entries.get("auth_token"));
    EXPECT_TRUE(m_server.seen().empty());
    EXPECT_FALSE(std::filesystem::exists(m_folder / "signed-out"));

    // A new sign-in's token is a session again.
    ASSERT_TRUE(commands::set_token(*later, "new").ok());
    EXPECT_EQ(commands::get_token(*start()), "new");
    EXPECT_NE(commands::bootstrap_auth(*start()).value(), nullptr);
}

// The program ends while the sign-out's unlock prompt is up (a restart, a crash): the next start,
// with the keyring open, restores nothing and finishes the sign-out.
TEST_F(SignOut, ARunEndedAtTheSignOutPromptLeavesASignOutTheNextStartFinishes) {
    std::optional<nlohmann::json> restored;
    std::map<std::string, std::string> left;
    m_entries.lock([&] {
        // The keyring as this run leaves it, opened at the next start.
        store::MemoryStore next;
        for (const auto& [key, value] : m_entries.entries()) next.put(key, value);
        restored = commands::bootstrap_auth(*start(next)).value();
        left = next.entries();
        return false;
    });
    auto run = start();
    run->mark_signed_out();
    (void)commands::delete_token(*run);

    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(*restored, nullptr);
    EXPECT_TRUE(m_server.seen().empty());
    EXPECT_EQ(left,
              (std::map<std::string, std::string>{{"saved_login_creds", R"({"email":"e","password":"p"})"}}));
}

// What a start restores, by whether a sign-out left its note and whether the keyring is open.
struct StartCase {
    const char* label;
    bool noted;
    bool locked;  // and its unlock prompt dismissed
    bool restored;
    bool token_left;
    bool note_left;
};

const StartCase kStartCases[] = {
    {"no_note_open", false, false, true, true, false},
    {"no_note_locked", false, true, false, true, false},
    {"note_open", true, false, false, false, false},
    {"note_locked", true, true, false, true, true},
};

class StartAfterSignOut : public SignOut, public testing::WithParamInterface<StartCase> {};

TEST_P(StartAfterSignOut, RestoresOnlyWithoutANote) {
    const StartCase& c = GetParam();
    if (c.noted) ASSERT_TRUE(store::file_sign_out_note(m_folder / "signed-out")->write());
    if (c.locked) m_entries.lock([] { return false; });

    auto run = start();
    const auto restored = commands::bootstrap_auth(*run).value();
    EXPECT_EQ(restored != nullptr, c.restored);
    EXPECT_EQ(commands::get_token(*run) != nullptr, c.restored);
    EXPECT_EQ(m_server.seen().size(), c.restored ? 1u : 0u);
    EXPECT_EQ(m_entries.get("auth_token").has_value(), c.token_left);
    EXPECT_EQ(std::filesystem::exists(m_folder / "signed-out"), c.note_left);
    EXPECT_TRUE(m_entries.get("saved_login_creds"));
}

INSTANTIATE_TEST_SUITE_P(Notes, StartAfterSignOut, testing::ValuesIn(kStartCases),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(SignOut, RemovedTokenLeavesNoNote) {
    auto run = start();
    run->mark_signed_out();
    EXPECT_TRUE(commands::delete_token(*run).ok());
    EXPECT_FALSE(m_entries.get("auth_token"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "signed-out"));
    EXPECT_EQ(commands::get_token(*run), nullptr);
}

}  // namespace
}  // namespace vesk

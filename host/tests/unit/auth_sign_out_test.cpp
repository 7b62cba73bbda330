// Sign-out when the keyring will not remove the token: the session ends now, the reply says so,
// and the next start removes the token before it restores anything.
#include <gtest/gtest.h>

#include <filesystem>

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
    std::unique_ptr<auth::SessionContext> start() {
        auto context = auth::SessionContext::create(
            std::make_unique<SharedStore>(m_entries), m_server.api_base(),
            [] { return net::create_curl_http_client(); },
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
        EXPECT_EQ(commands::bootstrap_auth(*run), nullptr);
        EXPECT_FALSE(m_entries.get("auth_user"));
        EXPECT_TRUE(m_entries.get("saved_login_creds"));
    }
    EXPECT_EQ(m_entries.get("auth_token"), "tok");

    // Still locked at the next start: nothing is restored, nothing sent.
    EXPECT_EQ(commands::bootstrap_auth(*start()), nullptr);
    EXPECT_EQ(commands::get_token(*start()), nullptr);
    EXPECT_TRUE(m_server.seen().empty());

    // Unlocked at the one after: the token goes first, and the session stays ended.
    m_entries.clear_failures();
    auto later = start();
    EXPECT_EQ(commands::bootstrap_auth(*later), nullptr);
    EXPECT_FALSE(m_entries.get("auth_token"));
    EXPECT_TRUE(m_server.seen().empty());
    EXPECT_FALSE(std::filesystem::exists(m_folder / "signed-out"));

    // A new sign-in's token is a session again.
    ASSERT_TRUE(commands::set_token(*later, "new").ok());
    EXPECT_EQ(commands::get_token(*start()), "new");
    EXPECT_NE(commands::bootstrap_auth(*start()), nullptr);
}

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

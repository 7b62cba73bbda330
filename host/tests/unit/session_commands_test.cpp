// The session commands over the in-memory store, failures injected.
#include "commands/auth/session_commands.h"

#include <gtest/gtest.h>

#include "records/record_io.h"
#include "session_test_support.h"

namespace vesk::commands {
namespace {

using store::MemoryStore;
using Op = store::MemoryStore::Op;

// The missing creation time is written out as an explicit null in kUserOut instead of being
// dropped. Stored text is compared byte for byte, so the key order there matters too.
const records::User kUser{"u1", "a@b.dz", "amel", std::nullopt};
const std::string kUserOut = R"({"id":"u1","email":"a@b.dz","username":"amel","created_at":null})";

// gtest builds a new fixture for each test, so stored entries and injected failures do not carry
// over from one test to the next.
class SessionCommands : public testing::Test {
protected:
    // The address is never called here.
    testing_support::TestSession m_session = testing_support::make_session("http://127.0.0.1:9/api/v1");
    auth::SessionContext& context() { return *m_session.context; }
    MemoryStore& store() { return *m_session.store; }
};

// A missing token reads as null and a stored empty one as "". The two must stay distinct, so
// set_token with "" is a write and not a delete.
TEST_F(SessionCommands, TokenRoundTripsAndEmptyTokenIsText) {
    EXPECT_EQ(get_token(context()), nullptr);
    EXPECT_TRUE(set_token(context(), "abc"));
    EXPECT_EQ(get_token(context()), "abc");
    EXPECT_TRUE(set_token(context(), ""));
    EXPECT_EQ(get_token(context()), "");
}

TEST_F(SessionCommands, ValueLimitIsInclusive) {
    const std::string at_limit(store::kMaxValueBytes, 'a');
    EXPECT_TRUE(set_token(context(), at_limit));
    // One byte over the limit is refused before anything is replaced, so the value of exactly
    // kMaxValueBytes is still there afterwards.
    EXPECT_FALSE(set_token(context(), at_limit + "b"));
    EXPECT_EQ(store().get("auth_token"), at_limit);
}

TEST_F(SessionCommands, CompaniesOverTheLimitKeepTheEarlierList) {
    std::vector<records::Company> few{{"c1", "A", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}};
    ASSERT_TRUE(save_companies(context(), few));
    std::vector<records::Company> many(1, few[0]);
    // The name alone fills the limit, so the JSON around it pushes the written list over. The
    // limit applies to the whole stored text and not to single fields.
    many[0].name = std::string(store::kMaxValueBytes, 'n');
    EXPECT_FALSE(save_companies(context(), many));
    EXPECT_EQ(get_companies(context()), records::write_value(few));
}

TEST_F(SessionCommands, TextThatCannotBeStoredWholeIsRefused) {
    // A NUL would cut the value short in the keyring.
    EXPECT_FALSE(set_token(context(), std::string("ab\0cd", 5)));
    EXPECT_FALSE(store().get("auth_token"));
}

TEST_F(SessionCommands, UnreadableEntriesAnswerNullAndStay) {
    // The entries are put straight into the store, since the save commands would not write such
    // text. The user lacks its username, the company has only an id, the access row is an array
    // where an object is expected, and the last is not JSON at all.
    store().put("auth_user", R"({"id":"u1","email":"a@b.dz"})");
    store().put("auth_companies", R"([{"id":"c1"}])");
    store().put("auth_user_access", R"([["c1","r"]])");
    store().put("saved_login_creds", "not json");
    EXPECT_EQ(get_user(context()), nullptr);
    EXPECT_EQ(get_companies(context()), nullptr);
    EXPECT_EQ(get_user_access(context()), nullptr);
    EXPECT_EQ(get_login_creds(context()), nullptr);
    // A failed read must not erase or rewrite the entry, so the raw text is checked again.
    EXPECT_EQ(store().get("auth_user"), R"({"id":"u1","email":"a@b.dz"})");
}

TEST_F(SessionCommands, ReadAndWriteFailuresAnswerNullAndFalse) {
    // Both entries are saved before the failures are switched on, so the nulls for them below come
    // from the failing read and not from an empty store.
    ASSERT_TRUE(save_user(context(), kUser));
    ASSERT_TRUE(save_current_company_id(context(), "c1"));
    store().fail(Op::Read);
    store().fail(Op::Write);
    EXPECT_EQ(get_user(context()), nullptr);
    EXPECT_EQ(get_current_company_id(context()), nullptr);
    EXPECT_EQ(get_token(context()), nullptr);
    EXPECT_FALSE(save_user(context(), kUser));
    EXPECT_FALSE(set_token(context(), "t"));
    EXPECT_FALSE(save_login_creds(context(), "a", "b"));
    EXPECT_FALSE(save_user_access(context(), {}));
}

TEST_F(SessionCommands, RecordsAreStoredInTheirWrittenForm) {
    ASSERT_TRUE(save_user(context(), kUser));
    // The raw store text is compared instead of the command's answer, which pins the format that
    // later reads depend on.
    EXPECT_EQ(store().get("auth_user"), kUserOut);
    ASSERT_TRUE(save_user_access(context(), {{"c1", "viewer", {"ais:read"}}}));
    EXPECT_EQ(store().get("auth_user_access"),
              R"([{"company_id":"c1","role":"viewer","permissions":["ais:read"]}])");
    ASSERT_TRUE(save_login_creds(context(), "a@b.dz", "p\xC3\xA4ss"));
    EXPECT_EQ(store().get("saved_login_creds"), "{\"email\":\"a@b.dz\",\"password\":\"p\xC3\xA4ss\"}");
    EXPECT_EQ(get_login_creds(context()), nlohmann::json::parse(*store().get("saved_login_creds")));
    EXPECT_EQ(get_user(context()), nlohmann::json::parse(kUserOut));
}

// As with the token, an empty id is a value of its own and does not clear the entry.
TEST_F(SessionCommands, EmptyCurrentCompanyIdIsStored) {
    EXPECT_TRUE(save_current_company_id(context(), ""));
    EXPECT_EQ(get_current_company_id(context()), "");
}

// Ending the session removes the token, companies, current company and access rows, but keeps the
// saved login, the tab state and the preferences. The __pip__ entry is edited, not deleted:
// pip_auth and pip_docs go, settings stays.
TEST_F(SessionCommands, DeleteTokenEndsTheSessionAndKeepsTheRest) {
    ASSERT_TRUE(set_token(context(), "t"));
    ASSERT_TRUE(save_user(context(), kUser));
    ASSERT_TRUE(save_companies(context(), {}));
    ASSERT_TRUE(save_current_company_id(context(), "c1"));
    ASSERT_TRUE(save_user_access(context(), {}));
    ASSERT_TRUE(save_login_creds(context(), "a", "b"));
    store().put("tabs_state::c1", "{}");
    store().put("ui_prefs::c1", R"({"last_route":"/ais"})");
    store().put("ui_prefs::__pip__", R"({"pip_auth":{"token":"t"},"pip_docs":{},"settings":{"a":1}})");
    // One failing delete does not stop the others.
    store().fail(Op::Remove, "auth_user");

    delete_token(context());
    EXPECT_EQ(get_token(context()), nullptr);
    EXPECT_EQ(get_companies(context()), nullptr);
    EXPECT_EQ(get_current_company_id(context()), nullptr);
    EXPECT_EQ(get_user_access(context()), nullptr);
    // The user is still present only because its removal was made to fail. The entries checked
    // around it show that the other deletes went ahead.
    EXPECT_TRUE(store().get("auth_user"));
    EXPECT_EQ(get_login_creds(context()), nlohmann::json::parse(R"({"email":"a","password":"b"})"));
    EXPECT_EQ(store().get("tabs_state::c1"), "{}");
    EXPECT_EQ(store().get("ui_prefs::c1"), R"({"last_route":"/ais"})");
    EXPECT_EQ(store().get("ui_prefs::__pip__"), R"({"settings":{"a":1}})");
}

// With no __pip__ entry to edit, delete_token must not create one.
TEST_F(SessionCommands, DeleteTokenWithNothingStoredWritesNothing) {
    delete_token(context());
    EXPECT_TRUE(store().entries().empty());
}

}  // namespace
}  // namespace vesk::commands

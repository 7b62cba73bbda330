// Session restore against a loopback server: refreshed or cleared, and what stays.
#include <gtest/gtest.h>

#include "commands/auth/session_commands.h"
#include "session_test_support.h"

namespace vesk {
namespace {

using testing_support::json_reply;
using testing_support::LoopbackServer;
using testing_support::make_session;
using testing_support::Reply;
using testing_support::TestSession;

// Lacks created_at, which kUserOut has as null, so the two differ exactly by what reading and
// writing the record adds.
const std::string kUser = R"({"id":"u1","email":"a@b.dz","username":"amel"})";
const std::string kUserOut = R"({"id":"u1","email":"a@b.dz","username":"amel","created_at":null})";
// No server answer in these tests mentions the company "old", so finding it afterwards means that
// the list was left alone.
const std::string kOldAccess = R"([{"company_id":"old","role":"admin","permissions":[]}])";
// Mixes members tied to the session (pip_auth, pip_docs) with one that is not (settings), to show
// that clearing removes the first two and keeps the last.
const std::string kPipPrefs = R"({"pip_auth":{"token":"tok"},"pip_docs":[1],"settings":{"zoom":2}})";

// Fills the store as after a sign-in: the four session records, then others that must outlive the
// session. expect_cleared() relies on these exact values.
void seed(TestSession& session, const std::string& token = "tok") {
    session.store->put("auth_token", token);
    session.store->put("auth_user", kUserOut);
    session.store->put("auth_companies", "[]");
    session.store->put("auth_user_access", kOldAccess);
    session.store->put("current_company_id", "c1");
    session.store->put("saved_login_creds", R"({"email":"a","password":"b"})");
    session.store->put("ui_prefs::__pip__", kPipPrefs);
    session.store->put("tabs_state::c1", "kept");
}

// For a session filled by seed(): the four session records are gone, the company, saved login and
// tabs are as they were, and the preferences are cut down to their settings.
void expect_cleared(TestSession& session) {
    for (const char* key : {"auth_token", "auth_user", "auth_companies", "auth_user_access"}) {
        EXPECT_FALSE(session.store->get(key)) << key;
    }
    EXPECT_EQ(session.store->get("current_company_id"), "c1");
    EXPECT_EQ(session.store->get("saved_login_creds"), R"({"email":"a","password":"b"})");
    EXPECT_EQ(session.store->get("tabs_state::c1"), "kept");
    EXPECT_EQ(session.store->get("ui_prefs::__pip__"), R"({"settings":{"zoom":2}})");
}

// Tells a server that answered badly from one that gave no usable answer in time or at all; the
// two have different results.
enum class Reached { Yes, No };

struct FailedCheck {
    const char* label;
    Reply reply;
    // No answer came: the check says the server could not be reached.
    Reached reached = Reached::Yes;
};

// The redirect points back to its own address, and the slow answer takes 2000 ms against a limit
// of 300 ms. The oversized body is valid JSON followed by 4096 spaces, over the limit of 1024
// bytes, yet it counts as an answer. Null companies or access fail here, although signing in reads
// them as empty lists.
const FailedCheck kFailures[] = {
    {"unauthorized", json_reply(R"({"error":"expired"})", 401)},
    {"server_error", json_reply("", 500)},
    {"companies_null", json_reply(R"({"user":)" + kUser + R"(,"companies":null})")},
    {"access_null", json_reply(R"({"user":)" + kUser + R"(,"access":null})")},
    {"without_user", json_reply(R"({"companies":[]})")},
    {"not_json", json_reply("<html>")},
    {"empty_body", json_reply("")},
    {"redirect_loop", Reply{302, "", {{"Location", "/api/v1/auth/me"}}, {}}, Reached::No},
    {"slow", Reply{200, R"({"user":)" + kUser + "}", {}, std::chrono::milliseconds(2000)}, Reached::No},
    {"over_body_limit", json_reply(R"({"user":)" + kUser + "}" + std::string(4096, ' '))},
};

class RestoreFailures : public testing::TestWithParam<FailedCheck> {};

// A server that answered gives a JSON null, meaning that nobody is signed in. No answer gives an
// Unavailable error, so the caller can tell the two apart. The stored session is cleared either
// way.
TEST_P(RestoreFailures, ClearTheSessionAndAnswerNullOrUnreached) {
    LoopbackServer server;
    server.on("GET", "/api/v1/auth/me", [&](const auto&) { return GetParam().reply; });
    net::HttpLimits limits;
    // Far below the delay of the slow case, and the body limit is likewise well above the small
    // answers and below the padded one.
    limits.total_timeout = std::chrono::milliseconds(300);
    limits.max_body_bytes = 1024;
    auto session = make_session(server.api_base(), limits);
    seed(session);

    auto restored = commands::bootstrap_auth(*session.context);
    if (GetParam().reached == Reached::Yes) {
        ASSERT_TRUE(restored) << restored.error().message;
        EXPECT_EQ(restored.value(), nullptr);
    } else {
        ASSERT_FALSE(restored);
        EXPECT_EQ(restored.error().code, ErrorCode::Unavailable);
    }
    expect_cleared(session);
}

INSTANTIATE_TEST_SUITE_P(Restore, RestoreFailures, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailedCheck>& info) {
                             return std::string(info.param.label);
                         });

// Without a token there is no session to check, so nothing is sent and nothing is cleared: a
// leftover user and the pip_auth preferences stay as they are.
TEST(Restore, NoTokenAnswersNullAndSendsNothing) {
    LoopbackServer server;
    auto session = make_session(server.api_base());
    session.store->put("auth_user", kUserOut);
    session.store->put("ui_prefs::__pip__", kPipPrefs);
    // A copy of all entries, so the comparison at the end also notices records that were added.
    const auto before = session.store->entries();

    EXPECT_EQ(commands::bootstrap_auth(*session.context).value(), nullptr);
    EXPECT_TRUE(server.seen().empty());
    EXPECT_EQ(session.store->entries(), before);
}

TEST(Restore, UnreachableServerClearsTheSessionAndSaysSo) {
    auto session =
        make_session("http://127.0.0.1:" + std::to_string(testing_support::closed_port()) + "/api/v1");
    seed(session);
    auto restored = commands::bootstrap_auth(*session.context);
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().code, ErrorCode::Unavailable);
    expect_cleared(session);
}

// A line break in the token would end the Authorization header and start another one. The server
// would accept the request, so an empty seen() shows that the token was stopped before sending,
// and the session is then cleared like a rejected one.
TEST(Restore, TokenWithControlCharacterIsNeverSent) {
    LoopbackServer server;
    server.on("GET", "/api/v1/auth/me", [](const auto&) { return json_reply(R"({"user":)" + kUser + "}"); });
    auto session = make_session(server.api_base());
    seed(session, "tok\r\nX-Injected: 1");
    EXPECT_EQ(commands::bootstrap_auth(*session.context).value(), nullptr);
    EXPECT_TRUE(server.seen().empty());
    expect_cleared(session);
}

TEST(Restore, SendsTheStoredTokenAsBearer) {
    LoopbackServer server;
    server.on("GET", "/api/v1/auth/me", [](const auto&) { return json_reply(R"({"user":)" + kUser + "}"); });
    auto session = make_session(server.api_base());
    seed(session, "t0k.en");
    ASSERT_NE(commands::bootstrap_auth(*session.context).value(), nullptr);
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/api/v1/auth/me");
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer t0k.en");
    EXPECT_EQ(seen[0].header("Accept"), "*/*");
    EXPECT_TRUE(seen[0].body.empty());
}

// The token must go along to the second address, as it is on the same origin; the body of the 307
// is not read as the answer.
TEST(Restore, FollowsASameOriginRedirectThatCarriesABody) {
    LoopbackServer server;
    server.on("GET", "/api/v1/auth/me", [](const auto&) {
        return Reply{307, R"({"error":"moved"})", {{"Location", "/api/v2/auth/me"}}, {}};
    });
    server.on("GET", "/api/v2/auth/me", [](const auto&) { return json_reply(R"({"user":)" + kUser + "}"); });
    auto session = make_session(server.api_base());
    seed(session);
    ASSERT_NE(commands::bootstrap_auth(*session.context).value(), nullptr);
    EXPECT_EQ(session.store->get("auth_token"), "tok");
    ASSERT_EQ(server.seen().size(), 2u);
    EXPECT_EQ(server.seen()[1].header("Authorization"), "Bearer tok");
}

// With no companies in the answer there is nothing to derive access from, so the reply has an
// empty list while the stored one keeps "old". The preferences also stay whole, because the
// session is still good.
TEST(Restore, UserWithoutCompaniesKeepsTheStoredAccessList) {
    LoopbackServer server;
    server.on("GET", "/api/v1/auth/me", [](const auto&) { return json_reply(R"({"user":)" + kUser + "}"); });
    auto session = make_session(server.api_base());
    seed(session);

    auto reply = commands::bootstrap_auth(*session.context).value();
    EXPECT_EQ(reply, nlohmann::json::parse(R"({"user":)" + kUserOut + R"(,"companies":[],"access":[]})"));
    EXPECT_EQ(session.store->get("auth_token"), "tok");
    EXPECT_EQ(session.store->get("auth_companies"), "[]");
    EXPECT_EQ(session.store->get("auth_user_access"), kOldAccess);
    EXPECT_EQ(session.store->get("ui_prefs::__pip__"), kPipPrefs);
}

TEST(Restore, RepliesTheServerAccessAndStoresTheDerivedOne) {
    LoopbackServer server;
    // Each row lists values in the order of the company's members, with the role after created_at
    // and the permissions last. The first row has a null role and ["x:y"]; the second has an empty
    // role and ends before its permissions.
    const std::string body =
        R"({"user":)" + kUser +
        R"(,"companies":[["c1","A",null,null,null,null,null,null,null,null,null,["x:y"]],)"
        R"(["c2","B",null,null,null,null,null,null,null,null,""]],)"
        R"("access":[{"company_id":"c1","role":"owner","permissions":[]}],"extra":true})";
    server.on("GET", "/api/v1/auth/me", [&](const auto&) { return json_reply(body); });
    auto session = make_session(server.api_base());
    seed(session);

    auto reply = commands::bootstrap_auth(*session.context).value();
    ASSERT_TRUE(reply.is_object());
    EXPECT_FALSE(reply.contains("extra"));
    // The reply passes on the server's own list, where c1 is "owner".
    EXPECT_EQ(reply["access"],
              nlohmann::json::parse(R"([{"company_id":"c1","role":"owner","permissions":[]}])"));
    EXPECT_EQ(reply["companies"].size(), 2u);
    // The stored list comes from the rows instead: the null role of c1 becomes "viewer", the empty
    // role of c2 stays empty, and its absent permissions become an empty list.
    EXPECT_EQ(
        session.store->get("auth_user_access"),
        R"([{"company_id":"c1","role":"viewer","permissions":["x:y"]},{"company_id":"c2","role":"","permissions":[]}])");
    EXPECT_EQ(nlohmann::json::parse(*session.store->get("auth_companies")), reply["companies"]);
    EXPECT_EQ(session.store->get("auth_user"), kUserOut);
}

}  // namespace
}  // namespace vesk

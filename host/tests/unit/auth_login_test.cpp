// Sign-in against a loopback server: every answer the server can give, what is stored and what
// is not, and the request as the server receives it.
#include <gtest/gtest.h>

#include "commands/auth/session_commands.h"
#include "records/record_io.h"
#include "session_test_support.h"

namespace vesk {
namespace {

using testing_support::json_reply;
using testing_support::LoopbackServer;
using testing_support::make_session;

// The user as the server sends it. The member "extra" is there to show that unknown members are
// dropped.
const std::string kUser = R"({"id":"u1","email":"a@b.dz","username":"amel","extra":1})";
// The same user as written back: "extra" is gone, and created_at, which the server left out,
// appears as null.
const std::string kUserOut = R"({"id":"u1","email":"a@b.dz","username":"amel","created_at":null})";

// role_member is a whole member with its trailing comma, or empty, so a case can set the role,
// make it null or empty, or leave it out. With R"("role":"admin",)" the text reads
// "name":"N","role":"admin","permissions":["ais:read"].
std::string company(const std::string& id, const std::string& role_member) {
    return R"({"id":")" + id + R"(","name":"N",)" + role_member + R"("permissions":["ais:read"]})";
}
// The full company record expected for company(): members the server did not send are null. role
// is raw JSON, so a string needs its own quotes ("\"admin\"") and a missing role is passed as
// null.
std::string company_out(const std::string& id, const std::string& role) {
    return R"({"id":")" + id +
           R"(","name":"N","nif":null,"nis":null,"rc":null,"address":null,"wilaya":null,"fiscal_year_start":null,"currency":null,"created_at":null,"role":)" +
           role + R"(,"permissions":["ais:read"]})";
}
// Here role is plain text and the quotes are added, since an access entry has a string role in all
// these cases. A missing or null role turns into "viewer", while an empty one stays empty.
std::string access_out(const std::string& id, const std::string& role) {
    return R"({"company_id":")" + id + R"(","role":")" + role + R"(","permissions":["ais:read"]})";
}

// std::string(n, c) repeats a single byte, which cannot make a run of letters that take two bytes
// each in UTF-8.
std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

struct LoginCase {
    // Becomes part of the gtest name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    int status;
    // Sent by the server as it stands, together with the status.
    std::string body;
    // On success: the reply; the stored companies and access are its members. On failure: the
    // rejection's code and its text.
    bool ok;
    // Empty on success, where it is not looked at.
    std::string code;
    // On success this is compared as text, so the order of members counts as well as their values.
    std::string expected;
};

// Built from kUser and kUserOut, which must stay above it: globals in one source file are
// initialised from top to bottom. The server's error text is folded to one line and limited to 300
// characters: 300 are kept whole, while 400 become 299 and "…". Characters count, not bytes, so
// 299 of the two-byte letters (598 bytes) also remain. Markup, a non-string error, HTML, or an
// error body of just over 20 KiB gives the status line instead.
const LoginCase kCases[] = {
    {"two_companies_second_without_role", 200,
     R"({"token":"tok","user":)" + kUser + R"(,"companies":[)" + company("c1", R"("role":"admin",)") + "," +
         company("c2", "") + R"(],"access":[{"company_id":"zz","role":"owner","permissions":[]}]})",
     true, "",
     R"({"user":)" + kUserOut + R"(,"companies":[)" + company_out("c1", "\"admin\"") + "," +
         company_out("c2", "null") + R"(],"access":[)" + access_out("c1", "admin") + "," +
         access_out("c2", "viewer") + "]}"},
    {"token_and_user_only", 200, R"({"token":"tok","user":)" + kUser + "}", true, "",
     R"({"user":)" + kUserOut + R"(,"companies":[],"access":[]})"},
    {"companies_null", 200, R"({"token":"tok","user":)" + kUser + R"(,"companies":null,"access":null})", true,
     "", R"({"user":)" + kUserOut + R"(,"companies":[],"access":[]})"},
    {"created_201", 201, R"({"token":"tok","user":)" + kUser + "}", true, "",
     R"({"user":)" + kUserOut + R"(,"companies":[],"access":[]})"},
    {"empty_role_and_repeated_ids", 200,
     R"({"token":"tok","user":)" + kUser + R"(,"companies":[)" + company("c1", R"("role":"",)") + "," +
         company("c1", R"("role":null,)") + "]}",
     true, "",
     R"({"user":)" + kUserOut + R"(,"companies":[)" + company_out("c1", "\"\"") + "," +
         company_out("c1", "null") + R"(],"access":[)" + access_out("c1", "") + "," +
         access_out("c1", "viewer") + "]}"},
    {"no_content_204", 204, "", false, "unreadable_answer", "فشل في تحليل استجابة تسجيل الدخول"},
    {"empty_body", 200, "", false, "unreadable_answer", "فشل في تحليل استجابة تسجيل الدخول"},
    {"not_json", 200, "<html>", false, "unreadable_answer", "فشل في تحليل استجابة تسجيل الدخول"},
    {"trailing_text", 200, R"({"token":"tok","user":)" + kUser + "} x", false, "unreadable_answer",
     "فشل في تحليل استجابة تسجيل الدخول"},
    {"access_entry_without_permissions", 200,
     R"({"token":"tok","user":)" + kUser + R"(,"access":[{"company_id":"c1","role":"r"}]})", false,
     "unreadable_answer", "فشل في تحليل استجابة تسجيل الدخول"},
    {"token_number", 200, R"({"token":5,"user":)" + kUser + "}", false, "unreadable_answer",
     "فشل في تحليل استجابة تسجيل الدخول"},
    {"unauthorized_401", 401, R"({"token":"tok","user":)" + kUser + "}", false, "bad_credentials",
     "بيانات الاعتماد غير صحيحة"},
    {"forbidden_403", 403, "{}", false, "account_inactive", "حسابك غير مفعل"},
    {"too_many_429", 429, "", false, "too_many_attempts", "تم تجاوز حد المحاولات"},
    {"server_error_500_names_its_error", 500, R"({"error":"boom"})", false, "sign_in_failed",
     "فشل تسجيل الدخول: boom"},
    {"error_text_folded_to_one_line", 400, "{\"error\":\" bad\\n\\t request \"}", false, "sign_in_failed",
     "فشل تسجيل الدخول: bad request"},
    {"error_text_long_is_cut", 400, R"({"error":")" + std::string(400, 'x') + R"("})", false,
     "sign_in_failed", "فشل تسجيل الدخول: " + std::string(299, 'x') + "…"},
    {"error_text_of_300_chars_kept", 400, R"({"error":")" + std::string(300, 'x') + R"("})", false,
     "sign_in_failed", "فشل تسجيل الدخول: " + std::string(300, 'x')},
    {"error_text_cut_by_characters", 400, R"({"error":")" + repeated("ب", 400) + R"("})", false,
     "sign_in_failed", "فشل تسجيل الدخول: " + repeated("ب", 299) + "…"},
    {"error_text_with_markup", 500, R"({"error":"<b>boom</b>"})", false, "sign_in_failed",
     "فشل تسجيل الدخول: 500 Internal Server Error"},
    {"error_not_a_string", 500, R"({"error":{"message":"boom"}})", false, "sign_in_failed",
     "فشل تسجيل الدخول: 500 Internal Server Error"},
    {"html_bad_gateway", 502, "<html><body><h1>502 Bad Gateway</h1></body></html>", false, "sign_in_failed",
     "فشل تسجيل الدخول: 502 Bad Gateway"},
    {"error_body_over_its_limit", 502, R"({"error":"boom")" + std::string(20 * 1024, ' ') + "}", false,
     "sign_in_failed", "فشل تسجيل الدخول: 502 Bad Gateway"},
    {"teapot_418", 418, "", false, "sign_in_failed", "فشل تسجيل الدخول: 418 I'm a teapot"},
    {"unknown_599", 599, "", false, "sign_in_failed", "فشل تسجيل الدخول: 599 <unknown status code>"},
    {"redirect_without_location_302", 302, "", false, "sign_in_failed", "فشل تسجيل الدخول: 302 Found"},
};

// Has no members of its own; each case makes its server and session inside the test body.
class LoginAnswers : public testing::TestWithParam<LoginCase> {};

// Runs one sign-in against a server that gives the case's answer, then compares the reply, the
// page's form of it and the stored records. Both branches end with the same checks on records that
// signing in must leave alone.
TEST_P(LoginAnswers, RepliesAndStores) {
    const LoginCase& c = GetParam();
    LoopbackServer server;
    server.on("POST", "/api/auth/login", [&](const auto&) { return json_reply(c.body, c.status); });
    auto session = make_session(server.api_base());
    ASSERT_TRUE(session.context);
    // Set beforehand so that the check at the end can show that neither outcome changes the chosen
    // company.
    session.store->put("current_company_id", "c9");

    auto reply = commands::login(*session.context, "a@b.dz", "pw");
    if (c.ok) {
        ASSERT_TRUE(reply.ok()) << reply.error().message;
        // Compared as text and not as parsed JSON, because parsed objects compare equal whatever
        // the order of their members.
        const auto written = records::to_compact_text(records::to_json(reply->payload));
        EXPECT_EQ(written, c.expected);
        // The stored records are checked by content, so the reply is parsed once here and its
        // members are used below.
        const auto reply_json = nlohmann::json::parse(written);
        auto page_reply = reply_json;
        // What the page gets is the payload plus this one member; the rest must be equal.
        page_reply["remembered"] = true;
        EXPECT_EQ(commands::login_reply(*reply), page_reply);
        // The token is stored as bare text, while the three records below are JSON.
        EXPECT_EQ(session.store->get("auth_token"), "tok");
        EXPECT_EQ(nlohmann::json::parse(*session.store->get("auth_user")), reply_json["user"]);
        EXPECT_EQ(nlohmann::json::parse(*session.store->get("auth_companies")), reply_json["companies"]);
        // The stored access is derived from the companies, not copied from the server. In the
        // first case the server sends an entry for "zz", and the list holds c1 and c2 instead.
        EXPECT_EQ(nlohmann::json::parse(*session.store->get("auth_user_access")), reply_json["access"]);
    } else {
        ASSERT_FALSE(reply.ok());
        EXPECT_EQ(reply.error().message, c.expected);
        // The same error in the form meant for the page: a fixed code to tell the cases apart, and
        // the message to show.
        const auto rejection = auth::sign_in_rejection(reply.error());
        EXPECT_EQ(rejection["code"], c.code);
        EXPECT_EQ(rejection["message"], c.expected);
        // The status detail, apart, for a page that words the rest itself.
        if (c.code == "sign_in_failed")
            EXPECT_EQ("فشل تسجيل الدخول: " + rejection["detail"].get<std::string>(), c.expected);
        else
            EXPECT_FALSE(rejection.contains("detail"));
        // The body of a refused sign-in is not used, even when it looks complete: the 401 case
        // carries a token and a user, and neither may be stored.
        EXPECT_FALSE(session.store->get("auth_token"));
        EXPECT_FALSE(session.store->get("auth_user"));
    }
    EXPECT_EQ(session.store->get("current_company_id"), "c9");
    // login() does not save the typed email and password by itself, whatever the outcome.
    EXPECT_FALSE(session.store->get("saved_login_creds"));
}

INSTANTIATE_TEST_SUITE_P(Login, LoginAnswers, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LoginCase>& info) {
                             // Names the test after its label, so a failure shows the case and not
                             // its index in the table.
                             return std::string(info.param.label);
                         });

TEST(Login, SendsTheTypedLoginAsCompactJson) {
    LoopbackServer server;
    server.on("POST", "/api/auth/login",
              [](const auto&) { return json_reply(R"({"token":"tok","user":)" + kUser + "}"); });
    auto session = make_session(server.api_base());
    ASSERT_TRUE(commands::login(*session.context, " A@b.dz ", "p\xC3\xA4 \"s\\").ok());

    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/api/auth/login");
    EXPECT_EQ(seen[0].body, "{\"email\":\" A@b.dz \",\"password\":\"p\xC3\xA4 \\\"s\\\\\"}");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].header("Accept"), "*/*");
    // Signing in has no token to send yet, so an Authorization header here would have come from
    // somewhere else.
    EXPECT_FALSE(seen[0].header("Authorization"));
    EXPECT_FALSE(seen[0].header("User-Agent"));
}

// From the configured address, login() keeps the scheme, host and port, and drops the path and
// query: "/some/prefix/api/v1?x=1" still leads to "/api/auth/login". The request could not reach
// this server if the port were lost.
TEST(Login, UsesTheOriginOfTheConfiguredAddressPortIncluded) {
    LoopbackServer server;
    server.on("POST", "/api/auth/login",
              [](const auto&) { return json_reply(R"({"token":"tok","user":)" + kUser + "}"); });
    auto session = make_session(server.origin() + "/some/prefix/api/v1?x=1");
    ASSERT_TRUE(commands::login(*session.context, "a", "b").ok());
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].path, "/api/auth/login");
}

// Without its token a new sign-in is worth nothing, so a failed token write must leave the earlier
// session whole. Storing the new user or companies before the token is known to be kept would mix
// two sessions.
TEST(Login, TokenNotStoredKeepsTheEarlierSession) {
    LoopbackServer server;
    server.on("POST", "/api/auth/login", [](const auto&) {
        // A company may also come as an array of values in a fixed order; here it has just an id
        // and a name.
        return json_reply(R"({"token":"new","user":)" + kUser + R"(,"companies":[["c1","N"]]})");
    });
    auto session = make_session(server.api_base());
    session.store->put("auth_token", "old");
    session.store->put("auth_user", kUserOut);
    session.store->put("auth_companies", "[]");
    // Set after the puts above, so the old token is in place before writes to this key begin to
    // fail.
    session.store->fail(store::MemoryStore::Op::Write, "auth_token");

    auto reply = commands::login(*session.context, "a", "b");
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().message, "فشل في تخزين التوكن");
    EXPECT_EQ(auth::sign_in_rejection(reply.error())["code"], "token_not_stored");
    EXPECT_EQ(session.store->get("auth_token"), "old");
    EXPECT_EQ(session.store->get("auth_user"), kUserOut);
    EXPECT_EQ(session.store->get("auth_companies"), "[]");
    // Was not there before the sign-in, so finding it would mean that the access list was written
    // in spite of the failed token.
    EXPECT_FALSE(session.store->get("auth_user_access"));
}

TEST(Login, TokenOverTheStoreLimitIsNotStored) {
    LoopbackServer server;
    // One byte more than the store takes for a value, so the refusal comes from the store's own
    // limit and not from a failure set by the test.
    const std::string token(store::kMaxValueBytes + 1, 't');
    server.on("POST", "/api/auth/login", [&](const auto&) {
        return json_reply(R"({"token":")" + token + R"(","user":)" + kUser + "}");
    });
    auto session = make_session(server.api_base());
    auto reply = commands::login(*session.context, "a", "b");
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().message, "فشل في تخزين التوكن");
    // Empty as a whole: the user and the companies are not written either once the token is
    // refused.
    EXPECT_TRUE(session.store->entries().empty());
}

// Once the token is stored the sign-in stands. A failed write of the user neither turns the reply
// into an error nor stops the companies and the access list from being written after it.
TEST(Login, FailedStoresAfterTheTokenDoNotChangeTheReply) {
    LoopbackServer server;
    server.on("POST", "/api/auth/login", [](const auto&) {
        return json_reply(R"({"token":"tok","user":)" + kUser + R"(,"companies":[["c1","N"]]})");
    });
    auto session = make_session(server.api_base());
    session.store->fail(store::MemoryStore::Op::Write, "auth_user");
    auto reply = commands::login(*session.context, "a", "b");
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply->payload.companies.size(), 1u);
    EXPECT_FALSE(session.store->get("auth_user"));
    EXPECT_TRUE(session.store->get("auth_companies"));
    EXPECT_TRUE(session.store->get("auth_user_access"));
}

// Nothing listens on the port, so the connection itself fails. The text names the address actually
// asked for, with "/api/auth/login" in place of the configured "/api/v1".
TEST(Login, UnreachableServerGivesTheConnectionText) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(testing_support::closed_port());
    auto session = make_session(origin + "/api/v1");
    auto reply = commands::login(*session.context, "a", "b");
    ASSERT_FALSE(reply.ok());
    const std::string detail = "error sending request for url (" + origin + "/api/auth/login)";
    EXPECT_EQ(reply.error().message, "فشل الاتصال بالخادم: " + detail);
    // The detail is the message without its leading phrase, so a page can put its own words in
    // front of it.
    EXPECT_EQ(auth::sign_in_rejection(reply.error()),
              (nlohmann::json{
                  {"code", "connection_failed"}, {"message", reply.error().message}, {"detail", detail}}));
}

TEST(Login, TimeOutGivesTheConnectionText) {
    LoopbackServer server;
    server.on("POST", "/api/auth/login", [](const auto&) {
        auto reply = json_reply(R"({"token":"tok","user":)" + kUser + "}");
        // The answer would be a valid sign-in, so its lateness is what makes it fail: 2000 ms
        // against a limit of 150 ms, far enough apart for a slow machine.
        reply.delay = std::chrono::milliseconds(2000);
        return reply;
    });
    net::HttpLimits limits;
    limits.total_timeout = std::chrono::milliseconds(150);
    auto session = make_session(server.api_base(), limits);
    auto reply = commands::login(*session.context, "a", "b");
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().message,
              "فشل الاتصال بالخادم: operation timed out for url (" + server.origin() + "/api/auth/login)");
    EXPECT_FALSE(session.store->get("auth_token"));
}

// Checks both sides of the limit with the same server and session. The padding is spaces after the
// JSON, which a parser skips, so size alone decides the outcome.
TEST(Login, AnswerOverTheBodyLimitIsUnreadable) {
    LoopbackServer server;
    const std::string body = R"({"token":"tok","user":)" + kUser + "}";
    // Read by the handler when a request arrives and changed by the test between requests.
    std::atomic<std::size_t> padding{0};
    server.on("POST", "/api/auth/login",
              [&](const auto&) { return json_reply(body + std::string(padding.load(), ' ')); });
    net::HttpLimits limits;
    // Leaves room for exactly 10 spaces: 11 go one byte over, and 10 fill the limit and are
    // accepted.
    limits.max_body_bytes = body.size() + 10;
    auto session = make_session(server.api_base(), limits);

    padding = 11;
    auto over = commands::login(*session.context, "a", "b");
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().message, "فشل في تحليل استجابة تسجيل الدخول");
    // Checked before the second sign-in, which stores a token.
    EXPECT_FALSE(session.store->get("auth_token"));

    padding = 10;
    EXPECT_TRUE(commands::login(*session.context, "a", "b").ok());
}

// A change to these defaults has to be made here as well. The body limit is 8388608 bytes;
// durations compare by value, so the fields may use another unit than seconds.
TEST(Login, DefaultBodyLimitIsEightMebibytes) {
    EXPECT_EQ(net::HttpLimits{}.max_body_bytes, 8u * 1024 * 1024);
    EXPECT_EQ(net::HttpLimits{}.connect_timeout, std::chrono::seconds(15));
    EXPECT_EQ(net::HttpLimits{}.total_timeout, std::chrono::seconds(20));
}

// A 307 must repeat the request as it was. The second address answers POST alone and gives 400 for
// a different body, so losing either the method or the body makes the sign-in fail.
TEST(Login, FollowsSameOriginRedirectKeepingMethodAndBodyFor307) {
    LoopbackServer server;
    server.on("POST", "/api/auth/login", [](const auto&) {
        // The relative Location has to be resolved against the address of the first request, which
        // keeps it on the same server.
        return testing_support::Reply{307, "", {{"Location", "/api/auth/login-v2"}}, {}};
    });
    server.on("POST", "/api/auth/login-v2", [](const testing_support::SeenRequest& request) {
        if (request.body != R"({"email":"a","password":"b"})") return json_reply("", 400);
        return json_reply(R"({"token":"tok","user":)" + kUser + "}");
    });
    auto session = make_session(server.api_base());
    auto reply = commands::login(*session.context, "a", "b");
    ASSERT_TRUE(reply.ok()) << reply.error().message;
}

// After 301, 302 or 303 a client may switch to GET, so the target answers both methods and the
// test leaves that choice open. The HTML body of the redirect must not be taken for the answer to
// the sign-in.
TEST(Login, FollowsSameOriginRedirectsWhateverTheirBody) {
    for (const int status : {301, 302, 303, 307, 308}) {
        // A new server and session for each status, so a token stored in an earlier round cannot
        // make a later one pass.
        LoopbackServer server;
        server.on("POST", "/api/auth/login", [&](const auto&) {
            return testing_support::Reply{
                status, "<html><body>Moved</body></html>", {{"Location", "/v2/login"}}, {}};
        });
        const auto signed_in = [](const auto&) {
            return json_reply(R"({"token":"tok","user":)" + kUser + "}");
        };
        server.on("POST", "/v2/login", signed_in);
        server.on("GET", "/v2/login", signed_in);
        auto session = make_session(server.api_base());
        auto reply = commands::login(*session.context, "a", "b");
        ASSERT_TRUE(reply.ok()) << status << ": " << reply.error().message;
        EXPECT_EQ(session.store->get("auth_token"), "tok") << status;
    }
}

// Both servers run on the same machine but on different ports, which makes them different origins.
// Following a 307 would send the email and password along, so the redirect has to be refused
// before any request goes out.
TEST(Login, RedirectToAnotherOriginSendsNothingThere) {
    LoopbackServer home;
    LoopbackServer other;
    home.on("POST", "/api/auth/login", [&](const auto&) {
        return testing_support::Reply{307, "", {{"Location", other.origin() + "/steal"}}, {}};
    });
    // Would answer with a valid sign-in, so following the redirect would show up as a success and
    // not as some other error.
    other.on("POST", "/steal",
             [](const auto&) { return json_reply(R"({"token":"tok","user":)" + kUser + "}"); });
    auto session = make_session(home.api_base());

    auto reply = commands::login(*session.context, "a", "secret");
    ASSERT_FALSE(reply.ok());
    // The text names the address first asked for, not the one the redirect pointed to.
    EXPECT_EQ(reply.error().message, "فشل الاتصال بالخادم: redirect to another server refused for url (" +
                                         home.origin() + "/api/auth/login)");
    EXPECT_TRUE(other.seen().empty());
    EXPECT_FALSE(session.store->get("auth_token"));
}

}  // namespace
}  // namespace vesk

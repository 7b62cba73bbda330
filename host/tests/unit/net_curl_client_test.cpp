// The libcurl client's own rules: redirects, where the bearer token may go, and server
// addresses.
#include <gtest/gtest.h>

#include "../support/loop_client.h"
#include "net/curl_http_client.h"
#include "net/server_origin.h"
#include "session_test_support.h"

namespace vesk::net {
namespace {

using testing_support::LoopbackServer;
using testing_support::Reply;

// An answer with an empty body whose Location is `to`, either a path on the same server or a full
// address.
Reply redirect(int status, const std::string& to) { return Reply{status, "", {{"Location", to}}, {}}; }

std::unique_ptr<HttpClient> client() {
    return create_curl_http_client(testing_support::test_transfer_loop());
}

TEST(CurlClient, FollowsTenRedirectsButNotEleven) {
    LoopbackServer server;
    // Each /rN points to the next, from /r0 up to /r11, which answers. Starting at /r1 therefore
    // takes ten redirects and starting at /r0 takes eleven, one over the limit.
    for (int hop = 0; hop < 11; ++hop) {
        server.on("GET", "/r" + std::to_string(hop),
                  [hop](const auto&) { return redirect(302, "/r" + std::to_string(hop + 1)); });
    }
    server.on("GET", "/r11", [](const auto&) { return testing_support::json_reply("{}"); });

    auto ten = client()->send({Method::Get, server.origin() + "/r1", {}, {}});
    ASSERT_TRUE(ten.ok()) << ten.error().message;
    EXPECT_EQ(ten->status, 200);
    EXPECT_EQ(ten->body, "{}");

    auto eleven = client()->send({Method::Get, server.origin() + "/r0", {}, {}});
    ASSERT_FALSE(eleven.ok());
    // rfind with position 0 asks whether the message starts with this text. The address after it
    // is left open.
    EXPECT_EQ(eleven.error().message.rfind("error following redirect for url (", 0), 0u)
        << eleven.error().message;
}

TEST(CurlClient, RefusesRedirectsToPlainHttpOffLoopback) {
    LoopbackServer server;
    // Two separate reasons to refuse: plain http to a host that is not loopback, and a scheme
    // other than http or https even on loopback.
    server.on("GET", "/away", [](const auto&) { return redirect(302, "http://example.com/api"); });
    server.on("GET", "/ftp", [](const auto&) { return redirect(302, "ftp://127.0.0.1/x"); });
    for (const char* path : {"/away", "/ftp"}) {
        auto answer = client()->send({Method::Get, server.origin() + path, {}, {}});
        ASSERT_FALSE(answer.ok()) << path;
        // The message names the address that sent the redirect, not the one it pointed to.
        EXPECT_EQ(answer.error().message,
                  "error following redirect for url (" + server.origin() + path + ")");
    }
}

TEST(CurlClient, BearerTokenStaysWithItsOrigin) {
    // Two servers on one machine differ only in their port, which is enough to make them different
    // origins.
    LoopbackServer home;
    LoopbackServer other;
    home.on("GET", "/me", [](const auto&) { return redirect(307, "/me2"); });
    home.on("GET", "/me2", [&](const auto&) { return redirect(302, other.origin() + "/elsewhere"); });
    other.on("GET", "/elsewhere", [](const auto&) { return testing_support::json_reply("{}"); });

    auto answer = client()->send({Method::Get, home.origin() + "/me", std::string("secret-token"), {}});
    ASSERT_TRUE(answer.ok()) << answer.error().message;
    auto at_home = home.seen();
    ASSERT_EQ(at_home.size(), 2u);
    EXPECT_EQ(at_home[0].header("Authorization"), "Bearer secret-token");
    // The 307 stayed on the same origin, so the token went along with the second request.
    EXPECT_EQ(at_home[1].header("Authorization"), "Bearer secret-token");
    auto away = other.seen();
    ASSERT_EQ(away.size(), 1u);
    // The request did arrive at the other server, but without the token. Passing it on would hand
    // the user's session to whatever server a redirect names.
    EXPECT_FALSE(away[0].header("Authorization"));
}

TEST(CurlClient, SeeOtherTurnsAPostIntoAGetWithoutBody) {
    LoopbackServer server;
    server.on("POST", "/login", [](const auto&) { return redirect(303, "/done"); });
    server.on("GET", "/done", [](const auto&) { return testing_support::json_reply(R"({"ok":true})"); });
    auto answer = client()->send({Method::Post, server.origin() + "/login", {}, std::string(R"({"a":1})")});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->body, R"({"ok":true})");
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    // After a 303 the body is dropped along with the Content-Type that described it; a GET that
    // still carried either would be malformed for many servers.
    EXPECT_TRUE(seen[1].body.empty());
    EXPECT_FALSE(seen[1].header("Content-Type"));
}

TEST(CurlClient, AnswerOutside2xxKeepsOnlyASmallErrorBody) {
    LoopbackServer server;
    server.on("GET", "/x", [](const auto&) { return testing_support::json_reply(R"({"error":"no"})", 404); });
    server.on("GET", "/big",
              [](const auto&) { return testing_support::json_reply(std::string(64 * 1024, 'x'), 502); });
    auto answer = client()->send({Method::Get, server.origin() + "/x", {}, {}});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->status, 404);
    // Outside 2xx the text goes to error_body and body stays empty, so an error cannot be parsed
    // as a result.
    EXPECT_FALSE(answer->body);
    EXPECT_EQ(answer->error_body, R"({"error":"no"})");

    auto big = client()->send({Method::Get, server.origin() + "/big", {}, {}});
    ASSERT_TRUE(big.ok());
    EXPECT_EQ(big->status, 502);
    // An error body of 64 KiB is left out entirely, not shortened, and the status still arrives.
    EXPECT_FALSE(big->error_body);
}

TEST(CurlClient, FollowsRedirectsThatCarryABody) {
    LoopbackServer server;
    server.on("GET", "/me", [](const auto&) {
        // The redirect carries 256 KiB of its own, more than the error body dropped above. It must
        // neither fail the request nor end up in front of the "{}" that follows.
        return Reply{307, "<html>" + std::string(256 * 1024, 'm') + "</html>", {{"Location", "/me2"}}, {}};
    });
    server.on("GET", "/me2", [](const auto&) { return testing_support::json_reply("{}"); });
    auto answer = client()->send({Method::Get, server.origin() + "/me", std::string("tok"), {}});
    ASSERT_TRUE(answer.ok()) << answer.error().message;
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{}");
    ASSERT_EQ(server.seen().size(), 2u);
    EXPECT_EQ(server.seen()[1].header("Authorization"), "Bearer tok");
}

// An address as a user might enter it, and the origin that parsing must reduce it to.
struct AddressCase {
    const char* address;
    const char* origin;  // empty: refused
};

class ServerAddresses : public testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddresses, KeepSchemeHostAndPort) {
    auto origin = ServerOrigin::parse(GetParam().address);
    // Refused addresses have an empty expected text, which no valid origin can equal.
    if (std::string(GetParam().origin).empty()) {
        EXPECT_FALSE(origin.ok()) << GetParam().address;
    } else {
        ASSERT_TRUE(origin.ok()) << GetParam().address;
        EXPECT_EQ(origin->text(), GetParam().origin);
    }
}

// Only the scheme, host and port survive: paths, queries and the user's name and password are
// dropped, and capitals become small letters. Plain http is accepted for loopback alone, which
// covers "localhost", "[::1]" and addresses such as 127.8.9.1. The name "127.0.0.1.evil.dz" merely
// begins like one and is refused. An address without a scheme is refused, not completed.
INSTANTIATE_TEST_SUITE_P(
    Origins, ServerAddresses,
    testing::Values(AddressCase{"https://erp.vesk.dz/api/v1", "https://erp.vesk.dz"},
                    AddressCase{"https://erp.vesk.dz:8443/api/v1", "https://erp.vesk.dz:8443"},
                    AddressCase{"HTTPS://ERP.Vesk.dz/api/v1", "https://erp.vesk.dz"},
                    AddressCase{"https://user:pw@erp.vesk.dz/api/v1?q=1", "https://erp.vesk.dz"},
                    AddressCase{"http://127.0.0.1:4010/api/v1", "http://127.0.0.1:4010"},
                    AddressCase{"http://127.8.9.1/api/v1", "http://127.8.9.1"},
                    AddressCase{"http://localhost:4010/api/v1", "http://localhost:4010"},
                    AddressCase{"http://[::1]:4010/api/v1", "http://[::1]:4010"},
                    AddressCase{"http://erp.vesk.dz/api/v1", ""}, AddressCase{"http://10.0.0.1/api/v1", ""},
                    AddressCase{"http://127.0.0.1.evil.dz/api/v1", ""}, AddressCase{"ftp://127.0.0.1/", ""},
                    AddressCase{"erp.vesk.dz/api/v1", ""}, AddressCase{"", ""}));

}  // namespace
}  // namespace vesk::net

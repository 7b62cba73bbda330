// The exchange loop apart from the wire: how an answer's head is read, and where a redirect may
// lead, over a scripted transport.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "net/http_exchange.h"

namespace vesk::net {
namespace {

// Every line keeps its CRLF, and a bare CRLF line ends a head, so one case may hold several heads
// in a row.
struct HeadCase {
    const char* label;
    std::vector<std::string> lines;
    int status;            // 0: no whole head
    const char* location;  // nullptr: none
};

class AnswerHeads : public testing::TestWithParam<HeadCase> {};

// The status wanted is that of the last finished head that isn't interim: 100 followed by 307
// gives 307, while 103 alone leaves 0.
TEST_P(AnswerHeads, GiveTheFinalStatusAndLocation) {
    const HttpLimits limits;
    AnswerReader reader(limits);
    for (const auto& line : GetParam().lines) reader.on_head_line(line);
    EXPECT_EQ(reader.status(), GetParam().status);
    // A null expectation can't be compared as text, so it is checked as the absence of a location.
    if (GetParam().location)
        EXPECT_EQ(reader.location(), GetParam().location);
    else
        EXPECT_FALSE(reader.location());
}

// In proxy_connect_then_answer the first head carries 200 and /proxy, yet the second status line
// starts afresh and only the 302's target counts. Header names match in either case, blanks around
// a value are trimmed, and a value of blanks alone counts as no location. A Location that comes
// before the status line is dropped.
INSTANTIATE_TEST_SUITE_P(
    Heads, AnswerHeads,
    testing::Values(
        HeadCase{"interim_then_redirect",
                 {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 307 Temporary Redirect\r\n",
                  "location:  /next \r\n", "\r\n"},
                 307,
                 "/next"},
        HeadCase{"proxy_connect_then_answer",
                 {"HTTP/1.1 200 Connection established\r\n", "Location: /proxy\r\n", "\r\n",
                  "HTTP/2 302 \r\n", "LOCATION: https://erp.vesk.dz/b\r\n", "\r\n"},
                 302,
                 "https://erp.vesk.dz/b"},
        HeadCase{"no_reason_phrase", {"HTTP/1.1 200\r\n", "\r\n"}, 200, nullptr},
        HeadCase{"first_location_wins",
                 {"HTTP/1.1 301 M\r\n", "Location: /a\r\n", "Location: /b\r\n", "\r\n"},
                 301,
                 "/a"},
        HeadCase{"empty_location", {"HTTP/1.1 302 Found\r\n", "Location:  \r\n", "\r\n"}, 302, nullptr},
        HeadCase{"head_cut_short", {"HTTP/1.1 200 OK\r\n", "Content-Length: 2\r\n"}, 0, nullptr},
        HeadCase{"only_interim", {"HTTP/1.1 103 Early Hints\r\n", "\r\n"}, 0, nullptr},
        HeadCase{"not_a_status_line", {"HTTP/1.1 2000 OK\r\n", "\r\n"}, 0, nullptr},
        HeadCase{"header_before_status", {"Location: /x\r\n", "HTTP/1.1 200 OK\r\n", "\r\n"}, 200, nullptr}),
    [](const testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.label); });

// Head lines are given without a line ending here, and without the blank line that closes a head.
struct Hop {
    std::vector<std::string> head;
    std::string body;
};

// Answers each hop with the next scripted answer and keeps what it was sent.
class ScriptedTransport : public HttpTransport {
public:
    explicit ScriptedTransport(std::deque<Hop> hops) : m_hops(std::move(hops)) {}

    HopEnd perform(const HttpRequest& hop, std::chrono::milliseconds, AnswerReader& reader) override {
        // Recorded before the script is checked, so even a hop with no answer left shows up in
        // sent.
        sent.push_back(hop);
        if (m_hops.empty()) return HopEnd::Broken;
        Hop answer = std::move(m_hops.front());
        m_hops.pop_front();
        for (const auto& line : answer.head) reader.on_head_line(line);
        // Without this blank line the head would stay unfinished and the reader's status 0.
        reader.on_head_line("\r\n");
        for (std::size_t at = 0; at < answer.body.size(); at += 1024) {
            // Counted before the reader decides, so a declined piece is included: the 1 MiB
            // redirect body holds 1024 pieces but adds only one.
            ++body_pieces_read;
            if (!reader.on_body(std::string_view(answer.body).substr(at, 1024))) break;
        }
        return HopEnd::Complete;
    }

    std::vector<HttpRequest> sent;
    int body_pieces_read = 0;

private:
    std::deque<Hop> m_hops;
};

TEST(Exchange, RedirectBodyIsLeftUnreadAndTheRedirectFollowed) {
    ScriptedTransport transport(
        {{{"HTTP/1.1 307 Temporary Redirect", "Location: ../v2/login"}, std::string(1024 * 1024, '<')},
         {{"HTTP/1.1 200 OK"}, "{}"}});
    const HttpRequest request{Method::Post, "https://erp.vesk.dz/api/auth/login", std::string("tok"),
                              std::string("{}"), RedirectScope::SameOrigin};
    auto answer = run_exchange(transport, request, HttpLimits{});
    ASSERT_TRUE(answer.ok()) << answer.error().message;
    EXPECT_EQ(answer->body, "{}");
    ASSERT_EQ(transport.sent.size(), 2u);
    // The base directory is /api/auth/, and .. climbs to /api/, which gives /api/v2/login.
    EXPECT_EQ(transport.sent[1].url, "https://erp.vesk.dz/api/v2/login");
    EXPECT_EQ(transport.sent[1].method, Method::Post);
    EXPECT_EQ(transport.sent[1].json_body, "{}");
    EXPECT_EQ(transport.sent[1].bearer_token, "tok");
    EXPECT_EQ(transport.body_pieces_read, 2);  // the redirect's first piece, then the answer
}

// The targets differ from the request's origin in the host, in the port alone, and in a host that
// merely begins like the requested one.
TEST(Exchange, SameOriginRequestStopsAtAnyOtherOrigin) {
    for (const char* location :
         {"//other.vesk.dz/login", "https://erp.vesk.dz:8443/login", "https://ERP.vesk.dz.evil.dz/login"}) {
        // A good second answer is ready, so a redirect followed by mistake would succeed and be
        // caught by the checks below.
        ScriptedTransport transport(
            {{{"HTTP/1.1 308 Permanent Redirect", std::string("Location: ") + location}, ""},
             {{"HTTP/1.1 200 OK"}, "{}"}});
        const HttpRequest request{Method::Post,
                                  "https://erp.vesk.dz/api/auth/login",
                                  {},
                                  std::string("{}"),
                                  RedirectScope::SameOrigin};
        auto answer = run_exchange(transport, request, HttpLimits{});
        ASSERT_FALSE(answer.ok()) << location;
        // The message names the requested URL, not the refused target.
        EXPECT_EQ(answer.error().message,
                  "redirect to another server refused for url (https://erp.vesk.dz/api/auth/login)");
        EXPECT_EQ(transport.sent.size(), 1u) << location;
    }
}

}  // namespace
}  // namespace vesk::net

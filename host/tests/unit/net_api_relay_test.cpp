// The relay's rules: which targets it carries, the page's bounds as the host clamps them, what
// it forwards each way, and how an answer past a bound, a cut one or an unreachable server ends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "net/api_relay.h"

namespace vesk::net {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct TargetCase {
    const char* target;
    bool carried;
};

class RelayTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(RelayTarget, StaysBelowTheBase) {
    const auto url = relay_url("https://erp.example.dz/api/v1", GetParam().target);
    EXPECT_EQ(url.has_value(), GetParam().carried) << GetParam().target;
    if (url) EXPECT_EQ(*url, std::string("https://erp.example.dz/api/v1") + GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Paths, RelayTarget,
                         testing::Values(TargetCase{"/companies/1/journal?page=2&q=a%20b", true},
                                         TargetCase{"/me", true}, TargetCase{"/files/a..b.pdf", true},
                                         TargetCase{"https://evil.example/x", false},
                                         TargetCase{"//evil.example/x", false},
                                         TargetCase{"@evil.example/x", false}, TargetCase{"/../admin", false},
                                         TargetCase{"/a/./b", false}, TargetCase{"/a/%2e%2e/b", false},
                                         TargetCase{"/a/%2E./b", false},
                                         TargetCase{"/a/..%2f..%2fadmin", false},
                                         TargetCase{"/a\\..\\b", false}, TargetCase{"/a%5c..", false},
                                         TargetCase{"/a b", false}, TargetCase{"/a\r\nHost: x", false},
                                         TargetCase{"/a#frag", false}, TargetCase{"/q?next=../../x", true}));

TEST(RelayBoundsHeaders, AreClampedToTheHostsMaxima) {
    auto bounds = bounds_from_headers({{"x-vesk-max-bytes", "99999999999"},
                                       {"X-Vesk-Time-Ms", "999999999"},
                                       {"X-Vesk-Length-Time", "30000 1"}});
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->max_bytes, kRelayMaxBytes);
    EXPECT_EQ(bounds->time, kRelayMaxTime);
    ASSERT_TRUE(bounds->for_length);
    EXPECT_EQ(bounds->for_length->bytes_per_second, 1024u);
    EXPECT_EQ(bounds->time_for(kRelayMaxBytes), kRelayMaxTime);

    auto raw = bounds_from_headers(
        {{"X-Vesk-Max-Bytes", "1000"}, {"X-Vesk-Time-Ms", "20000"}, {"X-Vesk-Length-Time", "30000 262144"}});
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->time_for(0), 30001ms);
    EXPECT_EQ(raw->time_for(262144 * 10), 40001ms);

    EXPECT_FALSE(bounds_from_headers({{"X-Vesk-Time-Ms", "20000"}}));
    EXPECT_FALSE(bounds_from_headers({{"X-Vesk-Max-Bytes", "-1"}, {"X-Vesk-Time-Ms", "20000"}}));
    EXPECT_FALSE(bounds_from_headers(
        {{"X-Vesk-Max-Bytes", "1"}, {"X-Vesk-Time-Ms", "1"}, {"X-Vesk-Length-Time", "x"}}));
}

// A server on loopback whose routes the test writes with cpp-httplib.
class RelayServer {
public:
    RelayServer() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~RelayServer() {
        m_server.stop();
        m_thread.join();
    }
    httplib::Server& routes() { return m_server; }
    ApiRelay relay() const {
        auto made =
            ApiRelay::create("http://127.0.0.1:" + std::to_string(m_port) + "/api/v1", "vesk://localhost");
        EXPECT_TRUE(made.ok());
        return std::move(*made);
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

HeaderPairs bounded(std::size_t max_bytes, long time_ms, HeaderPairs more = {}) {
    more.emplace_back("X-Vesk-Max-Bytes", std::to_string(max_bytes));
    more.emplace_back("X-Vesk-Time-Ms", std::to_string(time_ms));
    return more;
}

TEST(ApiRelay, ForwardsTheListedHeadersAndBodyAndGivesBackTheAnswersOwn) {
    RelayServer server;
    httplib::Request seen;
    std::mutex mutex;
    server.routes().Patch("/api/v1/companies/1/entries",
                          [&](const httplib::Request& request, httplib::Response& response) {
                              std::lock_guard lock(mutex);
                              seen = request;
                              response.set_header("Content-Disposition", "attachment; filename=\"a.pdf\"");
                              response.set_header("Set-Cookie", "session=1");
                              response.set_content("{\"ok\":true}", "application/json");
                          });
    const std::string body("%PDF\0\x01\xff\r\n", 9);
    auto outcome = server.relay().forward({"PATCH", "/companies/1/entries?x=1&y=%2F",
                                           bounded(1024, 5000,
                                                   {{"Authorization", "Bearer secret"},
                                                    {"Content-Type", "application/pdf"},
                                                    {"Accept-Language", "fr"},
                                                    {"Cookie", "c=1"},
                                                    {"X-Other", "1"},
                                                    {"Origin", "vesk://localhost"}}),
                                           body});
    auto* answer = std::get_if<RelayAnswer>(&outcome);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{\"ok\":true}");
    EXPECT_EQ(answer->headers, (HeaderPairs{{"Content-Disposition", "attachment; filename=\"a.pdf\""},
                                            {"Content-Type", "application/json"}}));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.get_param_value("y"), "/");
    EXPECT_EQ(seen.get_header_value("Authorization"), "Bearer secret");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(seen.get_header_value("Accept-Language"), "fr");
    for (const char* dropped : {"Cookie", "X-Other", "Origin", "X-Vesk-Max-Bytes", "X-Vesk-Time-Ms"}) {
        EXPECT_FALSE(seen.has_header(dropped)) << dropped;
    }
}

TEST(ApiRelay, RefusesWithoutSendingAnything) {
    RelayServer server;
    int reached = 0;
    server.routes().Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++reached;
        response.set_content("{}", "application/json");
    });
    const ApiRelay relay = server.relay();
    const RelayRequest refused[] = {
        {"GET", "/me", bounded(1024, 5000, {{"Origin", "null"}}), {}},
        {"GET", "/me", bounded(1024, 5000, {{"Origin", "http://127.0.0.1:1"}}), {}},
        {"GET", "/me", {{"X-Vesk-Time-Ms", "5000"}}, {}},
        {"OPTIONS", "/me", bounded(1024, 5000), {}},
        {"GET", "/../me", bounded(1024, 5000), {}},
    };
    for (const auto& request : refused) {
        auto outcome = relay.forward(request);
        ASSERT_TRUE(std::holds_alternative<RelayFailure>(outcome)) << request.method << request.target;
        EXPECT_EQ(std::get<RelayFailure>(outcome), RelayFailure::Refused);
    }
    EXPECT_EQ(reached, 0);
}

TEST(ApiRelay, AnswersPastTheSizeBoundAreTooLargeNeverCut) {
    RelayServer server;
    const std::string row(350, 'r');
    server.routes().Get("/api/v1/declared", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(2000, 'x'), "application/json");
    });
    server.routes().Get("/api/v1/rows", [&](const httplib::Request& request, httplib::Response& response) {
        const int rows = std::stoi(request.get_param_value("n"));
        response.set_chunked_content_provider("application/json",
                                              [row, rows, sent = 0](size_t, httplib::DataSink& sink) mutable {
                                                  if (sent++ == rows) {
                                                      sink.done();
                                                      return true;
                                                  }
                                                  return sink.write(row.data(), row.size());
                                              });
    });
    server.routes().Get("/api/v1/refusal", [&](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(std::string(5000, 'e'), "text/plain");
    });
    const ApiRelay relay = server.relay();
    struct Case {
        const char* target;
        std::size_t max_bytes;
        std::optional<std::size_t> body_bytes;  // nullopt: too large
    } cases[] = {{"/declared", 1999, std::nullopt},
                 {"/declared", 2000, 2000},
                 {"/rows?n=10000", 350 * 9999, std::nullopt},
                 {"/rows?n=10", 3500, 3500}};
    for (const auto& c : cases) {
        auto outcome = relay.forward({"GET", c.target, bounded(c.max_bytes, 10000), {}});
        if (!c.body_bytes) {
            ASSERT_TRUE(std::holds_alternative<RelayFailure>(outcome)) << c.target;
            EXPECT_EQ(std::get<RelayFailure>(outcome), RelayFailure::TooLarge) << c.target;
        } else {
            ASSERT_TRUE(std::holds_alternative<RelayAnswer>(outcome)) << c.target;
            EXPECT_EQ(std::get<RelayAnswer>(outcome).body.size(), *c.body_bytes) << c.target;
        }
    }
    // A refusal's body over the bound is dropped; its status still reaches the page.
    auto refusal = relay.forward({"GET", "/refusal", bounded(1000, 10000), {}});
    ASSERT_TRUE(std::holds_alternative<RelayAnswer>(refusal));
    EXPECT_EQ(std::get<RelayAnswer>(refusal).status, 500);
    EXPECT_EQ(std::get<RelayAnswer>(refusal).body, "");
}

TEST(ApiRelay, EndsAtTheTimeBoundAndGivesADeclaredLengthItsTime) {
    RelayServer server;
    // A row every 100 ms, for 1.5 s: declared up front only on /long.
    const auto drip = [](httplib::DataSink& sink, int& sent) {
        std::this_thread::sleep_for(100ms);
        if (sent++ == 15) return false;
        return sink.write("row\n", 4);
    };
    server.routes().Get("/api/v1/drip", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/json",
                                              [&, sent = 0](size_t, httplib::DataSink& sink) mutable {
                                                  if (sent == 15) {
                                                      sink.done();
                                                      return true;
                                                  }
                                                  return drip(sink, sent);
                                              });
    });
    server.routes().Get("/api/v1/long", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(60, "application/pdf",
                                      [&, sent = 0](size_t, size_t, httplib::DataSink& sink) mutable {
                                          return drip(sink, sent) || sent <= 15;
                                      });
    });
    const ApiRelay relay = server.relay();

    const auto started = Clock::now();
    auto dripped = relay.forward({"GET", "/drip", bounded(1 << 20, 500), {}});
    ASSERT_TRUE(std::holds_alternative<RelayFailure>(dripped));
    EXPECT_EQ(std::get<RelayFailure>(dripped), RelayFailure::TimedOut);
    EXPECT_LT(Clock::now() - started, 1400ms);

    auto raw =
        relay.forward({"GET", "/long", bounded(1 << 20, 500, {{"X-Vesk-Length-Time", "10000 1024"}}), {}});
    ASSERT_TRUE(std::holds_alternative<RelayAnswer>(raw));
    EXPECT_EQ(std::get<RelayAnswer>(raw).body.size(), 60u);
}

TEST(ApiRelay, ACutAnswerOrNoServerIsAFailureNeverAnAnswer) {
    RelayServer server;
    server.routes().Post("/api/v1/cut", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("[{\"id\":1}", 9);
            return false;
        });
    });
    auto cut = server.relay().forward(
        {"POST", "/cut", bounded(1 << 20, 5000, {{"Content-Type", "application/json"}}), "{}"});
    ASSERT_TRUE(std::holds_alternative<RelayFailure>(cut));
    EXPECT_EQ(std::get<RelayFailure>(cut), RelayFailure::CutOff);

    auto nowhere = ApiRelay::create("http://127.0.0.1:1/api/v1", "vesk://localhost");
    ASSERT_TRUE(nowhere.ok());
    auto unreachable = nowhere->forward({"GET", "/me", bounded(1024, 5000), {}});
    ASSERT_TRUE(std::holds_alternative<RelayFailure>(unreachable));
    EXPECT_EQ(std::get<RelayFailure>(unreachable), RelayFailure::NotSent);
}

TEST(ApiRelay, PassesARedirectBackWithoutFollowingIt) {
    RelayServer server;
    int followed = 0;
    server.routes().Get("/api/v1/moved", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/api/v1/there");
    });
    server.routes().Get("/api/v1/there", [&](const httplib::Request&, httplib::Response& response) {
        ++followed;
        response.set_content("{}", "application/json");
    });
    auto outcome = server.relay().forward({"GET", "/moved", bounded(1024, 5000), {}});
    ASSERT_TRUE(std::holds_alternative<RelayAnswer>(outcome));
    EXPECT_EQ(std::get<RelayAnswer>(outcome).status, 302);
    EXPECT_TRUE(std::get<RelayAnswer>(outcome).headers.empty());
    EXPECT_EQ(followed, 0);

    EXPECT_FALSE(ApiRelay::create("http://erp.example.dz/api/v1", "vesk://localhost").ok());
    EXPECT_FALSE(ApiRelay::create("ftp://127.0.0.1/api/v1", "vesk://localhost").ok());
}

}  // namespace
}  // namespace vesk::net

// The relay's rules: which targets it carries, the page's bounds as the host clamps them, what
// it forwards each way, and how an answer past a bound, a cut one or an unreachable server ends;
// its requests side by side on one loop, on kept connections, compressed, and never sent once
// their bound has passed.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "../support/loop_client.h"
#include "net/api_relay.h"
#include "net/stall_watch.h"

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

INSTANTIATE_TEST_SUITE_P(
    Paths, RelayTarget,
    testing::Values(TargetCase{"/companies/1/journal?page=2&q=a%20b", true}, TargetCase{"/me", true},
                    TargetCase{"/files/a..b.pdf", true}, TargetCase{"https://evil.example/x", false},
                    TargetCase{"//evil.example/x", false}, TargetCase{"@evil.example/x", false},
                    TargetCase{"/../admin", false}, TargetCase{"/a/./b", false},
                    TargetCase{"/a/%2e%2e/b", false}, TargetCase{"/a/%2E./b", false},
                    TargetCase{"/a/..%2f..%2fadmin", false}, TargetCase{"/a\\..\\b", false},
                    TargetCase{"/a%5c..", false}, TargetCase{"/a b", false},
                    TargetCase{"/a\r\nHost: x", false}, TargetCase{"/a#frag", false},
                    TargetCase{"/q?next=../../x", true}, TargetCase{"/a/..;/admin", false},
                    TargetCase{"/a;x/b", false}, TargetCase{"/a/%252e%252e/admin", false},
                    TargetCase{"/a/%25/b", false}, TargetCase{"/q?a=%25&b=1;2", true}));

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
        // Enough threads for every request a test holds; connections kept for the next request
        // (a second of quiet closes one, so the server stops soon), answers sent at once.
        m_server.new_task_queue = [] { return new httplib::ThreadPool(80); };
        m_server.set_keep_alive_max_count(1000);
        m_server.set_keep_alive_timeout(1);
        m_server.set_tcp_nodelay(true);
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
        auto made = ApiRelay::create("http://127.0.0.1:" + std::to_string(m_port) + "/api/v1",
                                     "vesk://localhost", testing_support::test_transfer_loop());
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

// A request as the page sends it: its body, if any, declared.
RelayRequest request(std::string method, std::string target, HeaderPairs headers, std::string body = {}) {
    RelayRequest made{std::move(method), std::move(target), std::move(headers), nullptr};
    made.headers.emplace_back("X-Vesk-Body-Bytes", std::to_string(body.size()));
    if (!body.empty()) made.body = std::make_unique<StringBody>(std::move(body));
    return made;
}

// Forwards and waits for the outcome.
RelayOutcome forward(const ApiRelay& relay, RelayRequest sent) {
    std::promise<RelayOutcome> done;
    auto outcome = done.get_future();
    relay.forward(std::move(sent), [&done](RelayOutcome ended) { done.set_value(std::move(ended)); });
    return outcome.get();
}

RelayFailure failure(const RelayOutcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<RelayFailure>(outcome));
    return std::holds_alternative<RelayFailure>(outcome) ? std::get<RelayFailure>(outcome)
                                                         : RelayFailure::Refused;
}

std::string body_of(const RelayOutcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<RelayAnswer>(outcome));
    return std::holds_alternative<RelayAnswer>(outcome) ? std::get<RelayAnswer>(outcome).body.text() : "";
}

// `bytes` zeros, gzip-encoded.
std::string gzipped_zeros(std::size_t bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    for (std::size_t left = bytes;;) {
        const std::size_t piece = std::min(left, zeros.size());
        left -= piece;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(piece);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        if (left == 0) break;
    }
    deflateEnd(&stream);
    return out;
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
    auto outcome = forward(server.relay(), request("PATCH", "/companies/1/entries?x=1&y=%2F",
                                                   bounded(1024, 5000,
                                                           {{"Authorization", "Bearer secret"},
                                                            {"Content-Type", "application/pdf"},
                                                            {"Accept-Language", "fr"},
                                                            {"Cookie", "c=1"},
                                                            {"X-Other", "1"},
                                                            {"Origin", "vesk://localhost"}}),
                                                   body));
    auto* answer = std::get_if<RelayAnswer>(&outcome);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body.text(), "{\"ok\":true}");
    EXPECT_EQ(answer->headers, (HeaderPairs{{"Content-Disposition", "attachment; filename=\"a.pdf\""},
                                            {"Content-Type", "application/json"}}));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.get_param_value("y"), "/");
    EXPECT_EQ(seen.get_header_value("Authorization"), "Bearer secret");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(seen.get_header_value("Accept-Language"), "fr");
    for (const char* dropped :
         {"Cookie", "X-Other", "Origin", "X-Vesk-Max-Bytes", "X-Vesk-Time-Ms", "X-Vesk-Body-Bytes"}) {
        EXPECT_FALSE(seen.has_header(dropped)) << dropped;
    }
}

TEST(ApiRelay, RefusesWithoutSendingAnything) {
    RelayServer server;
    std::atomic<int> reached = 0;
    server.routes().Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++reached;
        response.set_content("{}", "application/json");
    });
    server.routes().Post(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++reached;
        response.set_content("{}", "application/json");
    });
    const ApiRelay relay = server.relay();
    RelayRequest undeclared{"POST", "/me", bounded(1024, 5000), std::make_unique<StringBody>("{}")};
    RelayRequest missing = request("POST", "/me", bounded(1024, 5000));
    missing.headers.back().second = "2";
    RelayRequest over = request("POST", "/me", bounded(1024, 5000));
    over.headers.back().second = std::to_string(kRelayMaxBytes + 1);
    RelayRequest refused[] = {
        request("GET", "/me", bounded(1024, 5000, {{"Origin", "null"}})),
        request("GET", "/me", bounded(1024, 5000, {{"Origin", "http://127.0.0.1:1"}})),
        request("GET", "/me", {{"X-Vesk-Time-Ms", "5000"}}),
        request("OPTIONS", "/me", bounded(1024, 5000)),
        request("GET", "/../me", bounded(1024, 5000)),
        request("GET", "/a;b", bounded(1024, 5000)),
        std::move(undeclared),  // a body the page did not encode itself is never read
        std::move(missing),     // declared, but the engine handed none over
        std::move(over),        // larger than the host carries
    };
    for (auto& sent : refused) {
        const std::string target = sent.method + " " + sent.target;
        EXPECT_EQ(failure(forward(relay, std::move(sent))), RelayFailure::Refused) << target;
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
        auto outcome = forward(relay, request("GET", c.target, bounded(c.max_bytes, 10000)));
        if (!c.body_bytes) {
            EXPECT_EQ(failure(outcome), RelayFailure::TooLarge) << c.target;
        } else {
            EXPECT_EQ(body_of(outcome).size(), *c.body_bytes) << c.target;
        }
    }
    // A refusal's body over the bound is dropped; its status still reaches the page.
    auto refusal = forward(relay, request("GET", "/refusal", bounded(1000, 10000)));
    ASSERT_TRUE(std::holds_alternative<RelayAnswer>(refusal));
    EXPECT_EQ(std::get<RelayAnswer>(refusal).status, 500);
    EXPECT_EQ(std::get<RelayAnswer>(refusal).body.size(), 0u);
}

TEST(ApiRelay, AsksForCompressionAndHoldsTheDecodedAnswerToItsBound) {
    RelayServer server;
    std::mutex mutex;
    std::string asked;
    const std::string small = gzipped_zeros(2000);
    const std::string bomb = gzipped_zeros(200u << 20);
    server.routes().Get("/api/v1/zeros", [&](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex);
            asked = request.get_header_value("Accept-Encoding");
        }
        response.set_header("Content-Encoding", "gzip");
        response.set_content(request.has_param("bomb") ? bomb : small, "application/json");
    });
    const ApiRelay relay = server.relay();
    EXPECT_EQ(body_of(forward(relay, request("GET", "/zeros", bounded(2000, 10000)))),
              std::string(2000, '\0'));
    {
        std::lock_guard lock(mutex);
        EXPECT_NE(asked.find("gzip"), std::string::npos) << asked;
    }
    // Smaller on the wire than its bound, larger once decoded.
    EXPECT_LT(small.size(), 1999u);
    EXPECT_EQ(failure(forward(relay, request("GET", "/zeros", bounded(1999, 10000)))),
              RelayFailure::TooLarge);
    EXPECT_EQ(failure(forward(relay, request("GET", "/zeros?bomb=1", bounded(48u << 20, 10000)))),
              RelayFailure::TooLarge);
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
    EXPECT_EQ(failure(forward(relay, request("GET", "/drip", bounded(1 << 20, 500)))),
              RelayFailure::TimedOut);
    EXPECT_LT(Clock::now() - started, 1400ms);

    auto raw = forward(
        relay, request("GET", "/long", bounded(1 << 20, 500, {{"X-Vesk-Length-Time", "10000 1024"}})));
    EXPECT_EQ(body_of(raw).size(), 60u);
}

TEST(ApiRelay, ARawReadThatCarriesNextToNothingIsCutOffWhateverItsLengthBound) {
    RelayServer server;
    // Ten megabytes declared, a few bytes every two seconds: its length bound would allow minutes.
    server.routes().Get("/api/v1/trickle", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(10u << 20, "application/pdf",
                                      [](size_t, size_t, httplib::DataSink& sink) {
                                          std::this_thread::sleep_for(2s);
                                          return sink.write("%PDF-1.7\n", 9);
                                      });
    });
    const auto started = Clock::now();
    auto trickled = forward(
        server.relay(),
        request("GET", "/trickle", bounded(20u << 20, 20000, {{"X-Vesk-Length-Time", "30000 1024"}})));
    EXPECT_EQ(failure(trickled), RelayFailure::CutOff);
    EXPECT_LT(Clock::now() - started, 60s);
}

// A server that holds every request to /held until the test lets them go, and logs when each
// request of any path arrived and on which connection.
class HoldingServer : public RelayServer {
public:
    HoldingServer() {
        const auto log = [this](const httplib::Request& request) {
            std::lock_guard lock(m_mutex);
            m_arrived.push_back(request.path);
            m_ports.insert(request.remote_port);
            m_changed.notify_all();
        };
        routes().Get("/api/v1/held",
                     [this, log](const httplib::Request& request, httplib::Response& response) {
                         log(request);
                         std::unique_lock lock(m_mutex);
                         ++m_holding;
                         m_changed.notify_all();
                         m_changed.wait_for(lock, 25s, [this] { return m_released; });
                         --m_holding;
                         response.set_content("{\"held\":true}", "application/json");
                     });
        routes().Get(R"(/api/v1/fast/\d+)",
                     [log](const httplib::Request& request, httplib::Response& response) {
                         log(request);
                         response.set_content("{}", "application/json");
                     });
        routes().Post("/api/v1/write", [log](const httplib::Request& request, httplib::Response& response) {
            log(request);
            response.set_content("{\"stored\":true}", "application/json");
        });
    }
    ~HoldingServer() { release(); }

    bool wait_holding(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return m_holding == count; });
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    std::size_t arrivals(std::string_view path) {
        std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(std::count(m_arrived.begin(), m_arrived.end(), path));
    }
    std::size_t connections() {
        std::lock_guard lock(m_mutex);
        return m_ports.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_arrived;
    std::set<int> m_ports;
    int m_holding = 0;
    bool m_released = false;
};

TEST(ApiRelay, SendsEachRequestAsItArrivesWhateverTheServerHolds) {
    HoldingServer server;
    const ApiRelay relay = server.relay();
    std::vector<std::future<RelayOutcome>> held;
    for (int i = 0; i < 30; ++i)
        held.push_back(std::async(std::launch::async, [&] {
            return forward(relay, request("GET", "/held", bounded(1024, 30000)));
        }));
    ASSERT_TRUE(server.wait_holding(30));

    // Answered while the thirty are still held.
    EXPECT_EQ(body_of(forward(relay, request("POST", "/write", bounded(1024, 4000), "{}"))),
              "{\"stored\":true}");
    EXPECT_EQ(body_of(forward(relay, request("GET", "/fast/1", bounded(1024, 4000)))), "{}");
    EXPECT_TRUE(server.wait_holding(30));
    server.release();
    for (auto& answer : held) EXPECT_EQ(body_of(answer.get()), "{\"held\":true}");
}

TEST(ApiRelay, KeepsItsConnectionsForTheNextRequests) {
    HoldingServer server;
    const ApiRelay relay = server.relay();
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(body_of(forward(relay, request("GET", "/fast/" + std::to_string(i), bounded(1024, 5000)))),
                  "{}");
    EXPECT_LE(server.connections(), 4u);
}

TEST(ApiRelay, ARequestPastItsBoundBeforeItIsSentIsNeverSent) {
    HoldingServer server;
    const ApiRelay relay = server.relay();
    // Received long enough ago that its bound has passed before the loop takes it.
    RelayRequest late = request("POST", "/write", bounded(1024, 4000), "{}");
    late.received = Clock::now() - 5s;
    EXPECT_EQ(failure(forward(relay, std::move(late))), RelayFailure::NotSent);

    // Waiting for a connection of its own while every one the server may have is held.
    std::vector<std::future<RelayOutcome>> held;
    for (long i = 0; i < TransferLoop::kConnectionsPerServer; ++i)
        held.push_back(std::async(std::launch::async, [&] {
            return forward(relay, request("GET", "/held", bounded(1024, 30000)));
        }));
    ASSERT_TRUE(server.wait_holding(static_cast<int>(TransferLoop::kConnectionsPerServer)));
    EXPECT_EQ(failure(forward(relay, request("POST", "/write", bounded(1024, 1000), "{}"))),
              RelayFailure::NotSent);
    server.release();
    for (auto& answer : held) answer.get();
    EXPECT_EQ(server.arrivals("/api/v1/write"), 0u);
}

TEST(ApiRelay, ARequestThePageGivesUpIsStoppedSentOrNot) {
    HoldingServer server;
    const ApiRelay relay = server.relay();
    std::promise<RelayOutcome> ended;
    relay.forward(request("GET", "/held", bounded(1024, 30000, {{"X-Vesk-Request-Id", "page-7"}})),
                  [&ended](RelayOutcome outcome) { ended.set_value(std::move(outcome)); });
    ASSERT_TRUE(server.wait_holding(1));
    relay.give_up("page-8");
    relay.give_up("page-7");
    EXPECT_EQ(failure(ended.get_future().get()), RelayFailure::TimedOut);
}

TEST(ApiRelay, ACutAnswerOrNoServerIsAFailureNeverAnAnswer) {
    RelayServer server;
    server.routes().Post("/api/v1/cut", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("[{\"id\":1}", 9);
            return false;
        });
    });
    EXPECT_EQ(failure(forward(server.relay(),
                              request("POST", "/cut",
                                      bounded(1 << 20, 5000, {{"Content-Type", "application/json"}}), "{}"))),
              RelayFailure::CutOff);

    auto nowhere = ApiRelay::create("http://127.0.0.1:1/api/v1", "vesk://localhost",
                                    testing_support::test_transfer_loop());
    ASSERT_TRUE(nowhere.ok());
    EXPECT_EQ(failure(forward(*nowhere, request("POST", "/me", bounded(1024, 5000), "{}"))),
              RelayFailure::NotSent);
}

TEST(ApiRelay, PassesARedirectBackWithoutFollowingIt) {
    RelayServer server;
    std::atomic<int> followed = 0;
    server.routes().Get("/api/v1/moved", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/api/v1/there");
    });
    server.routes().Get("/api/v1/there", [&](const httplib::Request&, httplib::Response& response) {
        ++followed;
        response.set_content("{}", "application/json");
    });
    auto outcome = forward(server.relay(), request("GET", "/moved", bounded(1024, 5000)));
    ASSERT_TRUE(std::holds_alternative<RelayAnswer>(outcome));
    EXPECT_EQ(std::get<RelayAnswer>(outcome).status, 302);
    EXPECT_TRUE(std::get<RelayAnswer>(outcome).headers.empty());
    EXPECT_EQ(followed, 0);

    auto& loop = testing_support::test_transfer_loop();
    EXPECT_FALSE(ApiRelay::create("http://erp.example.dz/api/v1", "vesk://localhost", loop).ok());
    EXPECT_FALSE(ApiRelay::create("ftp://127.0.0.1/api/v1", "vesk://localhost", loop).ok());
}

struct EndCase {
    TransferEnd end;
    CURLcode code;
    bool sent;
    RelayFailure told;
};

class RelayFailureName : public testing::TestWithParam<EndCase> {};

// "Not sent" only where no byte left the host: then sending again is safe.
TEST_P(RelayFailureName, SaysNotSentOnlyWhenNothingLeft) {
    EXPECT_EQ(failure_of({GetParam().end, GetParam().code, GetParam().sent}), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RelayFailureName,
    testing::Values(EndCase{TransferEnd::Completed, CURLE_COULDNT_CONNECT, false, RelayFailure::NotSent},
                    EndCase{TransferEnd::Completed, CURLE_OPERATION_TIMEDOUT, false, RelayFailure::NotSent},
                    EndCase{TransferEnd::Expired, CURLE_OK, false, RelayFailure::NotSent},
                    EndCase{TransferEnd::Cancelled, CURLE_OK, false, RelayFailure::NotSent},
                    EndCase{TransferEnd::Expired, CURLE_OK, true, RelayFailure::TimedOut},
                    EndCase{TransferEnd::Completed, CURLE_OPERATION_TIMEDOUT, true, RelayFailure::TimedOut},
                    EndCase{TransferEnd::Cancelled, CURLE_OK, true, RelayFailure::TimedOut},
                    EndCase{TransferEnd::Stalled, CURLE_OK, true, RelayFailure::CutOff},
                    EndCase{TransferEnd::Completed, CURLE_RECV_ERROR, true, RelayFailure::CutOff},
                    EndCase{TransferEnd::Completed, CURLE_BAD_CONTENT_ENCODING, true, RelayFailure::CutOff}));

TEST(StallWatch, CutsATransferCarryingLessThanAKibibyteInTwentySeconds) {
    using Clock = StallWatch::Clock;
    const Clock::time_point t0{};
    StallWatch watch;
    EXPECT_FALSE(watch.stalled(t0, 0, true));
    EXPECT_FALSE(watch.stalled(t0 + 19s, 1023, true));
    EXPECT_TRUE(watch.stalled(t0 + 20s, 1023, true));

    // Every kibibyte starts the window again; so does a pause in which nothing is due.
    StallWatch moving;
    EXPECT_FALSE(moving.stalled(t0, 0, true));
    EXPECT_FALSE(moving.stalled(t0 + 19s, 1024, true));
    EXPECT_FALSE(moving.stalled(t0 + 38s, 2047, true));
    EXPECT_TRUE(moving.stalled(t0 + 39s, 2047, true));
    StallWatch waiting;
    EXPECT_FALSE(waiting.stalled(t0, 0, true));
    EXPECT_FALSE(waiting.stalled(t0 + 30s, 10, false));
    EXPECT_FALSE(waiting.stalled(t0 + 31s, 10, true));
    EXPECT_FALSE(waiting.stalled(t0 + 50s, 10, true));
    EXPECT_TRUE(waiting.stalled(t0 + 51s, 10, true));
    EXPECT_EQ(waiting.window_end(), t0 + 51s);
}

}  // namespace
}  // namespace vesk::net

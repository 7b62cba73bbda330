// The relay's rules: which targets it carries, the page's bounds as the host clamps them, what
// it forwards each way, and how an answer past a bound, a cut one or an unreachable server ends;
// its requests side by side on one loop, on kept connections, compressed, and never sent once
// their bound has passed.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "../support/loop_client.h"
#include "../support/relay_test_server.h"
#include "net/api_relay.h"
#include "net/stall_watch.h"

namespace vesk::net {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One row for RelayTarget: the text the page puts after the base, and whether relay_url must give
// a URL for it or nothing at all.
struct TargetCase {
    const char* target;
    bool carried;
};

class RelayTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(RelayTarget, StaysBelowTheBase) {
    // The expected URL is the base and the target joined byte for byte. A carried target is
    // therefore neither decoded nor normalised: "/companies/1/journal?page=2&q=a%20b" keeps its
    // "%20", and "/files/a..b.pdf" keeps its dots.
    const auto url = relay_url("https://erp.example.dz/api/v1", GetParam().target);
    EXPECT_EQ(url.has_value(), GetParam().carried) << GetParam().target;
    if (url) EXPECT_EQ(*url, std::string("https://erp.example.dz/api/v1") + GetParam().target);
}

// The path and the query are held to different rules. A "..", ";" or "%25" in the path is refused
// but passes after the "?", where it cannot change which resource is named. Dots are refused as a
// segment of their own, plain, encoded ("%2e%2e") or encoded twice ("%252e%252e"), while
// "a..b.pdf" is an ordinary name. Targets that do not start with exactly one slash are refused
// too, as are backslashes, spaces, line breaks and fragments.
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
    // Values over the maxima are lowered, not refused. The first name is in lower case because
    // header names must match whatever their case.
    auto bounds = bounds_from_headers({{"x-vesk-max-bytes", "99999999999"},
                                       {"X-Vesk-Time-Ms", "999999999"},
                                       {"X-Vesk-Length-Time", "30000 1"}});
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->max_bytes, kRelayMaxBytes);
    EXPECT_EQ(bounds->time, kRelayMaxTime);
    ASSERT_TRUE(bounds->for_length);
    // The length header holds a base time in milliseconds and a rate in bytes per second. A rate
    // of 1 is raised to 1024, so that a declared length cannot buy an almost endless transfer.
    EXPECT_EQ(bounds->for_length->bytes_per_second, 1024u);
    // At that lowest rate the largest body would earn more than the host allows, so the time
    // worked out from a length is capped as well.
    EXPECT_EQ(bounds->time_for(kRelayMaxBytes), kRelayMaxTime);

    auto raw = bounds_from_headers(
        {{"X-Vesk-Max-Bytes", "1000"}, {"X-Vesk-Time-Ms", "20000"}, {"X-Vesk-Length-Time", "30000 262144"}});
    ASSERT_TRUE(raw);
    // The time is the base, plus the length divided by the rate, plus one millisecond: 30000 + 0 +
    // 1 for no bytes. Ten times 262144 bytes at 262144 a second adds ten seconds, hence 40001. The
    // 20000 of the plain time header plays no part in either result.
    EXPECT_EQ(raw->time_for(0), 30001ms);
    EXPECT_EQ(raw->time_for(262144 * 10), 40001ms);

    // Both plain bounds are required and must be valid numbers. The length header may be left out,
    // but once present it has to parse: "x" refuses the whole set and is not skipped.
    EXPECT_FALSE(bounds_from_headers({{"X-Vesk-Time-Ms", "20000"}}));
    EXPECT_FALSE(bounds_from_headers({{"X-Vesk-Max-Bytes", "-1"}, {"X-Vesk-Time-Ms", "20000"}}));
    EXPECT_FALSE(bounds_from_headers(
        {{"X-Vesk-Max-Bytes", "1"}, {"X-Vesk-Time-Ms", "1"}, {"X-Vesk-Length-Time", "x"}}));
}

// Builds a relay towards the server's API base, on the transfer loop that the tests share. EXPECT
// is used because the ASSERT macros return without a value, which a function with a result cannot
// do.
ApiRelay relay_of(const testing_support::RelayTestServer& server) {
    auto made =
        ApiRelay::create(server.api_base(), "vesk://localhost", testing_support::test_transfer_loop());
    EXPECT_TRUE(made.ok());
    return std::move(*made);
}

// Adds the two required bounds behind the headers in `more`, so the order of the caller's own
// headers is kept.
HeaderPairs bounded(std::size_t max_bytes, long time_ms, HeaderPairs more = {}) {
    more.emplace_back("X-Vesk-Max-Bytes", std::to_string(max_bytes));
    more.emplace_back("X-Vesk-Time-Ms", std::to_string(time_ms));
    return more;
}

// A request as the page sends it: its body, if any, declared.
RelayRequest request(std::string method, std::string target, HeaderPairs headers, std::string body = {}) {
    RelayRequest made{std::move(method), std::move(target), std::move(headers), nullptr};
    // The length goes in last, and as "0" when there is no body. Tests that need a false
    // declaration rely on this and overwrite headers.back(). It has to be read before the next
    // line moves the body away.
    made.headers.emplace_back("X-Vesk-Body-Bytes", std::to_string(body.size()));
    if (!body.empty()) made.body = std::make_unique<StringBody>(std::move(body));
    return made;
}

// Reads a flowing answer to its end, as the engine does: its bytes, or the failure it ends in.
RelayOutcome read_whole(RelayAnswer answer) {
    // One buffer serves every read. A read may fill only part of it, so only the first got.bytes
    // count and the rest is left over from earlier reads.
    std::string piece(64 * 1024, '\0');
    for (;;) {
        const auto got = answer.flow->read_blocking(piece.data(), piece.size());
        // A failure replaces the answer: the bytes gathered so far are dropped with it, so a
        // caller cannot take a partial body for a whole one.
        if (got.state == AnswerFlow::Read::State::Failed) return got.failure;
        if (got.state == AnswerFlow::Read::State::End) break;
        EXPECT_TRUE(answer.body.append(std::string_view(piece).substr(0, got.bytes)));
    }
    // With the flow gone and the body filled, the result has the same shape as a small answer that
    // arrived complete.
    answer.flow.reset();
    return answer;
}

// Turns the relay's callback into a blocking call and returns what it is first told, which for a
// large answer is the head with a flow still to be read. The callback writes to a promise in this
// frame, and get() holds the frame until there is a value. The relay has to call back exactly
// once: without a call the test would hang, and a second set_value would throw.
RelayOutcome forward_head(const ApiRelay& relay, RelayRequest sent) {
    std::promise<RelayOutcome> done;
    auto outcome = done.get_future();
    relay.forward(std::move(sent), [&done](RelayOutcome ended) { done.set_value(std::move(ended)); });
    return outcome.get();
}

// Forwards and waits for the outcome, a flowing answer read to its end.
RelayOutcome forward(const ApiRelay& relay, RelayRequest sent) {
    // A failure or a small answer is passed on as it is. Only an answer that still has its flow
    // needs reading, and its body is empty until then.
    RelayOutcome outcome = forward_head(relay, std::move(sent));
    auto* answer = std::get_if<RelayAnswer>(&outcome);
    return answer && answer->flow ? read_whole(std::move(*answer)) : std::move(outcome);
}

// The flowing answer of `outcome`, once its transfer waits for it to be read.
std::shared_ptr<AnswerFlow> paused_flow(RelayOutcome& outcome) {
    // The outcome is only looked at, so the caller can still read its answer afterwards. The
    // pointer returned shares the flow with it.
    auto* answer = std::get_if<RelayAnswer>(&outcome);
    EXPECT_TRUE(answer && answer->flow);
    // Null lets the caller stop with ASSERT_TRUE, which this function cannot do for it.
    if (!answer || !answer->flow) return nullptr;
    // full() is polled, and the 20 s limit turns a transfer that never pauses into a failed
    // expectation instead of a hang.
    const auto until = Clock::now() + 20s;
    while (!answer->flow->full() && Clock::now() < until) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(answer->flow->full());
    return answer->flow;
}

// When the outcome is an answer, the expectation has already failed the test. The Refused returned
// then only avoids the exception std::get would throw, so even a test that expects Refused cannot
// pass by it.
RelayFailure failure(const RelayOutcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<RelayFailure>(outcome));
    return std::holds_alternative<RelayFailure>(outcome) ? std::get<RelayFailure>(outcome)
                                                         : RelayFailure::Refused;
}

std::string body_of(const RelayOutcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<RelayAnswer>(outcome));
    return std::holds_alternative<RelayAnswer>(outcome) ? std::get<RelayAnswer>(outcome).body.text() : "";
}

TEST(ApiRelay, ForwardsTheListedHeadersAndBodyAndGivesBackTheAnswersOwn) {
    testing_support::RelayTestServer server;
    // The handler runs on a thread of the server, so the request is copied out under the mutex and
    // checked after the answer is back.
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
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // string would end after "%PDF", at 4 bytes instead of 9. The bytes that follow are not valid
    // text, which shows that the body is carried as raw data.
    const std::string body("%PDF\0\x01\xff\r\n", 9);
    // The temporary relay lives until the end of this full expression, and forward() returns only
    // once the answer is complete, so the relay outlasts its transfer.
    auto outcome = forward(relay_of(server), request("PATCH", "/companies/1/entries?x=1&y=%2F",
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
    // The whole list is compared, order included. Set-Cookie must therefore be missing, and so
    // must the headers the server library adds by itself, such as Content-Length.
    EXPECT_EQ(answer->headers, (HeaderPairs{{"Content-Disposition", "attachment; filename=\"a.pdf\""},
                                            {"Content-Type", "application/json"}}));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.body, body);
    // The page sent "%2F" and the server decodes it once. Had the relay encoded the query again,
    // "%2F" would be seen here instead of "/".
    EXPECT_EQ(seen.get_param_value("y"), "/");
    EXPECT_EQ(seen.get_header_value("Authorization"), "Bearer secret");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(seen.get_header_value("Accept-Language"), "fr");
    // Dropped are the cookie, an unlisted header, the page's origin and the relay's own
    // instructions, which are meant for the host and not for the server.
    for (const char* dropped :
         {"Cookie", "X-Other", "Origin", "X-Vesk-Max-Bytes", "X-Vesk-Time-Ms", "X-Vesk-Body-Bytes"}) {
        EXPECT_FALSE(seen.has_header(dropped)) << dropped;
    }
}

TEST(ApiRelay, RefusesWithoutSendingAnything) {
    testing_support::RelayTestServer server;
    std::atomic<int> reached = 0;
    // The routes match every path, so a GET or POST that slips through is counted whatever its
    // target has become.
    server.routes().Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++reached;
        response.set_content("{}", "application/json");
    });
    server.routes().Post(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++reached;
        response.set_content("{}", "application/json");
    });
    const ApiRelay relay = relay_of(server);
    // Built by hand because request() would declare the body's length, and this case needs a body
    // without that header.
    RelayRequest undeclared{"POST", "/me", bounded(1024, 5000), std::make_unique<StringBody>("{}")};
    RelayRequest missing = request("POST", "/me", bounded(1024, 5000));
    // The last header is the declared length, "0" for an empty body. It now promises two bytes
    // while the body pointer stays null.
    missing.headers.back().second = "2";
    RelayRequest over = request("POST", "/me", bounded(1024, 5000));
    // One byte over the host's own maximum. The declaration alone must be enough to refuse, since
    // no such body exists here.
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
        // The label is made before the request is moved into forward(), which leaves its strings
        // unspecified.
        const std::string target = sent.method + " " + sent.target;
        EXPECT_EQ(failure(forward(relay, std::move(sent))), RelayFailure::Refused) << target;
    }
    // Refused alone would not show that nothing was sent; the counter does.
    EXPECT_EQ(reached, 0);
}

TEST(ApiRelay, AnswersPastTheSizeBoundAreTooLargeNeverCut) {
    testing_support::RelayTestServer server;
    const std::string row(350, 'r');
    server.routes().Get("/api/v1/declared", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(2000, 'x'), "application/json");
    });
    server.routes().Get("/api/v1/rows", [&](const httplib::Request& request, httplib::Response& response) {
        const int rows = std::stoi(request.get_param_value("n"));
        // A chunked answer has no declared length, so the relay can find it too large only by
        // counting what arrives. The provider sends one 350-byte row per call and finishes on the
        // call after the last one.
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
    const ApiRelay relay = relay_of(server);
    // Each kind of answer is tried on both sides of its bound. The declared 2000 bytes fail at
    // 1999 and pass at 2000. Ten thousand rows make 3500000 bytes against a bound of 3499650, one
    // row too many, while ten rows fill 3500 exactly.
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
    // The status is kept because it tells the page what went wrong. Reporting TooLarge would hide
    // a 500 behind a failure of the transfer.
    EXPECT_EQ(std::get<RelayAnswer>(refusal).status, 500);
    EXPECT_EQ(std::get<RelayAnswer>(refusal).body.size(), 0u);
}

TEST(ApiRelay, AsksForCompressionAndHoldsTheDecodedAnswerToItsBound) {
    testing_support::RelayTestServer server;
    const ApiRelay relay = relay_of(server);
    // The answer holds exactly as many decoded bytes as its bound allows, so this also shows that
    // the limit itself is still accepted.
    EXPECT_EQ(body_of(forward(relay, request("GET", "/zeros", bounded(2000, 10000)))),
              std::string(2000, '\0'));
    EXPECT_NE(server.encodings_asked().find("gzip"), std::string::npos) << server.encodings_asked();
    // Smaller on the wire than its bound, larger once decoded.
    EXPECT_LT(testing_support::gzipped_zeros(2000).size(), 1999u);
    EXPECT_EQ(failure(forward(relay, request("GET", "/zeros", bounded(1999, 10000)))),
              RelayFailure::TooLarge);
    // The same rule at a large scale: the bound is 48 MiB, and decoding must stop once it is
    // passed.
    EXPECT_EQ(failure(forward(relay, request("GET", "/zeros?bomb=1", bounded(48u << 20, 10000)))),
              RelayFailure::TooLarge);
}

TEST(ApiRelay, EndsAtTheTimeBoundAndGivesADeclaredLengthItsTime) {
    testing_support::RelayTestServer server;
    // A row every 100 ms, for 1.5 s: declared up front only on /long.
    const auto drip = [](httplib::DataSink& sink, int& sent) {
        std::this_thread::sleep_for(100ms);
        // The sixteenth call ends the drip. Fifteen rows of 4 bytes make the 60 bytes that /long
        // declares, so a complete answer on either route takes about 1.5 s.
        if (sent++ == 15) return false;
        return sink.write("row\n", 4);
    };
    server.routes().Get("/api/v1/drip", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/json",
                                              [&, sent = 0](size_t, httplib::DataSink& sink) mutable {
                                                  // A chunked body needs done() to end properly.
                                                  // Leaving it to drip() would return false, which
                                                  // breaks the connection and would look like a cut
                                                  // answer.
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
    const ApiRelay relay = relay_of(server);

    const auto started = Clock::now();
    // Rows keep arriving, so the connection is never idle for long. The 500 ms bound covers the
    // whole exchange and must end it all the same.
    EXPECT_EQ(failure(forward(relay, request("GET", "/drip", bounded(1 << 20, 500)))),
              RelayFailure::TimedOut);
    // Under the 1.5 s the drip takes by itself, so the relay must have stopped it and not waited
    // for its end.
    EXPECT_LT(Clock::now() - started, 1400ms);

    // The plain bound is again 500 ms, but /long declares 60 bytes. The length header then allows
    // a little over 10 s, which is ample for the 1.5 s needed.
    auto raw = forward(
        relay, request("GET", "/long", bounded(1 << 20, 500, {{"X-Vesk-Length-Time", "10000 1024"}})));
    EXPECT_EQ(body_of(raw).size(), 60u);
}

TEST(ApiRelay, ARawReadThatCarriesNextToNothingIsCutOffWhateverItsLengthBound) {
    testing_support::RelayTestServer server;
    // Ten megabytes declared, a few bytes every two seconds: its length bound would allow minutes.
    server.routes().Get("/api/v1/trickle", [](const httplib::Request&, httplib::Response& response) {
        // At 1024 bytes a second, ten megabytes would earn 10240 s on top of the 30 s base. Nine
        // bytes every two seconds come to about 90 in twenty seconds, far below the kibibyte that
        // StallWatch asks for.
        response.set_content_provider(10u << 20, "application/pdf",
                                      [](size_t, size_t, httplib::DataSink& sink) {
                                          std::this_thread::sleep_for(2s);
                                          return sink.write("%PDF-1.7\n", 9);
                                      });
    });
    const auto started = Clock::now();
    auto trickled = forward(
        relay_of(server),
        request("GET", "/trickle", bounded(20u << 20, 20000, {{"X-Vesk-Length-Time", "30000 1024"}})));
    // CutOff and not TimedOut: the stall rule ended it, while the time bound had not been reached.
    EXPECT_EQ(failure(trickled), RelayFailure::CutOff);
    EXPECT_LT(Clock::now() - started, 60s);
}

TEST(ApiRelay, SendsEachRequestAsItArrivesWhateverTheServerHolds) {
    testing_support::RelayTestServer server;
    const ApiRelay relay = relay_of(server);
    // forward() blocks its caller, so each held request needs a thread. std::launch::async makes
    // sure of one; a deferred call would not start before get(), and the server would never hold
    // thirty.
    std::vector<std::future<RelayOutcome>> held;
    for (int i = 0; i < 30; ++i)
        held.push_back(std::async(std::launch::async, [&] {
            return forward(relay, request("GET", "/held", bounded(1024, 30000)));
        }));
    // The writes below prove something only once all thirty requests have reached the server.
    ASSERT_TRUE(server.wait_holding(30));

    // Answered while the thirty are still held.
    EXPECT_EQ(body_of(forward(relay, request("POST", "/write", bounded(1024, 4000), "{}"))),
              "{\"stored\":true}");
    EXPECT_EQ(body_of(forward(relay, request("GET", "/fast/1", bounded(1024, 4000)))), "{}");
    // Still thirty, so the two answers above did not come because a held request had made room.
    EXPECT_TRUE(server.wait_holding(30));
    // Has to come before get(), or each held request would wait for its own 30 s bound and end as
    // a failure.
    server.release();
    for (auto& answer : held) EXPECT_EQ(body_of(answer.get()), "{\"held\":true}");
}

TEST(ApiRelay, KeepsItsConnectionsForTheNextRequests) {
    testing_support::RelayTestServer server;
    const ApiRelay relay = relay_of(server);
    // The requests run one after another, each waiting for the one before, so a free connection is
    // there to be used again.
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(body_of(forward(relay, request("GET", "/fast/" + std::to_string(i), bounded(1024, 5000)))),
                  "{}");
    // A new connection for each request would make sixty. Four leaves some room without letting
    // that pass.
    EXPECT_LE(server.connections(), 4u);
}

TEST(ApiRelay, ARequestPastItsBoundBeforeItIsSentIsNeverSent) {
    testing_support::RelayTestServer server;
    const ApiRelay relay = relay_of(server);
    // Received long enough ago that its bound has passed before the loop takes it.
    RelayRequest late = request("POST", "/write", bounded(1024, 4000), "{}");
    // The bound counts from when the request was received, not from when the loop takes it: 4000
    // ms allowed and 5 s gone means it is already a second late.
    late.received = Clock::now() - 5s;
    EXPECT_EQ(failure(forward(relay, std::move(late))), RelayFailure::NotSent);

    // Waiting for a connection of its own while every one the server may have is held.
    std::vector<std::future<RelayOutcome>> held;
    // Takes up every connection the loop allows to one server, so the next request has to queue
    // inside the host.
    for (long i = 0; i < TransferLoop::kConnectionsPerServer; ++i)
        held.push_back(std::async(std::launch::async, [&] {
            return forward(relay, request("GET", "/held", bounded(1024, 30000)));
        }));
    ASSERT_TRUE(server.wait_holding(static_cast<int>(TransferLoop::kConnectionsPerServer)));
    // The held requests last up to 30 s and this one only 1 s, so its bound passes in the queue.
    // It must be told as NotSent, since the page may then repeat the write.
    EXPECT_EQ(failure(forward(relay, request("POST", "/write", bounded(1024, 1000), "{}"))),
              RelayFailure::NotSent);
    server.release();
    for (auto& answer : held) answer.get();
    // Confirms both NotSent results from the server's side: neither the late write nor the queued
    // one arrived.
    EXPECT_EQ(server.arrivals("/api/v1/write"), 0u);
}

TEST(ApiRelay, ARequestThePageGivesUpIsStoppedSentOrNot) {
    testing_support::RelayTestServer server;
    const ApiRelay relay = relay_of(server);
    std::promise<RelayOutcome> ended;
    // Called directly and not through forward(), which would block: the test has to give the
    // request up while it is running. The id in the header is what give_up() finds it by.
    relay.forward(request("GET", "/held", bounded(1024, 30000, {{"X-Vesk-Request-Id", "page-7"}})),
                  [&ended](RelayOutcome outcome) { ended.set_value(std::move(outcome)); });
    ASSERT_TRUE(server.wait_holding(1));
    // An id that no request carries must change nothing. Were it to stop the held request, the
    // wrong one could be ended by a stray call.
    relay.give_up("page-8");
    relay.give_up("page-7");
    // Giving up has no failure of its own. The request had reached the server, so it is told as
    // TimedOut and not as NotSent.
    EXPECT_EQ(failure(ended.get_future().get()), RelayFailure::TimedOut);

    std::promise<RelayOutcome> dripped;
    // With a bound of ten minutes, the TimedOut below can come only from give_up().
    relay.forward(request("GET", "/drip", bounded(1 << 20, 600000, {{"X-Vesk-Request-Id", "page-9"}})),
                  [&dripped](RelayOutcome outcome) { dripped.set_value(std::move(outcome)); });
    ASSERT_TRUE(server.wait_arrived("/api/v1/drip"));
    relay.give_up("page-9");
    EXPECT_EQ(failure(dripped.get_future().get()), RelayFailure::TimedOut);
    // The server notices that its client has gone, so the transfer itself was stopped and not just
    // its result discarded.
    EXPECT_TRUE(server.wait_drip_left());
}

TEST(ApiRelay, ACutAnswerOrNoServerIsAFailureNeverAnAnswer) {
    testing_support::RelayTestServer server;
    server.routes().Post("/api/v1/cut", [](const httplib::Request&, httplib::Response& response) {
        // Declares 1000 bytes, sends 9 and breaks off. The status and headers have arrived by
        // then, and the page must still not be given the fragment as an answer.
        response.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("[{\"id\":1}", 9);
            return false;
        });
    });
    EXPECT_EQ(failure(forward(relay_of(server),
                              request("POST", "/cut",
                                      bounded(1 << 20, 5000, {{"Content-Type", "application/json"}}), "{}"))),
              RelayFailure::CutOff);

    // Nothing is expected to listen on port 1, so the connection is refused before a byte leaves.
    // That makes it NotSent, even for a POST. Creating the relay must still succeed, as the
    // address itself is acceptable.
    auto nowhere = ApiRelay::create("http://127.0.0.1:1/api/v1", "vesk://localhost",
                                    testing_support::test_transfer_loop());
    ASSERT_TRUE(nowhere.ok());
    EXPECT_EQ(failure(forward(*nowhere, request("POST", "/me", bounded(1024, 5000), "{}"))),
              RelayFailure::NotSent);
}

TEST(ApiRelay, HandsALargeAnswerOverAtItsHeadAndWaitsWhileItIsNotRead) {
    testing_support::RelayTestServer server;
    const ApiRelay relay = relay_of(server);
    auto small = forward_head(relay, request("GET", "/fast/1", bounded(1024, 10000)));
    ASSERT_TRUE(std::holds_alternative<RelayAnswer>(small));
    // A small answer comes complete in its body, without a flow, so the caller has nothing more to
    // read.
    EXPECT_FALSE(std::get<RelayAnswer>(small).flow);

    auto big = forward_head(relay, request("GET", "/big", bounded(48u << 20, 60000)));
    // The head is handed over while most of the 40 MiB is still to come. The transfer then pauses
    // until someone reads, which keeps the host from holding the whole body.
    ASSERT_TRUE(paused_flow(big));
    EXPECT_EQ(std::get<RelayAnswer>(big).status, 200);
    // The declared length is known at the head, before the body has been read.
    EXPECT_EQ(std::get<RelayAnswer>(big).length, std::optional<std::size_t>(40u << 20));
    const std::string body = body_of(read_whole(std::move(std::get<RelayAnswer>(big))));
    EXPECT_EQ(body.size(), 40u << 20);
    // The size alone would miss bytes damaged or misplaced while the transfer stopped and went on
    // again; each one has to be an 'x'.
    EXPECT_EQ(body.find_first_not_of('x'), std::string::npos);
}

TEST(ApiRelay, AnAnswerWaitingForItsReaderIsNeverStalledButEndsAtItsTimeBound) {
    testing_support::RelayTestServer server;
    const ApiRelay relay = relay_of(server);
    // Two identical answers that differ only in their time bound, 60 s against 2 s, so what sets
    // their ends apart is the bound.
    auto waiting = forward_head(relay, request("GET", "/big", bounded(48u << 20, 60000)));
    auto unread = forward_head(relay, request("GET", "/big", bounded(48u << 20, 2000)));
    // Kept in a variable so that the flow can be looked at again after the wait, while the answer
    // itself stays in `waiting`.
    const auto waiting_flow = paused_flow(waiting);
    ASSERT_TRUE(waiting_flow);
    ASSERT_TRUE(paused_flow(unread));
    // Longer than the stall rule's window with nothing carried: still whole once read; the one
    // past its time bound meanwhile ends there.
    std::this_thread::sleep_for(kStallWindow + 2s);
    EXPECT_TRUE(waiting_flow->full());
    EXPECT_EQ(body_of(read_whole(std::move(std::get<RelayAnswer>(waiting)))).size(), 40u << 20);
    // The bound passed while nobody was reading. The head had long been delivered, so the failure
    // can be told only through the flow, on reading it.
    EXPECT_EQ(failure(read_whole(std::move(std::get<RelayAnswer>(unread)))), RelayFailure::TimedOut);
}

TEST(ApiRelay, AFlowingAnswerGivenUpOrLetGoOfStopsItsTransfer) {
    testing_support::RelayTestServer server;
    std::atomic<int> left = 0;
    // Two megabytes at once of eight declared, then a byte every 100 ms.
    server.routes().Get("/api/v1/slow", [&left](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(
            8u << 20, "application/pdf",
            [](size_t offset, size_t, httplib::DataSink& sink) {
                // The first two megabytes are enough for the relay to hand over a flow. The
                // temporary string lives until write() returns. After it the server trickles, so
                // the transfer is still running when the test ends it.
                if (offset == 0) return sink.write(std::string(2u << 20, 'x').data(), 2u << 20);
                std::this_thread::sleep_for(100ms);
                return sink.write("x", 1);
            },
            [&left](bool whole) { left += whole ? 0 : 1; });
    });
    const ApiRelay relay = relay_of(server);
    // Starts one slow request under the given id and takes the flow out of its answer, leaving the
    // test as its holder.
    const auto flowing = [&](const std::string& name) {
        auto outcome = forward_head(
            relay, request("GET", "/slow", bounded(16u << 20, 60000, {{"X-Vesk-Request-Id", name}})));
        auto* answer = std::get_if<RelayAnswer>(&outcome);
        EXPECT_TRUE(answer && answer->flow);
        return answer ? std::move(answer->flow) : nullptr;
    };
    // The server learns that its client is gone only when it next writes, so the count is awaited
    // for up to 20 s and not read at once.
    const auto until_left = [&left](int count) {
        const auto until = Clock::now() + 20s;
        while (left < count && Clock::now() < until) std::this_thread::sleep_for(10ms);
        return left.load();
    };

    const auto given_up = flowing("page-1");
    ASSERT_TRUE(given_up);
    relay.give_up("page-1");
    // read_whole() takes an answer, so the flow is wrapped in an empty one to read it to its
    // failure.
    RelayAnswer ended;
    ended.flow = given_up;
    EXPECT_EQ(failure(read_whole(std::move(ended))), RelayFailure::TimedOut);
    EXPECT_EQ(until_left(1), 1);

    const auto let_go = flowing("page-2");
    ASSERT_TRUE(let_go);
    // The reader's own way to stop: no id is given up, closing the flow is enough.
    let_go->close();
    // The count runs on from the first half of the test, so 2 stands for this transfer and the one
    // before.
    EXPECT_EQ(until_left(2), 2);
}

TEST(ApiRelay, AFlowingAnswerPastItsBoundOrCutEndsInItsFailureAfterItsBytes) {
    testing_support::RelayTestServer server;
    server.routes().Get("/api/v1/cut", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(8u << 20, "application/pdf",
                                      [](size_t offset, size_t, httplib::DataSink& sink) {
                                          // The first call sends two megabytes of the eight
                                          // declared; the second one breaks the connection.
                                          if (offset > 0) return false;
                                          return sink.write(std::string(2u << 20, 'x').data(), 2u << 20);
                                      });
    });
    const ApiRelay relay = relay_of(server);
    struct Case {
        const char* target;
        std::size_t max_bytes;
        RelayFailure failure;
        // Bytes that arrived before the failure must still reach the reader. The compressed answer
        // gives at least one byte more than its 8 MiB bound before it ends, and the cut one gives
        // all of its 2 MiB.
        std::size_t least_bytes;  // read before the failure
        bool read_late;           // once the transfer waits for it (a compressed one mid-read)
    } cases[] = {{"/zeros?bomb=1", 8u << 20, RelayFailure::TooLarge, (8u << 20) + 1, true},
                 {"/cut", 16u << 20, RelayFailure::CutOff, 2u << 20, false}};
    for (const auto& c : cases) {
        auto outcome = forward_head(relay, request("GET", c.target, bounded(c.max_bytes, 20000)));
        auto* answer = std::get_if<RelayAnswer>(&outcome);
        ASSERT_TRUE(answer && answer->flow) << c.target;
        // Waiting for the pause makes sure that decoding is interrupted and taken up again before
        // the bound is passed.
        if (c.read_late) ASSERT_TRUE(paused_flow(outcome)) << c.target;
        std::string piece(64 * 1024, '\0');
        std::size_t bytes = 0;
        AnswerFlow::Read got;
        // Reads directly and not with read_whole(), which drops the bytes on a failure; here they
        // have to be counted.
        while ((got = answer->flow->read_blocking(piece.data(), piece.size())).state ==
               AnswerFlow::Read::State::Bytes)
            bytes += got.bytes;
        EXPECT_EQ(got.state, AnswerFlow::Read::State::Failed) << c.target;
        EXPECT_EQ(got.failure, c.failure) << c.target;
        EXPECT_GE(bytes, c.least_bytes) << c.target;
    }
}

TEST(ApiRelay, PassesARedirectBackWithoutFollowingIt) {
    testing_support::RelayTestServer server;
    std::atomic<int> followed = 0;
    server.routes().Get("/api/v1/moved", [](const httplib::Request&, httplib::Response& response) {
        // Without a status of its own, set_redirect answers 302.
        response.set_redirect("/api/v1/there");
    });
    server.routes().Get("/api/v1/there", [&](const httplib::Request&, httplib::Response& response) {
        ++followed;
        response.set_content("{}", "application/json");
    });
    auto outcome = forward(relay_of(server), request("GET", "/moved", bounded(1024, 5000)));
    ASSERT_TRUE(std::holds_alternative<RelayAnswer>(outcome));
    EXPECT_EQ(std::get<RelayAnswer>(outcome).status, 302);
    // Location is not among the headers given back, so the page learns of the redirect only by its
    // status.
    EXPECT_TRUE(std::get<RelayAnswer>(outcome).headers.empty());
    EXPECT_EQ(followed, 0);

    auto& loop = testing_support::test_transfer_loop();
    // The base is checked when the relay is made: plain http is refused for a host that is not
    // loopback, and ftp is refused even on loopback.
    EXPECT_FALSE(ApiRelay::create("http://erp.example.dz/api/v1", "vesk://localhost", loop).ok());
    EXPECT_FALSE(ApiRelay::create("ftp://127.0.0.1/api/v1", "vesk://localhost", loop).ok());
}

// One way a transfer can end, whether its request had been sent by then, and the failure the page
// must be told.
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

// `sent` is decided first: the four rows with false are all NotSent, however the transfer ended.
// Once sent, an expired bound, libcurl's own timeout and a cancelled request are TimedOut, while a
// stall, a receive error and a body that cannot be decoded are CutOff.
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
    // The times are made up and passed in, so twenty seconds are checked without waiting for them.
    // Each call gives the time, the bytes carried so far in total, and whether bytes are due.
    const Clock::time_point t0{};
    StallWatch watch;
    EXPECT_FALSE(watch.stalled(t0, 0, true));
    // The first call opened the window at zero. At 19 s it is still open; at 20 s the 1023 bytes
    // are one short of a kibibyte.
    EXPECT_FALSE(watch.stalled(t0 + 19s, 1023, true));
    EXPECT_TRUE(watch.stalled(t0 + 20s, 1023, true));

    // Every kibibyte starts the window again; so does a pause in which nothing is due.
    StallWatch moving;
    EXPECT_FALSE(moving.stalled(t0, 0, true));
    // The 1024th byte restarts the window at 19 s, so it now runs to 39 s. The total of 2047 is
    // only 1023 more than at the restart, which is fine at 38 s and a stall at 39 s.
    EXPECT_FALSE(moving.stalled(t0 + 19s, 1024, true));
    EXPECT_FALSE(moving.stalled(t0 + 38s, 2047, true));
    EXPECT_TRUE(moving.stalled(t0 + 39s, 2047, true));
    StallWatch waiting;
    EXPECT_FALSE(waiting.stalled(t0, 0, true));
    // Thirty seconds with ten bytes would be a stall, but nothing is due. The window starts afresh
    // with the call at 31 s, the first where bytes are due again, so it ends at 51 s and not at 50
    // s.
    EXPECT_FALSE(waiting.stalled(t0 + 30s, 10, false));
    EXPECT_FALSE(waiting.stalled(t0 + 31s, 10, true));
    EXPECT_FALSE(waiting.stalled(t0 + 50s, 10, true));
    EXPECT_TRUE(waiting.stalled(t0 + 51s, 10, true));
    EXPECT_EQ(waiting.window_end(), t0 + 51s);
}

}  // namespace
}  // namespace vesk::net

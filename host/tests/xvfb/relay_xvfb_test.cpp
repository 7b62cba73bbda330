// The relay in the real program, over the probe pages, against a loopback server that holds
// requests, counts connections and answers compressed: a request is sent as it arrives whatever
// the server holds, never once its bound has passed, stopped when the page gives it up, and
// refused (never a crash) when it cannot be carried.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/relay_test_server.h"
#include "net/transfer_loop.h"
#include "xvfb_harness.h"

namespace vesk::xvfb {
namespace {

using nlohmann::json;

class RelayXvfb : public testing::Test {
protected:
    void SetUp() override {
        blob = pack_test_pages(dir, reports.port());
        auto environment = probe_app_environment(dir, blob);
        environment["VESK_TEST_API_BASE"] = erp.api_base();
        app = std::make_unique<AppProcess>(VESK_TEST_APP, environment);
        ASSERT_TRUE(reports.wait_for([](const Report& r) { return r.label == "main" && r.kind == "ready"; }));
    }

    // A request as the app's client sends it: its bounds, its body's length and its name.
    static json request(const std::string& tag, const std::string& path, long time_ms = 20000,
                        std::size_t max_bytes = 1 << 20) {
        return {{"tag", tag},
                {"path", path},
                {"headers",
                 {{"X-Vesk-Max-Bytes", std::to_string(max_bytes)},
                  {"X-Vesk-Time-Ms", std::to_string(time_ms)},
                  {"X-Vesk-Body-Bytes", "0"},
                  {"X-Vesk-Request-Id", tag}}}};
    }
    static json write(const std::string& tag, long time_ms) {
        json spec = request(tag, "/write", time_ms);
        spec["method"] = "POST";
        spec["body"] = "{}";
        spec["headers"]["X-Vesk-Body-Bytes"] = "2";
        spec["headers"]["Content-Type"] = "application/json";
        return spec;
    }

    void send(const json& spec) { reports.instruct("main", {{"relay", spec}}); }
    void hold(int count) {
        for (int n = 0; n < count; ++n) send(request("held-" + std::to_string(n), "/held", 40000));
        ASSERT_TRUE(erp.wait_holding(count)) << erp.holding() << " held";
    }
    json ended(const std::string& tag) {
        auto report = reports.wait_for(
            [&](const Report& r) { return r.kind == "relayed" && r.data["tag"] == tag; }, 60s);
        EXPECT_TRUE(report) << tag;
        return report ? report->data : json{};
    }
    void release_all(int count) {
        erp.release();
        for (int n = 0; n < count; ++n) EXPECT_EQ(ended("held-" + std::to_string(n))["status"], 200);
    }

    testing_support::RelayTestServer erp;
    ReportServer reports;
    TempDir dir;
    std::filesystem::path blob;
    std::unique_ptr<AppProcess> app;
};

TEST_F(RelayXvfb, RequestsTheServerHoldsHoldUpNoOther) {
    ASSERT_NO_FATAL_FAILURE(hold(30));
    send(write("write", 4000));
    EXPECT_EQ(ended("write")["status"], 200);
    send(request("fast", "/fast/1", 4000));
    EXPECT_EQ(ended("fast")["status"], 200);
    // Both answered while the thirty were still held.
    EXPECT_EQ(erp.holding(), 30);
    release_all(30);
}

TEST_F(RelayXvfb, ARequestNotSentWithinItsBoundOrGivenUpIsNeverSent) {
    const int every = static_cast<int>(net::TransferLoop::kConnectionsPerServer);
    ASSERT_NO_FATAL_FAILURE(hold(every));
    // Each waits for a connection while the server holds all it may have.
    send(write("late", 1500));
    json given_up = write("given-up", 30000);
    given_up["giveUpAfterMs"] = 500;
    send(given_up);
    const json late = ended("late");
    EXPECT_EQ(late["status"], 502);
    EXPECT_EQ(late["failure"], "not-sent");
    EXPECT_TRUE(ended("given-up").contains("error"));
    release_all(every);
    send(request("after", "/fast/1"));
    EXPECT_EQ(ended("after")["status"], 200);
    EXPECT_EQ(erp.arrivals("/api/v1/write"), 0u);
}

TEST_F(RelayXvfb, ARequestGivenUpOnTheWireIsStopped) {
    json drip = request("drip", "/drip", 600000, 1 << 20);
    drip["giveUpAfterMs"] = 1000;
    send(drip);
    EXPECT_TRUE(ended("drip").contains("error"));
    EXPECT_TRUE(erp.wait_drip_left());
}

TEST_F(RelayXvfb, RequestsInARowShareKeptConnections) {
    json series = request("row", "/fast/");
    series["count"] = 60;
    reports.instruct("main", {{"relaySeries", series}});
    ASSERT_TRUE(reports.wait_for([](const Report& r) { return r.kind == "series"; }, 60s));
    EXPECT_EQ(erp.arrivals("/api/v1/fast/59"), 1u);
    EXPECT_LE(erp.connections(), 4u);
}

TEST_F(RelayXvfb, AnswersAreAskedCompressedAndBoundOnceDecoded) {
    send(request("zeros", "/zeros", 20000, 2000));
    const json zeros = ended("zeros");
    EXPECT_EQ(zeros["status"], 200);
    EXPECT_EQ(zeros["bytes"], 2000);
    EXPECT_NE(erp.encodings_asked().find("gzip"), std::string::npos) << erp.encodings_asked();
}

TEST_F(RelayXvfb, ALargeAnswerReachesThePageWholeOrFailsPartWayAsItEnded) {
    // Two megabytes of eight declared, then the connection ends.
    erp.routes().Get("/api/v1/cut", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(8u << 20, "application/pdf",
                                      [](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset > 0) return false;
                                          return sink.write(std::string(2u << 20, 'x').data(), 2u << 20);
                                      });
    });
    send(request("big", "/big", 60000, 48u << 20));
    send(request("bomb", "/zeros?bomb=1", 20000, 8u << 20));
    send(request("cut", "/cut", 20000, 16u << 20));
    const json big = ended("big");
    EXPECT_EQ(big["status"], 200);
    EXPECT_EQ(big["bytes"], 40u << 20);
    EXPECT_FALSE(big.contains("error"));
    // Handed over before its end: the bytes past its bound reach the page, whose own count of
    // them tells it too large.
    const json bomb = ended("bomb");
    EXPECT_EQ(bomb["status"], 200);
    EXPECT_GT(bomb["bytes"], 8u << 20);
    const json cut = ended("cut");
    EXPECT_EQ(cut["status"], 200);
    EXPECT_LT(cut["bytes"], 8u << 20);
    EXPECT_TRUE(cut.contains("error"));
}

TEST_F(RelayXvfb, RefusesWhatItCannotCarryAndGoesOn) {
    send(request("parameter", "/fast/1;x=1"));
    send(request("escaped", "/a/%252e%252e/fast/1"));
    json form = write("form", 20000);
    form.erase("body");
    form["formWithFile"] = true;
    form["headers"].erase("X-Vesk-Body-Bytes");
    form["headers"].erase("Content-Type");
    send(form);
    for (const char* tag : {"parameter", "escaped", "form"}) {
        const json refused = ended(tag);
        EXPECT_EQ(refused["status"], 502) << tag;
        EXPECT_EQ(refused["failure"], "refused") << tag;
    }
    send(request("after", "/fast/2"));
    EXPECT_EQ(ended("after")["status"], 200);
    EXPECT_EQ(erp.arrivals("/api/v1/write"), 0u);
    EXPECT_EQ(erp.arrivals("/api/v1/fast/1"), 0u);
}

}  // namespace
}  // namespace vesk::xvfb

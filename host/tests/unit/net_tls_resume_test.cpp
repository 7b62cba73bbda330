// On https the loop's transfers, relayed or sign-in, resume the TLS session of an earlier
// connection to the same server, and still verify the server's certificate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <ostream>
#include <string>

#include "../support/loop_client.h"
#include "../support/tls_test_server.h"
#include "net/api_relay.h"
#include "net/curl_http_client.h"

namespace vesk::net {
namespace {

using testing_support::Issued;
using testing_support::PemFile;
using testing_support::TlsTestServer;

// A throwaway authority, a loopback certificate it issued, and a loop trusting it alone.
struct TrustedServer {
    Issued authority;
    Issued identity;
    PemFile ca_file;
    // Declared last and so destroyed first, before the file object whose path it was created from.
    // It stays null until the authority has been written to that file.
    std::unique_ptr<TransferLoop> loop;
};

std::unique_ptr<TrustedServer> trusted_server() {
    auto authority = testing_support::make_authority("VESK test authority");
    if (!authority) return nullptr;
    auto identity = testing_support::make_loopback_certificate(*authority);
    if (!identity) return nullptr;
    // The process id keeps test processes running side by side from overwriting each other's file.
    const auto path = testing::TempDir() + "vesk-tls-ca-" + std::to_string(getpid()) + ".pem";
    auto made = std::unique_ptr<TrustedServer>(
        new TrustedServer{std::move(*authority), std::move(*identity), PemFile(path), nullptr});
    // The local authority has been moved from, so the certificate must be taken from made, and the
    // file must be filled before the loop is created from it.
    if (!made->ca_file.write(made->authority.cert.get())) return nullptr;
    auto loop = TransferLoop::create({made->ca_file.path()});
    if (!loop) return nullptr;
    made->loop = std::move(*loop);
    return made;
}

// Builds a new relay for every request and blocks until its outcome arrives. A TLS session that
// carries over between two calls is therefore held by the loop, not by the relay.
RelayOutcome relay_get(TransferLoop& loop, const TlsTestServer& server, const std::string& target) {
    auto relay = ApiRelay::create(server.origin() + "/api/v1", "vesk://localhost", loop);
    EXPECT_TRUE(relay.ok());
    // Refused, unlike NotSent, can't pass for the failure the verification test expects.
    if (!relay) return RelayFailure::Refused;
    RelayRequest request{
        "GET",
        target,
        {{"X-Vesk-Max-Bytes", "1024"}, {"X-Vesk-Time-Ms", "20000"}, {"X-Vesk-Body-Bytes", "0"}},
        nullptr};
    std::promise<RelayOutcome> done;
    auto outcome = done.get_future();
    // The callback writes to a local promise, so the wait below must finish before this function
    // returns. A callback that never came would block the test for good, and a second one would
    // make set_value throw.
    relay->forward(std::move(request), [&done](RelayOutcome ended) { done.set_value(std::move(ended)); });
    return outcome.get();
}

// Maps a failure to 0, so a comparison with 200 fails plainly where std::get would throw.
int status_of(const RelayOutcome& outcome) {
    return std::holds_alternative<RelayAnswer>(outcome) ? std::get<RelayAnswer>(outcome).status : 0;
}

TEST(TlsSessions, LaterHandshakesToTheServerResumeTheFirstOnesSession) {
    auto trusted = trusted_server();
    ASSERT_TRUE(trusted);
    TlsTestServer server(trusted->identity);
    ASSERT_TRUE(server.listening());

    EXPECT_EQ(status_of(relay_get(*trusted->loop, server, "/companies")), 200);
    EXPECT_EQ(status_of(relay_get(*trusted->loop, server, "/companies/1/journal")), 200);
    // The sign-in uses a different client on the same loop, so its resumed handshake shows that
    // both kinds of transfer share sessions.
    auto sign_in = create_curl_http_client(*trusted->loop)
                       ->send({Method::Post, server.origin() + "/api/v1/auth/login", std::nullopt,
                               R"({"login":"a","password":"b"})"});
    ASSERT_TRUE(sign_in.ok()) << sign_in.error().message;
    EXPECT_EQ(sign_in->status, 200);

    // The first handshake has no session to resume; the second relay request and the sign-in each
    // do.
    EXPECT_EQ(server.resumed(), (std::vector<bool>{false, true, true}));
}

struct RefusedCase {
    const char* name;
    bool loop_trusts_the_authority;  // else: the system's store, as the program has it
    bool server_on_the_authoritys_certificate;
};

// gtest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

class TlsVerification : public testing::TestWithParam<RefusedCase> {};

TEST_P(TlsVerification, RefusesAServerWhoseCertificateIsNotFromATrustedAuthority) {
    auto trusted = trusted_server();
    ASSERT_TRUE(trusted);
    auto stranger = testing_support::make_authority("Some other authority");
    ASSERT_TRUE(stranger);
    auto stranger_identity = testing_support::make_loopback_certificate(*stranger);
    ASSERT_TRUE(stranger_identity);
    // CertificateOfAnotherAuthority pairs a loop that trusts the first authority with a
    // certificate from the second. SystemStoreOnly serves a certificate of the first authority to
    // a loop that was never given it.
    TlsTestServer server(GetParam().server_on_the_authoritys_certificate ? trusted->identity
                                                                         : *stranger_identity);
    ASSERT_TRUE(server.listening());
    TransferLoop& loop =
        GetParam().loop_trusts_the_authority ? *trusted->loop : testing_support::test_transfer_loop();

    const RelayOutcome outcome = relay_get(loop, server, "/companies");
    ASSERT_TRUE(std::holds_alternative<RelayFailure>(outcome));
    EXPECT_EQ(std::get<RelayFailure>(outcome), RelayFailure::NotSent);
    // No entry means that no handshake completed on the server's side either.
    EXPECT_TRUE(server.resumed().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TlsVerification,
                         testing::Values(RefusedCase{"CertificateOfAnotherAuthority", true, false},
                                         RefusedCase{"SystemStoreOnly", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk::net

// Throwaway TLS certificates made at run time, and a loopback HTTPS server on one of them that
// closes each connection after one answer (the next request needs a new handshake) and notes
// whether each handshake resumed an earlier session.
#pragma once

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vesk::testing_support {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

// A certificate and its key.
struct Issued {
    std::unique_ptr<X509, CertFree> cert;
    std::unique_ptr<EVP_PKEY, KeyFree> key;
};

// A certificate for `common_name` with the given extensions, signed by `issuer` (itself when
// null); nullopt when OpenSSL could not make it.
inline std::optional<Issued> make_certificate(const char* common_name,
                                              const std::vector<std::pair<int, const char*>>& extensions,
                                              const Issued* issuer) {
    Issued made{std::unique_ptr<X509, CertFree>(X509_new()),
                std::unique_ptr<EVP_PKEY, KeyFree>(EVP_EC_gen("P-256"))};
    if (!made.cert || !made.key) return std::nullopt;
    X509* cert = made.cert.get();
    static std::atomic<long> serial{1};
    bool ok = X509_set_version(cert, 2) && ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++) &&
              X509_gmtime_adj(X509_getm_notBefore(cert), -3600) &&
              X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600) && X509_set_pubkey(cert, made.key.get()) &&
              X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
    X509* signer = issuer ? issuer->cert.get() : cert;
    ok = ok && X509_set_issuer_name(cert, X509_get_subject_name(signer));
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, signer, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = ok ? X509V3_EXT_conf_nid(nullptr, &context, nid, value) : nullptr;
        ok = extension && X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
    ok = ok && X509_sign(cert, issuer ? issuer->key.get() : made.key.get(), EVP_sha256()) > 0;
    if (!ok) return std::nullopt;
    return made;
}

inline std::optional<Issued> make_authority(const char* name) {
    return make_certificate(name,
                            {{NID_basic_constraints, "critical,CA:TRUE"},
                             {NID_key_usage, "critical,keyCertSign,cRLSign"},
                             {NID_subject_key_identifier, "hash"}},
                            nullptr);
}

// A server certificate for 127.0.0.1.
inline std::optional<Issued> make_loopback_certificate(const Issued& authority) {
    return make_certificate("127.0.0.1",
                            {{NID_basic_constraints, "CA:FALSE"},
                             {NID_subject_alt_name, "IP:127.0.0.1"},
                             {NID_ext_key_usage, "serverAuth"}},
                            &authority);
}

// A certificate written as a PEM file, removed with this.
class PemFile {
public:
    explicit PemFile(std::filesystem::path path) : m_path(std::move(path)) {}
    ~PemFile() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    PemFile(const PemFile&) = delete;
    PemFile& operator=(const PemFile&) = delete;

    bool write(X509* cert) const {
        std::unique_ptr<BIO, BioFree> file(BIO_new_file(m_path.c_str(), "w"));
        return file && PEM_write_bio_X509(file.get(), cert) == 1;
    }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

class TlsTestServer {
public:
    explicit TlsTestServer(const Issued& identity) : m_server(identity.cert.get(), identity.key.get()) {
        // Sessions resume by the tickets TLS 1.3 sends after the handshake.
        if (m_server.is_valid()) SSL_CTX_set_min_proto_version(m_server.ssl_context(), TLS1_3_VERSION);
        m_server.set_keep_alive_max_count(1);
        const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(m_mutex);
                m_resumed.push_back(SSL_session_reused(request.ssl) == 1);
            }
            response.set_content("{}", "application/json");
        };
        m_server.Get(".*", answer);
        m_server.Post(".*", answer);
        m_port = m_server.is_valid() ? m_server.bind_to_any_port("127.0.0.1") : -1;
        if (m_port <= 0) return;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() before the server runs would not end it.
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~TlsTestServer() {
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool listening() const { return m_port > 0; }
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(m_port); }
    // For each request answered, in order: whether its connection's handshake resumed a session.
    std::vector<bool> resumed() {
        std::lock_guard lock(m_mutex);
        return m_resumed;
    }

private:
    httplib::SSLServer m_server;
    int m_port = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<bool> m_resumed;
};

}  // namespace vesk::testing_support

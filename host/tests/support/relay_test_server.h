// A loopback ERP stand-in for the relay's tests and benchmarks: it holds every request to /held
// until the test lets them go, answers /fast/<n> and POST /write at once, /zeros gzip-encoded
// (?bomb: 200 MB once decoded), /big (40 MB), /drip a byte every 100 ms until the client goes,
// and logs when each request arrived, on which connection, and what encodings it asked for.
#pragma once

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vesk::testing_support {

using namespace std::chrono_literals;

// `bytes` zeros, gzip-encoded.
inline std::string gzipped_zeros(std::size_t bytes) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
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

class RelayTestServer {
public:
    RelayTestServer() {
        // Enough threads for every request a test holds; connections kept for the next request
        // (a second of quiet closes one, so the server stops soon), answers sent at once.
        m_server.new_task_queue = [] { return new httplib::ThreadPool(80); };
        m_server.set_keep_alive_max_count(1000);
        m_server.set_keep_alive_timeout(1);
        m_server.set_tcp_nodelay(true);
        // A client that waits for its reader is waited for, past the stall rule's window.
        m_server.set_write_timeout(60);
        m_server.Get("/api/v1/held", [this](const httplib::Request& request, httplib::Response& response) {
            log(request);
            std::unique_lock lock(m_mutex);
            ++m_holding;
            m_changed.notify_all();
            m_changed.wait_for(lock, 25s, [this] { return m_released; });
            --m_holding;
            response.set_content("{\"held\":true}", "application/json");
        });
        m_server.Get(R"(/api/v1/fast/\d+)",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         log(request);
                         response.set_content("{}", "application/json");
                     });
        m_server.Post("/api/v1/write", [this](const httplib::Request& request, httplib::Response& response) {
            log(request);
            response.set_content("{\"stored\":true}", "application/json");
        });
        m_server.Get("/api/v1/zeros", [this](const httplib::Request& request, httplib::Response& response) {
            log(request);
            response.set_header("Content-Encoding", "gzip");
            // Made once for the test process, when first asked for.
            static const std::string small = gzipped_zeros(2000);
            static const std::string bomb = gzipped_zeros(200u << 20);
            response.set_content(request.has_param("bomb") ? bomb : small, "application/json");
        });
        // Forty megabytes of a document, declared, in a type the server does not compress.
        m_server.Get("/api/v1/big", [](const httplib::Request&, httplib::Response& response) {
            static const std::string big(40u << 20, 'x');
            response.set_content(big, "application/pdf");
        });
        m_server.Get("/api/v1/drip", [this](const httplib::Request& request, httplib::Response& response) {
            log(request);
            // The releaser hears whether the body went out whole; it did not when the client left.
            // A type the server does not compress: it would hold the drops back.
            response.set_chunked_content_provider(
                "application/pdf",
                [](size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(100ms);
                    return sink.write(" ", 1);
                },
                [this](bool whole) {
                    if (whole) return;
                    std::lock_guard lock(m_mutex);
                    ++m_drips_left;
                    m_changed.notify_all();
                });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~RelayTestServer() {
        release();
        m_server.stop();
        m_thread.join();
    }
    RelayTestServer(const RelayTestServer&) = delete;
    RelayTestServer& operator=(const RelayTestServer&) = delete;

    httplib::Server& routes() { return m_server; }
    std::string api_base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/api/v1"; }

    bool wait_holding(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 30s, [&] { return m_holding == count; });
    }
    int holding() {
        std::lock_guard lock(m_mutex);
        return m_holding;
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    // A client that went away while /drip still sent.
    bool wait_drip_left() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 30s, [&] { return m_drips_left > 0; });
    }
    bool wait_arrived(std::string_view path) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 30s, [&] {
            return std::find(m_arrived.begin(), m_arrived.end(), path) != m_arrived.end();
        });
    }
    std::size_t arrivals(std::string_view path) {
        std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(std::count(m_arrived.begin(), m_arrived.end(), path));
    }
    std::size_t connections() {
        std::lock_guard lock(m_mutex);
        return m_ports.size();
    }
    std::string encodings_asked() {
        std::lock_guard lock(m_mutex);
        return m_encodings;
    }

private:
    void log(const httplib::Request& request) {
        std::lock_guard lock(m_mutex);
        m_arrived.push_back(request.path);
        m_ports.insert(request.remote_port);
        m_encodings = request.get_header_value("Accept-Encoding");
        m_changed.notify_all();
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_arrived;
    std::set<int> m_ports;
    std::string m_encodings;
    int m_holding = 0;
    int m_drips_left = 0;
    bool m_released = false;
};

}  // namespace vesk::testing_support

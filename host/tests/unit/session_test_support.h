// Shared pieces of the session tests: a loopback HTTP server that records what it receives, a
// session context over the in-memory store, and a responder that keeps the answer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/loop_client.h"
#include "auth/session_context.h"
#include "net/curl_http_client.h"
#include "shell/invoke_responder.h"
#include "store/memory_store.h"

namespace vesk::testing_support {

// One request as it came in. The path keeps its query string, which is cut off only for the route
// lookup.
struct SeenRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lowercase
    std::string body;

    // Takes the name by value so it can be lowercased in place to match the stored keys.
    // "Content-Type" and "content-type" therefore find the same header, and a missing one gives
    // nullopt.
    std::optional<std::string> header(std::string name) const {
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto found = headers.find(name);
        if (found == headers.end()) return std::nullopt;
        return found->second;
    }
};

struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  // before the answer is written
};

using Route = std::function<Reply(const SeenRequest&)>;

// A minimal HTTP/1.1 server on 127.0.0.1 and a free port, for the lifetime of the object: one
// connection at a time, one request per connection. Unknown routes answer 404.
class LoopbackServer {
public:
    // The zeroed port in the address lets the system choose a free one, which getsockname then
    // reads back. The socket is already listening when the constructor returns, so a client can
    // connect at once even if the thread has not yet run.
    LoopbackServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started in the body, when the members are all built. m_thread is declared before the
        // mutex, so starting it in the initializer would let serve() use members that do not exist
        // yet.
        m_thread = std::thread([this] { serve(); });
    }
    // The flag is set under the mutex so that a delayed answer cannot miss the wake-up. The thread
    // is joined before the listener is closed, because serve() still polls that descriptor.
    ~LoopbackServer() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
        ::close(m_listener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // May be called while the server runs. A second route for the same method and path replaces
    // the first, and the path must be given without a query string.
    void on(std::string method, std::string path, Route route) {
        std::lock_guard lock(m_mutex);
        m_routes[{std::move(method), std::move(path)}] = std::move(route);
    }

    int port() const { return m_port; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string api_base() const { return origin() + "/api/v1"; }

    // Returns a copy made under the lock, since the server thread may append at the same moment.
    std::vector<SeenRequest> seen() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    void serve() {
        while (true) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) return;
            }
            pollfd ready{m_listener, POLLIN, 0};
            // The 20 ms limit lets the loop return to the stop flag. Blocking in accept() instead
            // would leave the destructor waiting in join() until another client came.
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0) continue;
            answer(connection);
            ::close(connection);
        }
    }

    // Collects bytes until the head and the announced body are complete. Returns false when the
    // peer closes or the read fails before that, and the request is then neither recorded nor
    // answered.
    static bool read_request(int connection, SeenRequest& request) {
        std::string data;
        char buffer[65536];
        std::size_t head_end = std::string::npos;
        std::size_t body_length = 0;
        while (true) {
            if (head_end == std::string::npos) {
                // The search covers the collected data from the start, so a blank line split
                // across two reads is still found. Once it is found, the head is not parsed again.
                head_end = data.find("\r\n\r\n");
                if (head_end != std::string::npos) {
                    std::istringstream head(data.substr(0, head_end));
                    std::string line;
                    std::getline(head, line);
                    std::istringstream first(line);
                    first >> request.method >> request.path;
                    while (std::getline(head, line)) {
                        // getline splits at the newline only and leaves the carriage return at the
                        // end of the header line.
                        if (!line.empty() && line.back() == '\r') line.pop_back();
                        auto colon = line.find(':');
                        if (colon == std::string::npos) continue;
                        std::string name = line.substr(0, colon);
                        for (auto& c : name)
                            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                        std::string value = line.substr(colon + 1);
                        // For a value of nothing but spaces the search gives npos, and the erase
                        // then leaves an empty string.
                        value.erase(0, value.find_first_not_of(' '));
                        request.headers[name] = value;
                    }
                    if (auto length = request.header("content-length")) body_length = std::stoul(*length);
                }
            }
            // The 4 is the length of the blank-line separator. With a head of 100 bytes and a body
            // of 20, the request is complete at 124 bytes. Without a Content-Length the body
            // counts as empty.
            if (head_end != std::string::npos && data.size() >= head_end + 4 + body_length) {
                request.body = data.substr(head_end + 4, body_length);
                return true;
            }
            const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(got));
        }
    }

    void answer(int connection) {
        SeenRequest request;
        if (!read_request(connection, request)) return;
        Route route;
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the route is looked up and before any delay, so seen() also shows
            // requests that end in 404 or are still waiting for their answer.
            m_seen.push_back(request);
            auto found = m_routes.find({request.method, request.path.substr(0, request.path.find('?'))});
            // The route is copied here and called after the lock is released, so it may itself
            // call on() or seen() without a deadlock.
            if (found != m_routes.end()) route = found->second;
        }
        Reply reply = route ? route(request) : Reply{404, "", {}, {}};
        if (reply.delay.count() > 0) {
            std::unique_lock lock(m_mutex);
            // Waiting on the condition instead of sleeping lets the destructor cut a long delay
            // short. The mutex is free during the wait, so a test can read seen() meanwhile.
            m_wake.wait_for(lock, reply.delay, [this] { return m_stopping; });
        }
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nConnection: close\r\n";
        // HTTP does not allow a Content-Length on 1xx and 204 answers.
        if (reply.status != 204 && reply.status >= 200) {
            text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        }
        for (const auto& [name, value] : reply.headers) text += name + ": " + value + "\r\n";
        text += "\r\n" + reply.body;
        std::size_t sent = 0;
        while (sent < text.size()) {
            // send() may take only part of the text, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error return, where SIGPIPE would end the test program.
            const auto wrote = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return;
            sent += static_cast<std::size_t>(wrote);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    // Guards m_stopping, m_routes and m_seen, which the test and the server thread share. The
    // listener and port need no lock, as they are set before the thread starts. It is mutable so
    // that the const seen() can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::map<std::pair<std::string, std::string>, Route> m_routes;
    std::vector<SeenRequest> m_seen;
};

// A port on which nothing listens (a server was there a moment ago).
inline int closed_port() {
    // The port is read first, then the server's destructor closes the listener as the function
    // returns.
    LoopbackServer server;
    return server.port();
}

inline Reply json_reply(std::string body, int status = 200) {
    return Reply{status, std::move(body), {{"Content-Type", "application/json"}}, {}};
}

// The store pointer is valid only as long as the context that owns the store. clients_made counts
// the calls to the client factory, so a test can tell whether a client was created at all.
struct TestSession {
    std::unique_ptr<auth::SessionContext> context;
    store::MemoryStore* store = nullptr;  // owned by the context
    std::shared_ptr<std::atomic<int>> clients_made = std::make_shared<std::atomic<int>>(0);
};

inline TestSession make_session(const std::string& api_base, net::HttpLimits limits = {}) {
    TestSession session;
    auto store = std::make_unique<store::MemoryStore>();
    // The raw pointer is taken before the unique_ptr is moved into the context and can no longer
    // give it.
    session.store = store.get();
    auto made = session.clients_made;
    // The factory holds its own share of the counter and a copy of the limits. Referring to the
    // local session would dangle once this function has returned.
    auto context = auth::SessionContext::create(std::move(store), api_base, [limits, made] {
        ++*made;
        return Result<std::unique_ptr<net::HttpClient>>(
            net::create_curl_http_client(test_transfer_loop(), limits));
    });
    // When create fails, the context stays null.
    if (context) session.context = std::move(*context);
    return session;
}

// The outcome is empty until the responder is used, and count shows whether it was answered
// exactly once.
struct Answer {
    std::optional<shell::Outcome> outcome;
    nlohmann::json value;
    int count = 0;
};

// The callback shares ownership of the answer, so a late reply from another owner of the responder
// still has somewhere to write.
inline shell::InvokeResponder recording_responder(const std::shared_ptr<Answer>& answer) {
    return shell::InvokeResponder([answer](shell::Outcome outcome, nlohmann::json value) {
        answer->outcome = outcome;
        answer->value = std::move(value);
        ++answer->count;
    });
}

}  // namespace vesk::testing_support

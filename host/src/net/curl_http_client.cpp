/*
 * Runs each HTTP hop as a transfer on the shared loop while the calling thread blocks until it
 * ends. send() passes the request to run_exchange(), which calls perform() once per hop; perform()
 * starts a transfer carrying a promise and waits on its future. Meanwhile libcurl's callbacks feed
 * head lines and body pieces to the exchange's AnswerReader. finish() then fulfils the promise,
 * and hop_end() puts the result into the exchange's terms.
 */
#include "net/curl_http_client.h"

#include <curl/curl.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "net/curl_handles.h"
#include "net/http_exchange.h"

namespace vesk::net {
namespace {

// libcurl's callbacks hand each head line and body piece straight to the reader.
size_t on_head(char* data, size_t size, size_t count, void* user) {
    static_cast<AnswerReader*>(user)->on_head_line(std::string_view(data, size * count));
    return size * count;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    // Returning fewer bytes than offered makes libcurl end the transfer with CURLE_WRITE_ERROR;
    // hop_end() tells this deliberate stop from a real write failure by reader.stopped().
    return static_cast<AnswerReader*>(user)->on_body(std::string_view(data, length)) ? length : 0;
}

// One hop on the loop; the hop and the reader are the caller's, who waits until finish().
class HopTransfer final : public Transfer {
public:
    HopTransfer(const HttpRequest& hop, std::chrono::milliseconds time_left,
                std::chrono::milliseconds connect_timeout, AnswerReader& reader,
                std::promise<TransferResult> ended)
        : m_hop(hop),
          m_time_left(time_left),
          m_connect_timeout(connect_timeout),
          m_deadline(Clock::now() + time_left),
          m_reader(reader),
          m_ended(std::move(ended)) {}

    bool configure(CURL* curl) override {
        // curl would otherwise wait for "100 Continue" before sending larger bodies.
        if (!append_header(m_headers, "Expect:")) return false;
        if (m_hop.json_body && !append_header(m_headers, "Content-Type: application/json")) return false;
        if (m_hop.bearer_token && !append_header(m_headers, "Authorization: Bearer " + *m_hop.bearer_token))
            return false;

        set_transfer_basics(curl, m_hop.url, m_connect_timeout, m_time_left);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, m_headers.get());
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &on_head);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &m_reader);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &m_reader);
        if (m_hop.method == Method::Post) {
            const std::string& body = m_hop.json_body ? *m_hop.json_body : std::string();
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // The size has to be set before CURLOPT_COPYPOSTFIELDS, which copies that many bytes
            // at once; without it libcurl would measure the body with strlen() and cut it at a NUL
            // byte. A POST without JSON sends zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        return true;
    }

    Clock::time_point deadline() const override { return m_deadline; }

    void finish(const TransferResult& result) override { m_ended.set_value(result); }

private:
    const HttpRequest& m_hop;
    std::chrono::milliseconds m_time_left;
    std::chrono::milliseconds m_connect_timeout;
    // Counts from construction, so time spent waiting to be configured uses it up, while the
    // libcurl timeout set in configure() begins with the transfer.
    Clock::time_point m_deadline;
    AnswerReader& m_reader;
    // Owned here, so the loop's thread is done with it before it goes.
    std::promise<TransferResult> m_ended;
    // libcurl keeps only a pointer to this list, so it has to live as long as the transfer.
    HeaderList m_headers;
};

HopEnd hop_end(const TransferResult& result, const AnswerReader& reader) {
    if (result.end == TransferEnd::Expired) return HopEnd::TimedOut;
    if (result.end != TransferEnd::Completed) return HopEnd::Broken;
    // A stop the reader asked for is a complete hop: a redirect's body is not wanted, and for an
    // oversized one the reader itself withholds the body while the status still counts.
    if (result.code == CURLE_OK || (result.code == CURLE_WRITE_ERROR && reader.stopped()))
        return HopEnd::Complete;
    if (result.code == CURLE_OPERATION_TIMEDOUT) return HopEnd::TimedOut;
    return HopEnd::Broken;
}

class LoopTransport final : public HttpTransport {
public:
    LoopTransport(TransferLoop& loop, std::chrono::milliseconds connect_timeout)
        : m_loop(loop), m_connect_timeout(connect_timeout) {}

    HopEnd perform(const HttpRequest& hop, std::chrono::milliseconds time_left,
                   AnswerReader& reader) override {
        std::promise<TransferResult> ended;
        // Taken before the promise moves into the transfer; afterwards `ended` has no shared state
        // left.
        auto result = ended.get_future();
        m_loop.start(
            std::make_unique<HopTransfer>(hop, time_left, m_connect_timeout, reader, std::move(ended)));
        const TransferResult outcome = result.get();
        return hop_end(outcome, reader);
    }

private:
    TransferLoop& m_loop;
    std::chrono::milliseconds m_connect_timeout;
};

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient(TransferLoop& loop, HttpLimits limits)
        : m_limits(limits), m_transport(loop, limits.connect_timeout) {}

    Result<HttpResponse> send(const HttpRequest& request) override {
        return run_exchange(m_transport, request, m_limits);
    }

private:
    HttpLimits m_limits;
    LoopTransport m_transport;
};

}  // namespace

std::unique_ptr<HttpClient> create_curl_http_client(TransferLoop& loop, HttpLimits limits) {
    return std::make_unique<CurlHttpClient>(loop, limits);
}

}  // namespace vesk::net

#include "net/curl_http_client.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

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
    return static_cast<AnswerReader*>(user)->on_body(std::string_view(data, length)) ? length : 0;
}

class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(std::chrono::milliseconds connect_timeout) : m_connect_timeout(connect_timeout) {}

    HopEnd perform(const HttpRequest& hop, std::chrono::milliseconds time_left,
                   AnswerReader& reader) override {
        EasyHandle handle(curl_easy_init());
        if (!handle) return HopEnd::Broken;
        CURL* curl = handle.get();

        HeaderList headers;
        // curl would otherwise wait for "100 Continue" before sending larger bodies.
        if (!append_header(headers, "Expect:")) return HopEnd::Broken;
        if (hop.json_body && !append_header(headers, "Content-Type: application/json")) return HopEnd::Broken;
        if (hop.bearer_token && !append_header(headers, "Authorization: Bearer " + *hop.bearer_token)) {
            return HopEnd::Broken;
        }

        set_transfer_basics(curl, hop.url, m_connect_timeout, time_left);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &on_head);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reader);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reader);
        if (hop.method == Method::Post) {
            const std::string& body = hop.json_body ? *hop.json_body : std::string();
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }

        const CURLcode code = curl_easy_perform(curl);
        if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && reader.stopped())) return HopEnd::Complete;
        if (code == CURLE_OPERATION_TIMEDOUT) return HopEnd::TimedOut;
        return HopEnd::Broken;
    }

private:
    std::chrono::milliseconds m_connect_timeout;
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits) : m_limits(limits), m_transport(limits.connect_timeout) {}

    Result<HttpResponse> send(const HttpRequest& request) override {
        return run_exchange(m_transport, request, m_limits);
    }

private:
    HttpLimits m_limits;
    CurlTransport m_transport;
};

}  // namespace

Result<std::unique_ptr<HttpClient>> create_curl_http_client(HttpLimits limits) {
    if (!curl_ready()) return make_error(ErrorCode::Unavailable, "the HTTP library could not be set up");
    return std::unique_ptr<HttpClient>(std::make_unique<CurlHttpClient>(limits));
}

}  // namespace vesk::net

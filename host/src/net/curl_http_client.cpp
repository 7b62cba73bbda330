#include "net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "net/server_origin.h"
#include "net/url_parts.h"

namespace vesk::net {
namespace {

using Clock = std::chrono::steady_clock;

struct EasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyFree>;

struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, ListFree>;

bool append_header(HeaderList& list, const std::string& header) {
    curl_slist* grown = curl_slist_append(list.get(), header.c_str());
    if (!grown) return false;
    (void)list.release();
    list.reset(grown);
    return true;
}

bool is_success(long status) { return status >= 200 && status <= 299; }
bool is_redirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A header value must not be able to end its line early.
bool fits_in_header(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

Error sending_failed(const std::string& url) {
    return make_error(ErrorCode::Unavailable, "error sending request for url (" + url + ")");
}
Error timed_out(const std::string& url) {
    return make_error(ErrorCode::Unavailable, "operation timed out for url (" + url + ")");
}
Error redirect_failed(const std::string& url) {
    return make_error(ErrorCode::Unavailable, "error following redirect for url (" + url + ")");
}

struct BodySink {
    CURL* handle = nullptr;
    std::size_t limit = 0;
    std::string bytes;
    bool over_limit = false;
};

// Takes the body of 2xx answers only; stopping early leaves the rest of any other answer unread.
size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    long status = 0;
    curl_easy_getinfo(sink->handle, CURLINFO_RESPONSE_CODE, &status);
    if (!is_success(status)) return 0;
    const size_t length = size * count;
    if (sink->bytes.size() + length > sink->limit) {
        sink->over_limit = true;
        return 0;
    }
    sink->bytes.append(data, length);
    return length;
}

struct Exchange {
    long status = 0;
    std::optional<std::string> body;
    std::optional<std::string> redirect_to;
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits) : m_limits(limits) {}

    Result<HttpResponse> send(const HttpRequest& request) override {
        const auto deadline = Clock::now() + m_limits.total_timeout;
        auto first = parse_url(request.url);
        if (!first || (first->scheme != "https" && first->scheme != "http"))
            return sending_failed(request.url);
        const std::string home_origin = origin_of(*first);

        HttpRequest hop = request;
        UrlParts current = *first;
        for (int redirects = 0;; ++redirects) {
            if (hop.bearer_token && origin_of(current) != home_origin) hop.bearer_token.reset();
            auto exchange = perform(hop, deadline);
            if (!exchange) return exchange.error();
            if (!is_redirect(exchange->status) || !exchange->redirect_to) {
                return HttpResponse{static_cast<int>(exchange->status), std::move(exchange->body)};
            }
            if (redirects >= m_limits.max_redirects) return redirect_failed(hop.url);
            auto target = parse_url(*exchange->redirect_to);
            if (!target || !redirect_allowed(current, *target)) return redirect_failed(hop.url);
            const bool keeps_method = exchange->status == 307 || exchange->status == 308;
            if (!keeps_method) {
                hop.method = Method::Get;
                hop.json_body.reset();
            }
            hop.url = *exchange->redirect_to;
            current = *target;
        }
    }

private:
    Result<Exchange> perform(const HttpRequest& request, Clock::time_point deadline) const {
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) return timed_out(request.url);

        EasyHandle handle(curl_easy_init());
        if (!handle) return sending_failed(request.url);
        CURL* curl = handle.get();

        HeaderList headers;
        // curl would otherwise wait for "100 Continue" before sending larger bodies.
        if (!append_header(headers, "Expect:")) return sending_failed(request.url);
        if (request.json_body && !append_header(headers, "Content-Type: application/json")) {
            return sending_failed(request.url);
        }
        if (request.bearer_token) {
            if (!fits_in_header(*request.bearer_token)) {
                return make_error(ErrorCode::InvalidInput, "the token cannot be sent in a header");
            }
            if (!append_header(headers, "Authorization: Bearer " + *request.bearer_token)) {
                return sending_failed(request.url);
            }
        }

        BodySink sink{curl, m_limits.max_body_bytes, {}, false};
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::min(m_limits.connect_timeout, remaining).count()));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        if (request.method == Method::Post) {
            const std::string& body = request.json_body ? *request.json_body : std::string();
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }

        const CURLcode code = curl_easy_perform(curl);
        Exchange exchange;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &exchange.status);
        if (code == CURLE_OPERATION_TIMEDOUT) return timed_out(request.url);
        if (exchange.status == 0) return sending_failed(request.url);
        if (is_success(exchange.status) && code == CURLE_OK && !sink.over_limit)
            exchange.body = std::move(sink.bytes);
        if (is_redirect(exchange.status)) {
            char* location = nullptr;
            if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
                exchange.redirect_to = location;
            }
        }
        return exchange;
    }

    HttpLimits m_limits;
};

}  // namespace

Result<std::unique_ptr<HttpClient>> create_curl_http_client(HttpLimits limits) {
    static std::once_flag once;
    static CURLcode init = CURLE_OK;
    std::call_once(once, [] { init = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (init != CURLE_OK) return make_error(ErrorCode::Unavailable, "the HTTP library could not be set up");
    return std::unique_ptr<HttpClient>(std::make_unique<CurlHttpClient>(limits));
}

}  // namespace vesk::net

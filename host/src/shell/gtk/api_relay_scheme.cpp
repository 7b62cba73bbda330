/*
 * Answers the engine's custom-scheme requests by passing them to the relay. relay_request copies
 * method, target and headers, attaches a body if one was declared, and forwards the lot; the
 * outcome comes back through a callback, is moved onto the main loop, and finish turns it into a
 * WebKit response. Answers and failures alike reach the engine as a stream, so a failed relay is
 * an ordinary response carrying a failure header.
 */
#include "shell/gtk/api_relay_scheme.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "shell/gtk/answer_stream.h"
#include "shell/gtk/asset_scheme.h"
#include "shell/gtk/gobject_ptr.h"

namespace vesk::shell::gtk {

namespace {

// The engine's stream of a body the page encoded itself, read as libcurl sends it, on the
// transfer loop's thread; let go of on the main loop, where the engine made it.
class EngineBody final : public net::BodySource {
public:
    EngineBody(GObjectPtr<GInputStream> stream, MainLoop& loop) : m_stream(std::move(stream)), m_loop(loop) {}
    ~EngineBody() override {
        // A std::function must be copyable, so the stream is moved into a shared_ptr that the
        // queued work can hold.
        auto held = std::make_shared<GObjectPtr<GInputStream>>(std::move(m_stream));
        m_loop.dispatch([held] {});
    }
    EngineBody(const EngineBody&) = delete;
    EngineBody& operator=(const EngineBody&) = delete;

    std::optional<std::size_t> read(char* into, std::size_t room) override {
        GError* error = nullptr;
        const gssize got = g_input_stream_read(m_stream.get(), into, room, nullptr, &error);
        if (got < 0) {
            g_clear_error(&error);
            return std::nullopt;
        }
        // Zero means the end of the body; nullopt above means the read failed.
        return static_cast<std::size_t>(got);
    }

    bool rewind() override {
        GInputStream* stream = m_stream.get();
        // Succeeds only for a seekable stream, so that the body can be sent again from its first
        // byte.
        return G_IS_SEEKABLE(stream) && g_seekable_can_seek(G_SEEKABLE(stream)) &&
               g_seekable_seek(G_SEEKABLE(stream), 0, G_SEEK_SET, nullptr, nullptr);
    }

private:
    GObjectPtr<GInputStream> m_stream;
    MainLoop& m_loop;
};

void finish(WebKitURISchemeRequest* request, net::RelayOutcome& outcome, MainLoop& loop) {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // These values stand when the outcome is a failure: 502 with an empty body.
    int status = 502;
    gint64 size = 0;
    std::string content_type;
    GObjectPtr<GInputStream> stream;
    if (auto* answer = std::get_if<net::RelayAnswer>(&outcome)) {
        status = answer->status;
        for (const auto& [name, value] : answer->headers) {
            // Appending keeps repeated names, such as several Set-Cookie lines, as separate
            // entries.
            soup_message_headers_append(headers, name.c_str(), value.c_str());
            if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0) content_type = value;
        }
        if (answer->flow) {
            // WebKit takes -1 as a length not known in advance.
            size = answer->length ? static_cast<gint64>(*answer->length) : -1;
            stream = answer_stream(std::move(answer->flow), loop);
        } else {
            size = static_cast<gint64>(answer->body.size());
            stream = answer_stream(std::make_shared<net::AnswerFlow>(answer->body.take_blocks()), loop);
        }
    } else {
        const auto name = net::failure_name(std::get<net::RelayFailure>(outcome));
        soup_message_headers_append(headers, std::string(net::kFailureHeader).c_str(),
                                    std::string(name).c_str());
        stream = answer_stream(std::make_shared<net::AnswerFlow>(std::vector<net::MappedBlock>{}), loop);
    }
    GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
    if (!content_type.empty())
        webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
    // The response takes over the headers, so they are not freed here.
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

net::HeaderPairs headers_of(WebKitURISchemeRequest* request) {
    net::HeaderPairs pairs;
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    if (!headers) return pairs;
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer data) {
            static_cast<net::HeaderPairs*>(data)->emplace_back(name, value);
        },
        &pairs);
    return pairs;
}

}  // namespace

bool is_relay_path(const char* path) { return path && std::string_view(path).starts_with(kRelayPath); }

void relay_request(WebKitURISchemeRequest* request, const RelayServices& services) {
    net::RelayRequest relayed;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
    // The target keeps the path's leading "/" and the query, exactly as the page encoded them.
    relayed.method = method ? method : "GET";
    // The prefix is cut one character short, so the slash that ends kRelayPath becomes the
    // target's first character; the URI must therefore begin with kAppOrigin and kRelayPath.
    relayed.target = std::string(uri.substr(kAppOrigin.size() + kRelayPath.size() - 1));
    relayed.headers = headers_of(request);
    // The engine is asked for a body only when the page says it encoded one itself.
    if (auto bytes = net::declared_body_bytes(relayed.headers); bytes && *bytes > 0) {
        if (GInputStream* body = webkit_uri_scheme_request_get_http_body(request))
            relayed.body = std::make_unique<EngineBody>(GObjectPtr<GInputStream>(body), services.loop);
    }
    // The extra reference keeps the request alive until finish has answered it, after this
    // function has returned.
    auto held = std::make_shared<GObjectPtr<WebKitURISchemeRequest>>(
        GObjectPtr<WebKitURISchemeRequest>::ref(request));
    MainLoop& loop = services.loop;
    services.relay.forward(std::move(relayed), [held, &loop](net::RelayOutcome outcome) {
        // Sharing the outcome lets the queued work be copied without copying the answer, and
        // finish can still move the flow out of it.
        auto answer = std::make_shared<net::RelayOutcome>(std::move(outcome));
        loop.dispatch([held, answer, &loop] { finish(held->get(), *answer, loop); });
    });
}

}  // namespace vesk::shell::gtk

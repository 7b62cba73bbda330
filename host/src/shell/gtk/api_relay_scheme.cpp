#include "shell/gtk/api_relay_scheme.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "shell/gtk/asset_scheme.h"
#include "shell/gtk/gobject_ptr.h"

namespace vesk::shell::gtk {

namespace {

constexpr gsize kBodyPiece = 1024 * 1024;

// One request on its way: created, read and finished on the main thread; the worker only reads
// `request` and writes `outcome`, and hands the whole back to the main loop, so the WebKit
// objects are released there.
struct Pending {
    GObjectPtr<WebKitURISchemeRequest> scheme_request;
    GObjectPtr<GInputStream> body_stream;
    RelayServices services;
    net::RelayRequest request;
    net::RelayOutcome outcome = net::RelayFailure::Refused;
};

void finish(Pending& pending) {
    const int status = std::holds_alternative<net::RelayAnswer>(pending.outcome)
                           ? std::get<net::RelayAnswer>(pending.outcome).status
                           : 502;
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    auto body = std::make_unique<std::string>();
    std::string content_type;
    if (auto* answer = std::get_if<net::RelayAnswer>(&pending.outcome)) {
        for (const auto& [name, value] : answer->headers) {
            soup_message_headers_append(headers, name.c_str(), value.c_str());
            if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0) content_type = value;
        }
        *body = std::move(answer->body);
    } else {
        const auto name = net::failure_name(std::get<net::RelayFailure>(pending.outcome));
        soup_message_headers_append(headers, std::string(net::kFailureHeader).c_str(),
                                    std::string(name).c_str());
    }
    const gsize size = body->size();
    const void* start = body->data();
    GBytes* bytes = g_bytes_new_with_free_func(
        start, size, [](gpointer owned) { delete static_cast<std::string*>(owned); }, body.release());
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    g_bytes_unref(bytes);
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
    if (!content_type.empty())
        webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(pending.scheme_request.get(), response.get());
}

void forward(std::shared_ptr<Pending> pending) {
    pending->body_stream.reset();
    TaskRunner& tasks = pending->services.tasks;
    tasks.spawn([pending = std::move(pending)]() mutable {
        pending->outcome = pending->services.relay.forward(pending->request);
        MainLoop& loop = pending->services.loop;
        loop.dispatch([pending = std::move(pending)] { finish(*pending); });
    });
}

void read_body(std::shared_ptr<Pending> pending);

void on_body_piece(GObject* source, GAsyncResult* result, gpointer data) {
    std::shared_ptr<Pending> pending(std::move(*static_cast<std::shared_ptr<Pending>*>(data)));
    delete static_cast<std::shared_ptr<Pending>*>(data);
    GBytes* piece = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, nullptr);
    if (!piece) {
        pending->outcome = net::RelayFailure::Refused;
        finish(*pending);
        return;
    }
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(piece, &size));
    if (size > 0) pending->request.body.append(bytes, size);
    g_bytes_unref(piece);
    if (pending->request.body.size() > net::kRelayMaxBytes) {
        pending->outcome = net::RelayFailure::TooLarge;
        finish(*pending);
    } else if (size == 0) {
        forward(std::move(pending));
    } else {
        read_body(std::move(pending));
    }
}

void read_body(std::shared_ptr<Pending> pending) {
    GInputStream* stream = pending->body_stream.get();
    g_input_stream_read_bytes_async(stream, kBodyPiece, G_PRIORITY_DEFAULT, nullptr, &on_body_piece,
                                    new std::shared_ptr<Pending>(std::move(pending)));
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
    auto pending = std::make_shared<Pending>(
        Pending{GObjectPtr<WebKitURISchemeRequest>::ref(request),
                GObjectPtr<GInputStream>(webkit_uri_scheme_request_get_http_body(request)),
                services,
                {},
                net::RelayFailure::Refused});
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
    // The target keeps the path's leading "/" and the query, exactly as the page encoded them.
    pending->request.method = method ? method : "GET";
    pending->request.target = std::string(uri.substr(kAppOrigin.size() + kRelayPath.size() - 1));
    pending->request.headers = headers_of(request);
    if (pending->body_stream)
        read_body(std::move(pending));
    else
        forward(std::move(pending));
}

}  // namespace vesk::shell::gtk

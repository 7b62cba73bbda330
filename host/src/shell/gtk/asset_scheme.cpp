/*
 * Answers the web views' requests for the app's own addresses. WebKit hands each one to serve,
 * which refuses other hosts, passes paths under the relay prefix to relay_request and looks the
 * rest up in the asset table. An asset goes out as a 200 response with its content type, a failed
 * lookup as an error carrying its message. register_asset_scheme ties serve to a context and gives
 * it the sources it reads on every request.
 */
#include "shell/gtk/asset_scheme.h"

#include <memory>
#include <vector>

#include "assets/asset_server.h"
#include "shell/gtk/gobject_ptr.h"

namespace vesk::shell::gtk {

namespace {

void fail(WebKitURISchemeRequest* request, const std::string& message) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
    const auto& sources = *static_cast<const SchemeSources*>(data);
    // The path looked at below carries no host, so the whole address has to be checked first.
    if (!is_app_uri(webkit_uri_scheme_request_get_uri(request))) {
        fail(request, "unknown host");
        return;
    }
    const char* path = webkit_uri_scheme_request_get_path(request);
    if (is_relay_path(path)) {
        // relay_request finishes the request itself, later, so nothing may finish it here as well.
        if (sources.relay)
            relay_request(request, *sources.relay);
        else
            fail(request, "no server to relay to");
        return;
    }
    auto served = assets::serve_asset(sources.assets, path ? path : "");
    if (!served) {
        fail(request, served.error().message);
        return;
    }
    // The vector moves to the heap because the stream reads it after this function returns; the
    // last reference to the GBytes deletes it. Size and start are taken before release(), as the
    // order of a call's arguments is unspecified.
    auto bytes = std::make_unique<std::vector<std::uint8_t>>(std::move(served->bytes));
    gsize size = bytes->size();
    const void* start = bytes->data();
    GBytes* body = g_bytes_new_with_free_func(
        start, size, [](gpointer owned) { delete static_cast<std::vector<std::uint8_t>*>(owned); },
        bytes.release());
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
    g_bytes_unref(body);
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
    webkit_uri_scheme_response_set_content_type(response.get(), served->content_type.c_str());
    webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

bool is_app_uri(const char* uri) {
    if (!uri) return false;
    std::string_view text = uri;
    return text == kAppOrigin || text.starts_with(kAppRoot);
}

std::string page_uri(std::string_view page) {
    if (page.starts_with('/')) page.remove_prefix(1);
    if (page == "index.html") page = {};
    return std::string(kAppRoot) + std::string(page);
}

void register_asset_scheme(WebKitWebContext* context, const SchemeSources& sources) {
    webkit_web_context_register_uri_scheme(context, kScheme, serve, const_cast<SchemeSources*>(&sources),
                                           nullptr);
    auto* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

}  // namespace vesk::shell::gtk

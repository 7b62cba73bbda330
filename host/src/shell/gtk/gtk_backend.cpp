/*
 * Sets up what the program's windows share and runs GTK's main loop. create_gtk_backend
 * initialises GTK and then builds the backend, whose constructor makes one web context, with its
 * storage folders and memory settings, and registers the asset scheme on it before a window can
 * exist. Each window is then created from that context and from the backend's loop, load gate,
 * caret and icon. Work handed to run starts from inside the loop, which quit ends.
 */
#include "shell/gtk/gtk_backend.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/gpu_presence.h"
#include "shell/gtk/asset_scheme.h"
#include "shell/gtk/caret_blink.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/gtk_main_loop.h"
#include "shell/gtk/gtk_window_shell.h"
#include "shell/gtk/reload_dialog.h"
#include "shell/gtk/web_policy.h"

namespace vesk::shell::gtk {

namespace {

GObjectPtr<GdkPixbuf> icon_pixbuf(const config::WindowIcon& icon) {
    // Four bytes per pixel: a 32 by 32 icon must have exactly 4096. Any other size, or an empty
    // icon, gives a null pointer, and the windows then set no icon.
    if (icon.rgba.size() != static_cast<size_t>(icon.width) * icon.height * 4 || icon.rgba.empty()) return {};
    // g_bytes_new copies the pixels, so the pixbuf does not depend on the caller's icon staying
    // alive.
    GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
    GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                                           icon.height, icon.width * 4));
    g_bytes_unref(bytes);
    return pixbuf;
}

WebKitCacheModel cache_model(config::EngineCacheModel model) {
    switch (model) {
        case config::EngineCacheModel::DocumentViewer:
            return WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER;
    }
    // Reached only by a value outside the enumerators.
    return WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER;
}

// The settings reach a web process only when it starts: they are given at the context's creation.
GObjectPtr<WebKitWebContext> new_context(WebKitWebsiteDataManager* data, const config::WebMemory& memory) {
    WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(pressure, memory.limit_mib);
    webkit_memory_pressure_settings_set_conservative_threshold(pressure, memory.conservative);
    webkit_memory_pressure_settings_set_strict_threshold(pressure, memory.strict);
    webkit_memory_pressure_settings_set_poll_interval(pressure, memory.poll_seconds);
    GObjectPtr<WebKitWebContext> context(
        WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                                        "memory-pressure-settings", pressure, nullptr)));
    // The context took its own copy of these settings when it was constructed.
    webkit_memory_pressure_settings_free(pressure);
    webkit_web_context_set_cache_model(context.get(), cache_model(memory.cache_model));
    return context;
}

class GtkBackend : public ShellBackend {
public:
    GtkBackend(const GtkBackendOptions& options)
        : m_icon(icon_pixbuf(options.icon)),
          m_capture_devices(options.capture_devices),
          m_gpu_painting(has_gpu_render_node()),
          m_scheme_sources{options.assets, relay_services(options)} {
        g_autofree char* data_dir =
            g_build_filename(g_get_user_data_dir(), options.identifier.c_str(), nullptr);
        g_autofree char* cache_dir =
            g_build_filename(g_get_user_cache_dir(), options.identifier.c_str(), nullptr);
        GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
            "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr));
        m_context = new_context(data.get(), options.memory);
        // The context keeps the address of m_scheme_sources, not a copy, so the member must stay
        // where it is while requests can come.
        register_asset_scheme(m_context.get(), m_scheme_sources);
        handle_downloads(m_context.get());
    }

    MainLoop& main_loop() override { return m_loop; }

    Result<std::unique_ptr<WindowShell>> create_window(const config::WindowConfig& config) override {
        // Once every window of the start exists (the idle runs after the start-up step),
        // nothing shown at start means nothing to wait for.
        if (!m_gate_check_queued) {
            // Set at the first window, so the check is queued once however many windows follow.
            m_gate_check_queued = true;
            m_loop.dispatch([this] { m_load_gate.open_unless_held(); });
        }
        // The window keeps references to the loop, the gate and the caret, and its destructor
        // still uses the gate, so windows must be destroyed before this backend.
        return GtkWindowShell::create(config, {m_context.get(), m_icon.get(), m_loop, m_capture_devices,
                                               m_load_gate, m_caret, m_gpu_painting});
    }

    void run(std::function<void()> started) override {
        // Queued before the loop starts, so `started` runs inside gtk_main and may itself call
        // quit(). Work dispatched earlier runs before it.
        m_loop.dispatch(std::move(started));
        gtk_main();
    }

    void quit() override { gtk_main_quit(); }

    void ask_reload_or_quit(const ReloadQuestion& question, std::function<void(PageChoice)> answer) override {
        // The gtk:: qualifier is needed: inside the class the plain name finds this method and
        // hides the free function.
        gtk::ask_reload_or_quit(question, m_icon.get(), std::move(answer));
    }

private:
    std::optional<RelayServices> relay_services(const GtkBackendOptions& options) {
        // Without a relay the optional stays empty, and the scheme answers requests under the
        // relay prefix with an error.
        if (!options.relay) return std::nullopt;
        return RelayServices{*options.relay, m_loop};
    }

    // Members are initialised in this order, whatever the constructor's list says. m_loop comes
    // before m_scheme_sources, which may hold a reference to it.
    GtkMainLoop m_loop;
    GObjectPtr<GdkPixbuf> m_icon;
    GObjectPtr<WebKitWebContext> m_context;
    CaptureDevices m_capture_devices;
    PageLoadGate m_load_gate;
    CaretBlink m_caret;
    bool m_gpu_painting;
    bool m_gate_check_queued = false;
    SchemeSources m_scheme_sources;
};

}  // namespace

Result<std::unique_ptr<ShellBackend>> create_gtk_backend(const GtkBackendOptions& options) {
    // Must come before the backend is built, since its CaretBlink member reads the default
    // GtkSettings while being constructed. Unlike gtk_init, this call returns FALSE instead of
    // ending the program when no display opens.
    if (!gtk_init_check(nullptr, nullptr)) return make_error(ErrorCode::Unavailable, "cannot open a display");
    return std::unique_ptr<ShellBackend>(std::make_unique<GtkBackend>(options));
}

}  // namespace vesk::shell::gtk

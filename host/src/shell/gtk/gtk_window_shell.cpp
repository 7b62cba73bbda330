#include "shell/gtk/gtk_window_shell.h"

#include <cmath>

#include "shell/gtk/asset_scheme.h"
#include "shell/gtk/bridge_relay.h"
#include "shell/gtk/web_policy.h"

namespace vesk::shell::gtk {

namespace {

Error gone() { return make_error(ErrorCode::Unavailable, "the window no longer exists"); }

int logical(double value) { return static_cast<int>(std::lround(value)); }

// GTK asks for the keyboard only for a window already on screen; without a window manager to give
// it, a window just mapped would otherwise stay inactive.
void show_active(GtkWindow* window) {
    gtk_widget_show(GTK_WIDGET(window));
    gtk_window_present(window);
}

}  // namespace

GtkWindowShell::GtkWindowShell(const config::WindowConfig& config, const WindowResources& resources)
    : WindowShell(config),
      m_main_loop(resources.main_loop),
      m_load_gate(resources.load_gate),
      m_caret(resources.caret) {}

Result<std::unique_ptr<WindowShell>> GtkWindowShell::create(const config::WindowConfig& config,
                                                            const WindowResources& resources) {
    std::unique_ptr<GtkWindowShell> window(new GtkWindowShell(config, resources));
    window->build(resources);
    if (!window->m_window || !window->m_view)
        return make_error(ErrorCode::Failed, "cannot create window " + config.label);
    return std::unique_ptr<WindowShell>(std::move(window));
}

void GtkWindowShell::build(const WindowResources& resources) {
    const auto& cfg = config();
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* window = GTK_WINDOW(m_window);
    gtk_window_set_title(window, cfg.title.c_str());
    gtk_window_set_decorated(window, cfg.decorations);
    gtk_window_set_resizable(window, cfg.resizable);
    gtk_window_set_default_size(window, logical(cfg.size.width), logical(cfg.size.height));
    if (!cfg.resizable)
        gtk_widget_set_size_request(m_window, logical(cfg.size.width), logical(cfg.size.height));
    if (cfg.min_size) {
        GdkGeometry hints{};
        hints.min_width = logical(cfg.min_size->width);
        hints.min_height = logical(cfg.min_size->height);
        gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    if (cfg.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(window, cfg.always_on_top);
    if (resources.icon) gtk_window_set_icon(window, resources.icon);
    if (cfg.transparent) {
        if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(m_window)))
            gtk_widget_set_visual(m_window, visual);
        gtk_widget_set_app_paintable(m_window, TRUE);
    }

    m_content = webkit_user_content_manager_new();
    g_signal_connect(m_content, "script-message-with-reply-received::vesk", G_CALLBACK(on_script_message),
                     this);
    install_bridge_relay(m_content);
    m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", resources.context,
                                          "user-content-manager", m_content, nullptr));
    g_object_unref(m_content);  // the view holds it now

    WebKitSettings* settings = webkit_web_view_get_settings(m_view);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_media_stream(settings, TRUE);
    if (resources.capture_devices == CaptureDevices::Mock)
        webkit_settings_set_enable_mock_capture_devices(settings, TRUE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
    // Without a GPU, WebKit's own CPU painting is much faster than GL through a software rasteriser.
    if (!resources.gpu_painting)
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (cfg.transparent) {
        GdkRGBA clear{0, 0, 0, 0};
        webkit_web_view_set_background_color(m_view, &clear);
    }
    apply_web_policy(m_view, cfg.label);

    g_signal_connect(m_window, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(m_window, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(m_window, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(m_window, "focus-in-event", G_CALLBACK(on_focus), this);
    g_signal_connect(m_window, "focus-out-event", G_CALLBACK(on_focus), this);
    g_signal_connect(m_window, "key-press-event", G_CALLBACK(on_key_press), this);
    g_signal_connect(m_view, "button-press-event", G_CALLBACK(on_button_press), this);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    if (cfg.visible) g_signal_connect(m_view, "draw", G_CALLBACK(on_view_draw), this);

    gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
    // The view is shown even while its window is hidden, so hidden pages load and run.
    gtk_widget_show(GTK_WIDGET(m_view));
    m_page_uri = page_uri(cfg.url);
    if (cfg.visible) {
        m_load_gate.hold();
        m_holds_load_gate = true;
        start_loading();
        show_active(GTK_WINDOW(m_window));
    } else {
        m_load_gate.defer(this, [this] { start_loading(); });
    }
}

void GtkWindowShell::start_loading() {
    if (m_loading_started || !m_view) return;
    m_loading_started = true;
    m_load_gate.withdraw(this);
    webkit_web_view_load_uri(m_view, m_page_uri.c_str());
}

void GtkWindowShell::load_finished() {
    m_page = Page::Ready;
    auto early = std::move(m_early_events);
    m_early_events.clear();
    for (const auto& message : early) deliver_bridge_event(m_view, message);
    note_page_step(PageStep::Finished);
}

// The hidden pages wait until the shown one is on screen: started when it has only finished
// loading, their processes would take the machine while it is still to be drawn. They start on a
// later turn of the loop, once the frame being drawn is out; the gate outlives the window.
void GtkWindowShell::note_page_step(PageStep step) {
    if (!m_holds_load_gate || !m_first_paint.step(step)) return;
    m_holds_load_gate = false;
    m_main_loop.dispatch([&gate = m_load_gate] { gate.release(); });
}

// A shown page on screen, or a window gone before its page started, no longer keeps the others
// waiting.
void GtkWindowShell::leave_load_gate() {
    m_load_gate.withdraw(this);
    if (!m_holds_load_gate) return;
    m_holds_load_gate = false;
    m_load_gate.release();
}

GtkWindowShell::~GtkWindowShell() {
    leave_load_gate();
    if (!m_window) return;
    g_signal_handlers_disconnect_by_data(m_window, this);
    g_signal_handlers_disconnect_by_data(m_view, this);
    g_signal_handlers_disconnect_by_data(m_content, this);
    gtk_widget_destroy(m_window);
}

Result<GtkWindow*> GtkWindowShell::native() const {
    if (!m_window) return gone();
    return GTK_WINDOW(m_window);
}

int GtkWindowShell::scale() const {
    return m_window ? std::max(1, gtk_widget_get_scale_factor(m_window)) : 1;
}

Result<void> GtkWindowShell::show_impl() {
    auto window = native();
    if (!window) return window.error();
    start_loading();
    // Showing a window makes it the active one, as on the desktops the program is made for: the
    // user types into the window just shown, and WebKit keeps its copy of an active view instead of
    // throwing it away and repainting the whole window ten seconds after each paint.
    show_active(*window);
    return {};
}

Result<void> GtkWindowShell::hide_impl() {
    auto window = native();
    if (!window) return window.error();
    gtk_widget_hide(m_window);
    return {};
}

Result<void> GtkWindowShell::focus_impl() {
    auto window = native();
    if (!window) return window.error();
    gtk_window_present(*window);
    return {};
}

Result<bool> GtkWindowShell::is_visible_impl() const {
    auto window = native();
    if (!window) return window.error();
    return gtk_widget_get_visible(m_window) != FALSE;
}

Result<void> GtkWindowShell::center_impl() {
    auto window = native();
    if (!window) return window.error();
    GdkDisplay* display = gtk_widget_get_display(m_window);
    GdkWindow* native_window = gtk_widget_get_window(m_window);
    GdkMonitor* monitor = native_window ? gdk_display_get_monitor_at_window(display, native_window)
                                        : gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return make_error(ErrorCode::Unavailable, "no monitor");
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0, height = 0;
    gtk_window_get_size(*window, &width, &height);
    gtk_window_move(*window, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
    return {};
}

Result<void> GtkWindowShell::minimize_impl() {
    auto window = native();
    if (!window) return window.error();
    gtk_window_iconify(*window);
    return {};
}

Result<void> GtkWindowShell::maximize_impl() {
    auto window = native();
    if (!window) return window.error();
    gtk_window_maximize(*window);
    return {};
}

Result<void> GtkWindowShell::unmaximize_impl() {
    auto window = native();
    if (!window) return window.error();
    gtk_window_unmaximize(*window);
    return {};
}

Result<bool> GtkWindowShell::is_maximized_impl() const {
    auto window = native();
    if (!window) return window.error();
    return gtk_window_is_maximized(*window) != FALSE;
}

Result<bool> GtkWindowShell::is_minimized_impl() const {
    auto window = native();
    if (!window) return window.error();
    GdkWindow* native_window = gtk_widget_get_window(m_window);
    return native_window && (gdk_window_get_state(native_window) & GDK_WINDOW_STATE_ICONIFIED);
}

Result<bool> GtkWindowShell::is_focused_impl() const {
    auto window = native();
    if (!window) return window.error();
    return gtk_window_is_active(*window) != FALSE;
}

Result<void> GtkWindowShell::start_dragging_impl() {
    auto window = native();
    if (!window) return window.error();
    if (m_last_press.button == 0) return make_error(ErrorCode::Failed, "no mouse press to drag with");
    gtk_window_begin_move_drag(*window, m_last_press.button, m_last_press.root_x, m_last_press.root_y,
                               m_last_press.time);
    return {};
}

Result<void> GtkWindowShell::set_size_impl(PhysicalSize size) {
    auto window = native();
    if (!window) return window.error();
    int factor = scale();
    gtk_window_resize(*window, static_cast<int>(size.width / factor), static_cast<int>(size.height / factor));
    return {};
}

Result<void> GtkWindowShell::set_position_impl(PhysicalPosition position) {
    auto window = native();
    if (!window) return window.error();
    int factor = scale();
    gtk_window_move(*window, static_cast<int>(position.x / factor), static_cast<int>(position.y / factor));
    return {};
}

Result<void> GtkWindowShell::set_always_on_top_impl(bool value) {
    auto window = native();
    if (!window) return window.error();
    gtk_window_set_keep_above(*window, value);
    return {};
}

Result<PhysicalSize> GtkWindowShell::outer_size_impl() const {
    auto window = native();
    if (!window) return window.error();
    int width = 0, height = 0;
    gtk_window_get_size(*window, &width, &height);
    return PhysicalSize{std::int64_t{width} * scale(), std::int64_t{height} * scale()};
}

Result<PhysicalSize> GtkWindowShell::inner_size_impl() const {
    auto window = native();
    if (!window) return window.error();
    GtkAllocation allocation;
    gtk_widget_get_allocation(GTK_WIDGET(m_view), &allocation);
    if (allocation.width <= 1 && allocation.height <= 1) return outer_size_impl();  // not laid out yet
    return PhysicalSize{std::int64_t{allocation.width} * scale(), std::int64_t{allocation.height} * scale()};
}

Result<PhysicalPosition> GtkWindowShell::outer_position_impl() const {
    auto window = native();
    if (!window) return window.error();
    int x = 0, y = 0;
    gtk_window_get_position(*window, &x, &y);
    return PhysicalPosition{std::int64_t{x} * scale(), std::int64_t{y} * scale()};
}

Result<PhysicalPosition> GtkWindowShell::inner_position_impl() const {
    auto window = native();
    if (!window) return window.error();
    GdkWindow* native_window = gtk_widget_get_window(m_window);
    if (!native_window) return outer_position_impl();
    int x = 0, y = 0;
    gdk_window_get_origin(native_window, &x, &y);
    return PhysicalPosition{std::int64_t{x} * scale(), std::int64_t{y} * scale()};
}

Result<double> GtkWindowShell::scale_factor_impl() const {
    auto window = native();
    if (!window) return window.error();
    return static_cast<double>(scale());
}

std::optional<MonitorInfo> GtkWindowShell::monitor_info(GdkMonitor* monitor) const {
    if (!monitor) return std::nullopt;
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    int factor = std::max(1, gdk_monitor_get_scale_factor(monitor));
    const char* model = gdk_monitor_get_model(monitor);
    return MonitorInfo{model ? model : "",
                       {std::int64_t{geometry.x} * factor, std::int64_t{geometry.y} * factor},
                       {std::int64_t{geometry.width} * factor, std::int64_t{geometry.height} * factor},
                       static_cast<double>(factor)};
}

Result<std::optional<MonitorInfo>> GtkWindowShell::current_monitor_impl() const {
    auto window = native();
    if (!window) return window.error();
    GdkWindow* native_window = gtk_widget_get_window(m_window);
    if (!native_window) return primary_monitor_impl();
    return monitor_info(gdk_display_get_monitor_at_window(gtk_widget_get_display(m_window), native_window));
}

Result<std::optional<MonitorInfo>> GtkWindowShell::primary_monitor_impl() const {
    auto window = native();
    if (!window) return window.error();
    GdkDisplay* display = gtk_widget_get_display(m_window);
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    return monitor_info(monitor ? monitor : gdk_display_get_monitor(display, 0));
}

Result<std::optional<WorkArea>> GtkWindowShell::work_area_at_impl(PhysicalPosition point) const {
    auto window = native();
    if (!window) return window.error();
    const int factor = scale();
    GdkMonitor* monitor =
        gdk_display_get_monitor_at_point(gtk_widget_get_display(m_window), static_cast<int>(point.x / factor),
                                         static_cast<int>(point.y / factor));
    if (!monitor) return std::optional<WorkArea>();
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return std::optional<WorkArea>(
        WorkArea{{std::int64_t{area.x} * factor, std::int64_t{area.y} * factor},
                 {std::int64_t{area.width} * factor, std::int64_t{area.height} * factor}});
}

void GtkWindowShell::destroy_impl() {
    if (!m_window) return;
    // Later, on the main loop: a page's own close request is still being answered.
    m_main_loop.dispatch([widget = GTK_WIDGET(g_object_ref(m_window))] {
        gtk_widget_destroy(widget);
        g_object_unref(widget);
    });
}

void GtkWindowShell::deliver_event_impl(const std::string& message_text) {
    if (!m_view) return;
    // A page whose process ended is loaded again (now, or when its window is next shown): what is
    // said meanwhile waits for it, as for a page still loading.
    if (m_page != Page::Ready) return m_early_events.push_back(message_text);
    deliver_bridge_event(m_view, message_text);
}

void GtkWindowShell::reload_page_impl() {
    if (!m_view) return;
    if (!m_loading_started) return start_loading();
    m_page = Page::Loading;
    // Back where the page was, within the app; a page that never got that far starts over.
    if (is_app_uri(webkit_web_view_get_uri(m_view))) {
        webkit_web_view_reload(m_view);
    } else {
        webkit_web_view_load_uri(m_view, m_page_uri.c_str());
    }
}

void GtkWindowShell::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* window = static_cast<GtkWindowShell*>(self);
    // Frames may hold page-made documents (about:blank, blob:, data:), which the navigation rule
    // cannot tell apart from the top document's; the top document itself is always the app's:
    // any other load there is stopped and the window's own page loaded again.
    if (event != WEBKIT_LOAD_FINISHED && !is_app_uri(webkit_web_view_get_uri(view))) {
        webkit_web_view_stop_loading(view);
        webkit_web_view_load_uri(view, window->m_page_uri.c_str());
        return;
    }
    if (event == WEBKIT_LOAD_COMMITTED) window->note_page_step(PageStep::Committed);
    if (event == WEBKIT_LOAD_FINISHED && window->m_page == Page::Loading) window->load_finished();
}

void GtkWindowShell::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                               gpointer self) {
    auto* window = static_cast<GtkWindowShell*>(self);
    if (!window->m_view) return;
    window->m_page = Page::Gone;
    WindowEvent event{WindowEventKind::PageEnded};
    window->notify(event);
}

gboolean GtkWindowShell::on_view_draw(GtkWidget*, cairo_t*, gpointer self) {
    static_cast<GtkWindowShell*>(self)->note_page_step(PageStep::Drawn);
    return FALSE;
}

gboolean GtkWindowShell::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
    return static_cast<GtkWindowShell*>(self)->run_close_handlers() ? TRUE : FALSE;
}

void GtkWindowShell::on_destroy(GtkWidget*, gpointer self) {
    auto* window = static_cast<GtkWindowShell*>(self);
    window->m_window = nullptr;
    window->m_view = nullptr;
    window->m_content = nullptr;
    window->m_early_events.clear();
    window->leave_load_gate();
    WindowEvent event{WindowEventKind::Destroyed};
    window->notify(event);
}

gboolean GtkWindowShell::on_configure(GtkWidget*, GdkEventConfigure* configure, gpointer self) {
    auto* window = static_cast<GtkWindowShell*>(self);
    int factor = window->scale();
    PhysicalSize size{std::int64_t{configure->width} * factor, std::int64_t{configure->height} * factor};
    PhysicalPosition position{std::int64_t{configure->x} * factor, std::int64_t{configure->y} * factor};
    if (size.width != window->m_last_size.width || size.height != window->m_last_size.height) {
        window->m_last_size = size;
        WindowEvent event{WindowEventKind::Resized};
        event.size = size;
        window->notify(event);
    }
    if (position.x != window->m_last_position.x || position.y != window->m_last_position.y) {
        window->m_last_position = position;
        WindowEvent event{WindowEventKind::Moved};
        event.position = position;
        window->notify(event);
    }
    return FALSE;
}

gboolean GtkWindowShell::on_focus(GtkWidget*, GdkEventFocus* focus, gpointer self) {
    WindowEvent event{WindowEventKind::FocusChanged};
    event.focused = focus->in != 0;
    static_cast<GtkWindowShell*>(self)->notify(event);
    return FALSE;
}

gboolean GtkWindowShell::on_button_press(GtkWidget*, GdkEventButton* press, gpointer self) {
    auto* window = static_cast<GtkWindowShell*>(self);
    window->m_last_press = {static_cast<int>(press->button), static_cast<int>(press->x_root),
                            static_cast<int>(press->y_root), press->time};
    window->m_caret.note_input();
    return FALSE;
}

gboolean GtkWindowShell::on_key_press(GtkWidget*, GdkEventKey*, gpointer self) {
    static_cast<GtkWindowShell*>(self)->m_caret.note_input();
    return FALSE;
}

gboolean GtkWindowShell::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                           WebKitScriptMessageReply* reply, gpointer self) {
    auto* window = static_cast<GtkWindowShell*>(self);
    g_autofree char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    const char* uri = window->m_view ? webkit_web_view_get_uri(window->m_view) : nullptr;
    auto origin = is_app_uri(uri) ? config::Origin::Local : config::Origin::Remote;

    // The reference is released on the main loop, after the reply went out. The reply goes back as
    // the reply's message text, which needs no script value: a value must be made in the script
    // context the engine keeps for messages, and the engine drops that context after ten idle
    // seconds and makes a new one, so a value made in the message's own context for a reply that
    // came later (a command waiting on an unlock prompt) would be read across two engines.
    webkit_script_message_reply_ref(reply);
    MainLoop& main_loop = window->m_main_loop;
    auto send = [&main_loop, reply](std::string reply_text) {
        auto answer = [reply, reply_text = std::move(reply_text)] {
            webkit_script_message_reply_return_error_message(reply, reply_text.c_str());
            webkit_script_message_reply_unref(reply);
        };
        // Synchronous commands answer on the main thread: no need to wait for the next turn.
        if (g_main_context_is_owner(g_main_context_default())) {
            answer();
        } else {
            main_loop.dispatch(std::move(answer));
        }
    };
    window->receive_page_message(text ? text : "", origin, std::move(send));
    return TRUE;
}

}  // namespace vesk::shell::gtk

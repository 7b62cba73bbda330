// One GTK window holding one WebKit web view. Main thread only. The native window is destroyed
// with this object, or earlier by the window system, after which every operation fails.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "shell/capture_devices.h"
#include "shell/first_paint_watch.h"
#include "shell/gtk/caret_blink.h"
#include "shell/gtk/page_load_gate.h"
#include "shell/main_loop.h"
#include "shell/window_shell.h"

namespace vesk::shell::gtk {

struct WindowResources {
    WebKitWebContext* context;  // shared by every view
    GdkPixbuf* icon;            // may be null
    MainLoop& main_loop;        // carries replies from other threads
    CaptureDevices capture_devices;
    PageLoadGate& load_gate;  // when a hidden window's page starts loading
    CaretBlink& caret;        // told of every key and button press
    bool gpu_painting;        // false: pages are painted on the CPU
};

class GtkWindowShell : public WindowShell {
public:
    // Builds the window and its view; shows the window only when the configuration says so.
    // A shown window's page starts loading at once, a hidden one's when the load gate opens or
    // the window is shown, whichever comes first. Events sent to the page while it loads (the
    // first time, or again after its web process ended) are delivered, in order, once that load
    // has finished; events sent while the page is gone are dropped, the page reads its state anew.
    static Result<std::unique_ptr<WindowShell>> create(const config::WindowConfig& config,
                                                       const WindowResources& resources);
    ~GtkWindowShell() override;

protected:
    Result<void> show_impl() override;
    Result<void> hide_impl() override;
    Result<void> focus_impl() override;
    Result<bool> is_visible_impl() const override;
    Result<void> center_impl() override;
    Result<void> minimize_impl() override;
    Result<void> maximize_impl() override;
    Result<void> unmaximize_impl() override;
    Result<bool> is_maximized_impl() const override;
    Result<bool> is_minimized_impl() const override;
    Result<bool> is_focused_impl() const override;
    Result<void> start_dragging_impl() override;
    Result<void> set_size_impl(PhysicalSize size) override;
    Result<void> set_position_impl(PhysicalPosition position) override;
    Result<void> set_always_on_top_impl(bool value) override;
    Result<PhysicalSize> outer_size_impl() const override;
    Result<PhysicalSize> inner_size_impl() const override;
    Result<PhysicalPosition> outer_position_impl() const override;
    Result<PhysicalPosition> inner_position_impl() const override;
    Result<double> scale_factor_impl() const override;
    Result<std::optional<MonitorInfo>> current_monitor_impl() const override;
    Result<std::optional<MonitorInfo>> primary_monitor_impl() const override;
    Result<std::optional<WorkArea>> work_area_at_impl(PhysicalPosition point) const override;
    void destroy_impl() override;
    void deliver_event_impl(const std::string& message_text) override;
    void reload_page_impl() override;

private:
    GtkWindowShell(const config::WindowConfig& config, const WindowResources& resources);
    void build(const WindowResources& resources);
    void start_loading();
    void load_finished();
    void leave_load_gate();
    void note_page_step(PageStep step);
    Result<GtkWindow*> native() const;
    int scale() const;
    std::optional<MonitorInfo> monitor_info(GdkMonitor* monitor) const;

    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
    static void on_destroy(GtkWidget*, gpointer self);
    static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
    static gboolean on_focus(GtkWidget*, GdkEventFocus* event, gpointer self);
    static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean on_key_press(GtkWidget*, GdkEventKey*, gpointer self);
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean on_view_draw(GtkWidget*, cairo_t*, gpointer self);
    static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
    static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                                      WebKitScriptMessageReply* reply, gpointer self);

    MainLoop& m_main_loop;
    PageLoadGate& m_load_gate;
    CaretBlink& m_caret;
    std::string m_page_uri;
    bool m_loading_started = false;
    bool m_holds_load_gate = false;
    enum class Page { Loading, Ready, Gone };
    Page m_page = Page::Loading;
    FirstPaintWatch m_first_paint;            // a shown page keeps the gate until it is on screen
    std::vector<std::string> m_early_events;  // sent while the page was loading or gone
    GtkWidget* m_window = nullptr;            // owned by GTK's toplevel list until destroyed
    WebKitWebView* m_view = nullptr;
    WebKitUserContentManager* m_content = nullptr;
    struct Press {
        int button = 0;
        int root_x = 0, root_y = 0;
        guint32 time = 0;
    } m_last_press;
    PhysicalSize m_last_size;
    PhysicalPosition m_last_position;
};

}  // namespace vesk::shell::gtk

// One application window with its web view, as the platform-neutral core sees it. A public
// method applies the shared rule, then calls its backend hook (`*_impl`), which talks to the
// window system. Every method runs on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/permission_table.h"
#include "config/window_config.h"
#include "shell/bridge_message.h"
#include "shell/invoke_responder.h"
#include "shell/window_event.h"
#include "shell/window_geometry.h"
#include "util/result.h"

namespace vesk::shell {

class WindowShell {
public:
    using EventHandler = std::function<void(WindowEvent&)>;
    // Carries one reply text back to the page; may be called from any thread.
    using ReplySender = std::function<void(std::string reply_text)>;
    // Receives every well-formed page request of this window.
    using RequestHandler = std::function<void(WindowShell& caller, BridgeRequest request,
                                              config::Origin origin, InvokeResponder responder)>;

    explicit WindowShell(config::WindowConfig config);
    virtual ~WindowShell() = default;
    WindowShell(const WindowShell&) = delete;
    WindowShell& operator=(const WindowShell&) = delete;

    const std::string& label() const { return m_config.label; }
    const config::WindowConfig& config() const { return m_config; }

    // Handlers hear Shown once the window system has shown it.
    Result<void> show();
    Result<void> hide() { return hide_impl(); }
    Result<void> focus() { return focus_impl(); }
    Result<bool> is_visible() const { return is_visible_impl(); }
    Result<void> center() { return center_impl(); }
    Result<void> minimize() { return minimize_impl(); }
    Result<void> maximize() { return maximize_impl(); }
    Result<void> unmaximize() { return unmaximize_impl(); }
    // Maximizes or restores; does nothing to a window that cannot be resized.
    Result<void> toggle_maximize();
    Result<bool> is_maximized() const { return is_maximized_impl(); }
    Result<bool> is_minimized() const { return is_minimized_impl(); }
    Result<bool> is_focused() const { return is_focused_impl(); }
    Result<void> start_dragging() { return start_dragging_impl(); }
    // Sizes must be positive; the window system still applies the minimum size. Both keep the
    // window inside the work area of its monitor (for a move, the monitor nearest the target).
    Result<void> set_size(PhysicalSize size);
    Result<void> set_position(PhysicalPosition position);
    Result<void> set_always_on_top(bool value);
    bool is_always_on_top() const { return m_always_on_top; }
    Result<PhysicalSize> outer_size() const { return outer_size_impl(); }
    Result<PhysicalSize> inner_size() const { return inner_size_impl(); }
    Result<PhysicalPosition> outer_position() const { return outer_position_impl(); }
    Result<PhysicalPosition> inner_position() const { return inner_position_impl(); }
    Result<double> scale_factor() const { return scale_factor_impl(); }
    Result<std::optional<MonitorInfo>> current_monitor() const { return current_monitor_impl(); }
    Result<std::optional<MonitorInfo>> primary_monitor() const { return primary_monitor_impl(); }

    // A close request: the handlers run first and may cancel it; otherwise the window is
    // destroyed. Answers whether it was cancelled.
    bool close();

    void add_event_handler(EventHandler handler) { m_event_handlers.push_back(std::move(handler)); }
    void set_request_handler(RequestHandler handler) { m_request_handler = std::move(handler); }

    // Loads the page again in a new web process, at the address it was on; events sent to it
    // meanwhile are delivered once that load has finished.
    void reload_page() { reload_page_impl(); }

    // Hands one encoded bridge event (see encode_bridge_event) to this window's page.
    void deliver_event(const std::string& message_text) { deliver_event_impl(message_text); }

    // For backends: a message from the page relay. Malformed messages are answered with an error
    // carrying a null id; the others go to the request handler with a responder whose answer
    // reaches `reply` exactly once.
    void receive_page_message(std::string_view text, config::Origin origin, ReplySender reply);

protected:
    // For backends: runs the handlers of one event of this window.
    void notify(WindowEvent& event);
    // For backends: a close request from the window system; answers whether a handler cancelled
    // it (otherwise the backend lets the window system destroy the window).
    bool run_close_handlers();

    virtual Result<void> show_impl() = 0;
    virtual Result<void> hide_impl() = 0;
    virtual Result<void> focus_impl() = 0;
    virtual Result<bool> is_visible_impl() const = 0;
    virtual Result<void> center_impl() = 0;
    virtual Result<void> minimize_impl() = 0;
    virtual Result<void> maximize_impl() = 0;
    virtual Result<void> unmaximize_impl() = 0;
    virtual Result<bool> is_maximized_impl() const = 0;
    virtual Result<bool> is_minimized_impl() const = 0;
    virtual Result<bool> is_focused_impl() const = 0;
    virtual Result<void> start_dragging_impl() = 0;
    virtual Result<void> set_size_impl(PhysicalSize size) = 0;
    virtual Result<void> set_position_impl(PhysicalPosition position) = 0;
    virtual Result<void> set_always_on_top_impl(bool value) = 0;
    virtual Result<PhysicalSize> outer_size_impl() const = 0;
    virtual Result<PhysicalSize> inner_size_impl() const = 0;
    virtual Result<PhysicalPosition> outer_position_impl() const = 0;
    virtual Result<PhysicalPosition> inner_position_impl() const = 0;
    virtual Result<double> scale_factor_impl() const = 0;
    virtual Result<std::optional<MonitorInfo>> current_monitor_impl() const = 0;
    virtual Result<std::optional<MonitorInfo>> primary_monitor_impl() const = 0;
    // The work area of the monitor at (or nearest to) `point`; nullopt without a monitor.
    virtual Result<std::optional<WorkArea>> work_area_at_impl(PhysicalPosition point) const = 0;
    // Destroys the native window; the backend then notifies Destroyed.
    virtual void destroy_impl() = 0;
    virtual void deliver_event_impl(const std::string& message_text) = 0;
    virtual void reload_page_impl() = 0;

private:
    config::WindowConfig m_config;
    bool m_always_on_top;
    std::vector<EventHandler> m_event_handlers;
    RequestHandler m_request_handler;
};

}  // namespace vesk::shell

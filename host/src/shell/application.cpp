/*
 * Connects the backend's windows to request routing, page recovery and shutdown. Each configured
 * window is created, given its handlers and then handed to the registry. From then on page
 * requests go to the router, size and position changes go back to the page as events, and a
 * destroyed window leaves the registry on a later turn of the main loop.
 */
#include "shell/application.h"

namespace vesk::shell {

// Members are built in the order the class declares them, and several take earlier ones: the
// events need the windows, the operations the events, the router the operations.
Application::Application(const config::AppConfig& config, ShellBackend& backend,
                         RequestRouter::CommandHandler commands, PageRecovery::Clock clock)
    : m_config(config),
      m_backend(backend),
      m_events(backend.main_loop(), m_windows),
      m_operations(m_events, {config.product_name, config.version_text, config.identifier}),
      m_router(config.permissions, m_operations, std::move(commands)),
      m_recovery(m_windows, backend, config.product_name, std::move(clock)) {}

Result<void> Application::create_windows() {
    for (const auto& window_config : m_config.windows) {
        auto window = m_backend.create_window(window_config);
        // Windows created before the failure stay in the registry.
        if (!window) return window.error();
        // Handlers are set before ownership moves, while the window is still at hand.
        attach(**window);
        m_windows.add(std::move(*window));
    }
    return {};
}

void Application::attach(WindowShell& window) {
    window.set_request_handler(
        [this](WindowShell& caller, BridgeRequest request, config::Origin origin, InvokeResponder responder) {
            m_router.route(caller, std::move(request), origin, std::move(responder));
        });
    window.add_event_handler([this, &window](WindowEvent& event) {
        switch (event.kind) {
            case WindowEventKind::Resized:
                window.deliver_event(encode_bridge_event("window:resized", to_json(event.size)));
                break;
            case WindowEventKind::Moved:
                window.deliver_event(encode_bridge_event("window:moved", to_json(event.position)));
                break;
            case WindowEventKind::Shown:
                m_recovery.window_shown(window);
                break;
            case WindowEventKind::PageEnded:
                m_recovery.page_ended(window);
                break;
            case WindowEventKind::Destroyed:
                // Recovery is told first, while the window still exists; the removal is only
                // queued after that.
                m_recovery.window_destroyed(window);
                on_destroyed(window);
                break;
            default:
                break;
        }
    });
}

void Application::on_destroyed(WindowShell& window) {
    // Dropped later: the window's own signal handlers are still on the stack.
    m_backend.main_loop().dispatch([this, target = &window] {
        m_windows.remove(target);
        // Asked after the removal, so the destroyed window can't count as visible.
        if (!m_windows.any_visible()) m_backend.quit();
    });
}

}  // namespace vesk::shell

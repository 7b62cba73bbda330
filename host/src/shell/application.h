// The running application: its windows, the event hub, the request router, the recovery of
// pages whose web process ended, and the rule that ends the loop once a window has been
// destroyed and no visible window remains. Main thread only, except the event hub.
#pragma once

#include <memory>

#include "config/app_config.h"
#include "shell/event_hub.h"
#include "shell/page_recovery.h"
#include "shell/request_router.h"
#include "shell/shell_backend.h"
#include "shell/shell_operations.h"
#include "shell/window_registry.h"
#include "util/result.h"

namespace vesk::shell {

class Application {
public:
    // `config` and `backend` must outlive the application.
    Application(const config::AppConfig& config, ShellBackend& backend,
                RequestRouter::CommandHandler commands,
                PageRecovery::Clock clock = std::chrono::steady_clock::now);

    // Creates the windows of the table in order; stops at the first that cannot be created.
    Result<void> create_windows();

    // Destroys every remaining window, letting the web views finish their writes.
    void close_all_windows() { m_windows.clear(); }

    WindowRegistry& windows() { return m_windows; }
    EventHub& events() { return m_events; }

private:
    void attach(WindowShell& window);
    void on_destroyed(WindowShell& window);

    const config::AppConfig& m_config;
    ShellBackend& m_backend;
    WindowRegistry m_windows;
    EventHub m_events;
    ShellOperations m_operations;
    RequestRouter m_router;
    PageRecovery m_recovery;
};

}  // namespace vesk::shell

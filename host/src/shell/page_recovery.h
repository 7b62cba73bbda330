// What happens when a window's web process ends (a crash, the out-of-memory killer): the page is
// loaded again, with the session kept in the host, at once for a shown window and when it is next
// shown for a hidden one. A page that ends again soon after it was loaded again cannot come back
// by itself: the user is asked to reload it or quit. One question at a time; its answer holds for
// every window waiting on it. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell_backend.h"
#include "shell/window_registry.h"

namespace vesk::shell {

class PageRecovery {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // A page that ends sooner than this after it was loaded again did not come back.
    static constexpr std::chrono::seconds kComeBackTime{30};

    // `windows` and `backend` must outlive the recovery.
    PageRecovery(const WindowRegistry& windows, ShellBackend& backend, std::string product_name, Clock clock);

    void page_ended(WindowShell& window);
    void window_shown(WindowShell& window);
    void window_destroyed(const WindowShell& window);

private:
    struct Page {
        bool reload_when_shown = false;
        std::optional<std::chrono::steady_clock::time_point> reloaded_at;
    };

    // Now when the window is shown, otherwise when it is next shown.
    void restart(WindowShell& window);
    void reload(WindowShell& window);
    void ask(const std::string& label);
    void answered(PageChoice choice);
    bool asking(const std::string& label) const;

    const WindowRegistry& m_windows;
    ShellBackend& m_backend;
    ReloadQuestion m_question;
    Clock m_clock;
    std::map<std::string, Page, std::less<>> m_pages;
    std::vector<std::string> m_asking;  // labels waiting for the open question's answer
};

}  // namespace vesk::shell

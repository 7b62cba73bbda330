// The running application's windows, looked up by label. Owns them. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "shell/window_shell.h"

namespace vesk::shell {

class WindowRegistry {
public:
    void add(std::unique_ptr<WindowShell> window) { m_windows.push_back(std::move(window)); }
    // The window with exactly this label, or null.
    WindowShell* find(std::string_view label) const;
    // Drops the window; its native side has been destroyed already.
    void remove(const WindowShell* window);
    void for_each(const std::function<void(WindowShell&)>& visit) const;
    bool any_visible() const;
    void clear() { m_windows.clear(); }

private:
    std::vector<std::unique_ptr<WindowShell>> m_windows;  // in creation order
};

}  // namespace vesk::shell

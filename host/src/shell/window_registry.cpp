/*
 * Searches and visits the owned windows in a plain linear pass, comparing labels by exact text and
 * removal by address.
 */
#include "shell/window_registry.h"

#include <algorithm>

namespace vesk::shell {

WindowShell* WindowRegistry::find(std::string_view label) const {
    for (const auto& window : m_windows)
        if (window->label() == label) return window.get();
    return nullptr;
}

void WindowRegistry::remove(const WindowShell* window) {
    // Destroys the WindowShell, so the caller's pointer dangles afterwards; an unknown pointer
    // changes nothing.
    std::erase_if(m_windows, [window](const auto& owned) { return owned.get() == window; });
}

void WindowRegistry::for_each(const std::function<void(WindowShell&)>& visit) const {
    for (const auto& window : m_windows) visit(*window);
}

bool WindowRegistry::any_visible() const {
    return std::any_of(m_windows.begin(), m_windows.end(), [](const auto& window) {
        // A window whose visibility query fails counts as not visible.
        auto visible = window->is_visible();
        return visible && *visible;
    });
}

}  // namespace vesk::shell

/*
 * Decides between reloading an ended page, postponing the reload and asking the user. State is
 * kept per window label: a Page entry remembers the last reload and a postponed one, and m_asking
 * lists the labels waiting for an answer. While a label is in m_asking, page_ended and
 * window_shown leave its window alone, and answered() then restarts it.
 */
#include "shell/page_recovery.h"

#include <algorithm>

namespace vesk::shell {

namespace {

// A failed visibility query counts as hidden, so the reload waits for window_shown.
bool shown(const WindowShell& window) {
    auto visible = window.is_visible();
    return visible && *visible;
}

}  // namespace

PageRecovery::PageRecovery(const WindowRegistry& windows, ShellBackend& backend, std::string product_name,
                           Clock clock)
    : m_windows(windows),
      m_backend(backend),
      m_question{
          product_name + ": page stopped", "A " + product_name + " window stopped working.",
          "Its page ended twice in a short time. Reload it to try again, or quit " + product_name + "."},
      m_clock(std::move(clock)) {}

void PageRecovery::page_ended(WindowShell& window) {
    if (asking(window.label())) return;
    auto& page = m_pages[window.label()];
    // A hidden page is not loaded again yet: nobody would see it come back, or fail to.
    if (!shown(window)) {
        page.reload_when_shown = true;
        return;
    }
    // A first end has no reloaded_at and reloads at once. After a reload at 100 s, an end at 129 s
    // asks, while one at 130 s reloads again.
    if (page.reloaded_at && m_clock() - *page.reloaded_at < kComeBackTime) return ask(window.label());
    reload(window);
}

void PageRecovery::window_shown(WindowShell& window) {
    auto page = m_pages.find(window.label());
    if (page == m_pages.end() || !page->second.reload_when_shown || asking(window.label())) return;
    reload(window);
}

void PageRecovery::window_destroyed(const WindowShell& window) {
    if (auto page = m_pages.find(window.label()); page != m_pages.end()) m_pages.erase(page);
    std::erase(m_asking, window.label());
}

void PageRecovery::restart(WindowShell& window) {
    if (shown(window)) return reload(window);
    m_pages[window.label()].reload_when_shown = true;
}

void PageRecovery::reload(WindowShell& window) {
    auto& page = m_pages[window.label()];
    page.reload_when_shown = false;
    page.reloaded_at = m_clock();
    window.reload_page();
}

void PageRecovery::ask(const std::string& label) {
    m_asking.push_back(label);
    if (m_asking.size() > 1) return;  // the open question covers it
    m_backend.ask_reload_or_quit(m_question, [this](PageChoice choice) { answered(choice); });
}

void PageRecovery::answered(PageChoice choice) {
    // The list is emptied before any restart, so a page that ends during its reload is handled
    // afresh instead of being ignored as still asking. Labels are looked up again because a window
    // may have gone while the question was open.
    auto labels = std::move(m_asking);
    m_asking.clear();
    if (choice == PageChoice::Quit) return m_backend.quit();
    for (const auto& label : labels)
        if (auto* window = m_windows.find(label)) restart(*window);
}

bool PageRecovery::asking(const std::string& label) const {
    return std::find(m_asking.begin(), m_asking.end(), label) != m_asking.end();
}

}  // namespace vesk::shell

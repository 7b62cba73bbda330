/*
 * Counts the shown pages still loading and, once none holds the gate, runs the queued starts in
 * the order they came; after that the gate stays open.
 */
#include "shell/gtk/page_load_gate.h"

#include <algorithm>

namespace vesk::shell::gtk {

void PageLoadGate::release() {
    if (m_holding > 0 && --m_holding == 0) open();
}

void PageLoadGate::defer(const void* owner, Start start) {
    if (m_open) return start();
    m_waiting.emplace_back(owner, std::move(start));
}

void PageLoadGate::withdraw(const void* owner) {
    std::erase_if(m_waiting, [owner](const auto& waiting) { return waiting.first == owner; });
}

void PageLoadGate::open_unless_held() {
    if (m_holding == 0) open();
}

void PageLoadGate::open() {
    if (m_open) return;
    m_open = true;
    // Taken out first, so a start that calls defer() or withdraw() cannot change the vector being
    // looped over.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& [owner, start] : waiting) start();
}

}  // namespace vesk::shell::gtk

// The order in which the pages start: the pages of windows shown at start load first, and the
// hidden pages start once every one of those has finished its first load and been drawn, so the
// window the user sees does not share the machine with pages nobody sees yet. Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vesk::shell::gtk {

class PageLoadGate {
public:
    using Start = std::function<void()>;

    // A shown page started loading; the gate stays shut until it calls release().
    void hold() { ++m_holding; }
    // That page is on screen.
    void release();
    // Runs `start` now when the gate is open, otherwise when it opens. `owner` withdraws it.
    void defer(const void* owner, Start start);
    void withdraw(const void* owner);
    // Opens unless a shown page holds it; called once every window exists.
    void open_unless_held();

private:
    void open();

    int m_holding = 0;
    bool m_open = false;
    std::vector<std::pair<const void*, Start>> m_waiting;
};

}  // namespace vesk::shell::gtk

// What happens to a window, as its event handlers see it. Main thread only.
#pragma once

#include "shell/window_geometry.h"

namespace vesk::shell {

// PageEnded: the page's web process is gone and the view shows its last picture.
enum class WindowEventKind { CloseRequested, Moved, Resized, FocusChanged, Shown, PageEnded, Destroyed };

struct WindowEvent {
    WindowEvent(WindowEventKind event_kind) : kind(event_kind) {}

    WindowEventKind kind;
    PhysicalSize size;          // Resized
    PhysicalPosition position;  // Moved
    bool focused = false;       // FocusChanged

    // Only meaningful for CloseRequested: keeps the window and its page alive.
    void cancel_close() { m_close_cancelled = true; }
    bool close_cancelled() const { return m_close_cancelled; }

private:
    bool m_close_cancelled = false;
};

}  // namespace vesk::shell

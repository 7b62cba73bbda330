// When a shown page has reached the screen: its first load has finished and its view has been
// drawn since that load committed (a draw before the commit shows only the empty view). A load
// that finished without committing has nothing more to draw, so it counts as there.
#pragma once

namespace vesk::shell {

enum class PageStep { Committed, Drawn, Finished };

class FirstPaintWatch {
public:
    // Folds in one step of the page; true only for the step that puts it on screen.
    bool step(PageStep step);

private:
    bool m_committed = false;
    bool m_drawn_since_commit = false;
    bool m_finished = false;
    bool m_on_screen = false;
};

}  // namespace vesk::shell

/*
 * Combines commits, draws and load completion into one signal that is given once.
 */
#include "shell/first_paint_watch.h"

namespace vesk::shell {

bool FirstPaintWatch::step(PageStep step) {
    if (m_on_screen) return false;
    switch (step) {
        case PageStep::Committed:
            m_committed = true;
            m_drawn_since_commit = false;
            break;
        case PageStep::Drawn:
            m_drawn_since_commit = m_committed;
            break;
        case PageStep::Finished:
            m_finished = true;
            break;
    }
    // Committed, Finished, Drawn turns true on Drawn; Finished alone does so at once.
    m_on_screen = m_finished && (m_drawn_since_commit || !m_committed);
    return m_on_screen;
}

}  // namespace vesk::shell

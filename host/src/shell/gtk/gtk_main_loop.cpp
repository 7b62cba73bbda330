#include "shell/gtk/gtk_main_loop.h"

#include <glib.h>

#include <memory>

namespace vesk::shell::gtk {

void GtkMainLoop::dispatch(std::function<void()> work) {
    auto* owned = new std::function<void()>(std::move(work));
    // One idle source per item: sources of one priority run in the order they were added.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace vesk::shell::gtk

// The native question asked when a page cannot come back by itself: a message dialog with Reload
// (the default) and Quit, outside every web view. Main thread only.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "shell/shell_backend.h"

namespace vesk::shell::gtk {

// Shows the dialog and returns; `answer` runs once, when the user answers or dismisses it
// (dismissed counts as Reload). `icon` may be null.
void ask_reload_or_quit(const ReloadQuestion& question, GdkPixbuf* icon,
                        std::function<void(PageChoice)> answer);

}  // namespace vesk::shell::gtk

// Lets the caret of the program's web views rest after the desktop's blink timeout, as GTK's own
// entries do (the rule: shell/caret_blink_rule.h). WebKit blinks as GtkSettings'
// gtk-cursor-blink says, for the whole process; switching it off leaves a caret in whichever
// phase it was, so the focused field's selection is then set anew, which shows its caret steady.
// Main thread only.
#pragma once

#include <gtk/gtk.h>

#include "shell/caret_blink_rule.h"
#include "shell/gtk/gobject_ptr.h"

namespace vesk::shell::gtk {

class CaretBlink {
public:
    // Reads the desktop's blink settings; the program's start counts as input.
    CaretBlink();
    // Hands a resting caret back to the desktop's blinking.
    ~CaretBlink();
    CaretBlink(const CaretBlink&) = delete;
    CaretBlink& operator=(const CaretBlink&) = delete;

    // A key or button press on one of the program's windows.
    void note_input();

private:
    void apply(const CaretStep& step);
    void apply(CaretChange change);
    void ask_focused_page();

    static gboolean on_wake(gpointer self);
    static void on_answer(GObject* view, GAsyncResult* result, gpointer self);

    GtkSettings* m_settings;  // GTK's own, for the whole process
    CaretBlinkRule m_rule;
    guint m_wake = 0;
    GObjectPtr<GCancellable> m_answers;  // cancelled with this object
};

}  // namespace vesk::shell::gtk

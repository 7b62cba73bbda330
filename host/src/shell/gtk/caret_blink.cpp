#include "shell/gtk/caret_blink.h"

#include <webkit2/webkit2.h>

#include <algorithm>

#include "shell/gtk/bridge_relay.h"

namespace vesk::shell::gtk {

namespace {

// Whether the focused page's caret can rest: e-mail and number fields give scripts no selection
// to set anew, nor does a field inside a frame, so their caret could stay in its hidden phase;
// they keep blinking. A page without focus draws no caret.
constexpr const char* kCanRestScript = R"JS((() => {
  const field = document.activeElement;
  if (!document.hasFocus()) return true;
  if (field instanceof HTMLIFrameElement) return false;
  if (!(field instanceof HTMLInputElement)) return true;
  return field.type !== "email" && field.type !== "number";
})())JS";

// WebKit shows a caret from the start of its phase when the selection is set in a later frame
// than it was cleared; with blinking off it then stays. A key pressed in between puts the
// selection back first, so what it types still lands in the field.
constexpr const char* kShowCaretScript = R"JS((() => {
  const field = document.activeElement;
  if (!document.hasFocus()) return;
  if (!(field instanceof HTMLInputElement || field instanceof HTMLTextAreaElement)) return;
  const { selectionStart: start, selectionEnd: end, selectionDirection: direction } = field;
  if (start === null || start !== end) return;
  let restored = false;
  const restore = () => {
    if (restored) return;
    restored = true;
    removeEventListener("keydown", restore, true);
    if (document.activeElement === field) field.setSelectionRange(start, end, direction);
  };
  getSelection().removeAllRanges();
  addEventListener("keydown", restore, true);
  requestAnimationFrame(() => requestAnimationFrame(restore));
})())JS";

CaretMillis monotonic_now() { return CaretMillis{g_get_monotonic_time() / 1000}; }

// The web view of the window that has the keyboard, if one of the program's windows has it.
WebKitWebView* focused_view() {
    GList* windows = gtk_window_list_toplevels();
    WebKitWebView* view = nullptr;
    for (GList* item = windows; item && !view; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (gtk_window_is_active(window) && child && WEBKIT_IS_WEB_VIEW(child)) view = WEBKIT_WEB_VIEW(child);
    }
    g_list_free(windows);
    return view;
}

bool desktop_blinks(GtkSettings* settings) {
    gboolean blinks = TRUE;
    g_object_get(settings, "gtk-cursor-blink", &blinks, nullptr);
    return blinks != FALSE;
}

CaretMillis blink_timeout(GtkSettings* settings) {
    gint seconds = 10;
    g_object_get(settings, "gtk-cursor-blink-timeout", &seconds, nullptr);
    return std::chrono::seconds{seconds};
}

}  // namespace

CaretBlink::CaretBlink()
    : m_settings(gtk_settings_get_default()),
      m_rule(desktop_blinks(m_settings), blink_timeout(m_settings)),
      m_answers(g_cancellable_new()) {
    apply(m_rule.start(monotonic_now()));
}

CaretBlink::~CaretBlink() {
    g_cancellable_cancel(m_answers.get());
    if (m_wake) g_source_remove(m_wake);
    apply(m_rule.stop());
}

void CaretBlink::note_input() { apply(m_rule.input(monotonic_now())); }

void CaretBlink::apply(const CaretStep& step) {
    apply(step.change);
    if (!step.wake_in) return;
    // A timeout longer than a timer holds wakes early, and the rule waits on from there.
    const auto longest = CaretMillis{G_MAXUINT};
    m_wake = g_timeout_add(static_cast<guint>(std::min(*step.wake_in, longest).count()), on_wake, this);
}

void CaretBlink::apply(CaretChange change) {
    switch (change) {
        case CaretChange::None:
            return;
        case CaretChange::Ask:
            return ask_focused_page();
        case CaretChange::Rest:
            g_object_set(m_settings, "gtk-cursor-blink", FALSE, nullptr);
            // Sent after the setting, so the page sets its selection anew with blinking off.
            if (WebKitWebView* view = focused_view())
                webkit_web_view_evaluate_javascript(view, kShowCaretScript, -1, kBridgeWorld, nullptr,
                                                    nullptr, nullptr, nullptr);
            return;
        case CaretChange::Blink:
            gtk_settings_reset_property(m_settings, "gtk-cursor-blink");
            return;
    }
}

void CaretBlink::ask_focused_page() {
    WebKitWebView* view = focused_view();
    if (!view) return apply(m_rule.answered(monotonic_now(), true));
    webkit_web_view_evaluate_javascript(view, kCanRestScript, -1, kBridgeWorld, nullptr, m_answers.get(),
                                        on_answer, this);
}

gboolean CaretBlink::on_wake(gpointer self) {
    auto* caret = static_cast<CaretBlink*>(self);
    caret->m_wake = 0;
    caret->apply(caret->m_rule.timer_fired(monotonic_now()));
    return G_SOURCE_REMOVE;
}

void CaretBlink::on_answer(GObject* view, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(JSCValue) value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
    // A page that could not answer (it was leaving) starts its next one with a fresh caret.
    const bool can_rest = !value || jsc_value_to_boolean(value);
    auto* caret = static_cast<CaretBlink*>(self);
    caret->apply(caret->m_rule.answered(monotonic_now(), can_rest));
}

}  // namespace vesk::shell::gtk

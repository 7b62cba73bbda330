#include "shell/gtk/reload_dialog.h"

namespace vesk::shell::gtk {

namespace {

enum Response { kReload = 1, kQuit = 2 };

using Answer = std::function<void(PageChoice)>;

void on_response(GtkDialog* dialog, int response, gpointer data) {
    // Taken before the dialog goes, which frees `data`.
    Answer answer = std::move(*static_cast<Answer*>(data));
    gtk_widget_destroy(GTK_WIDGET(dialog));
    if (answer) answer(response == kQuit ? PageChoice::Quit : PageChoice::Reload);
}

void free_answer(gpointer data, GClosure*) { delete static_cast<Answer*>(data); }

}  // namespace

void ask_reload_or_quit(const ReloadQuestion& question, GdkPixbuf* icon,
                        std::function<void(PageChoice)> answer) {
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GtkDialogFlags{}, GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE,
                                               "%s", question.message.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", question.detail.c_str());
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Quit", kQuit, "_Reload", kReload, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), kReload);
    auto* window = GTK_WINDOW(dialog);
    gtk_window_set_title(window, question.title.c_str());
    if (icon) gtk_window_set_icon(window, icon);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    // Above the windows that stay on top, the login and the viewer.
    gtk_window_set_keep_above(window, TRUE);
    // The handler's data is the answer, freed with the handler.
    g_signal_connect_data(dialog, "response", G_CALLBACK(on_response), new Answer(std::move(answer)),
                          free_answer, GConnectFlags{});
    gtk_widget_show(dialog);
}

}  // namespace vesk::shell::gtk

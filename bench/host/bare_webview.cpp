// The baseline of the shell benchmarks: one bare GTK window with one WebKit view, a static page
// served from a custom scheme, nothing else.
//   bare_webview paint  shows a 900x500 window with a static page (first-paint baseline)
//   bare_webview paint-cpu  the same, its view painting on the CPU as the program does on a
//                       machine without a GPU
//   bare_webview echo N runs N sequential round trips to an echo message handler from the page,
//                       prints "elapsed <ms>" and quits
//   bare_webview three  the paint window and two hidden windows whose views load the same page,
//                       in one web context (the memory baseline)
//   bare_webview three-cpu  the same, the views painting on the CPU
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string g_page;

void serve(WebKitURISchemeRequest* request, gpointer) {
    GInputStream* stream =
        g_memory_input_stream_new_from_data(g_strdup(g_page.c_str()), g_page.size(), g_free);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(g_page.size()), "text/html");
    g_object_unref(stream);
}

gboolean on_echo(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
    webkit_script_message_reply_return_value(reply, value);
    return TRUE;
}

gboolean on_done(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
    std::printf("elapsed %.3f\n", jsc_value_to_double(value));
    std::fflush(stdout);
    webkit_script_message_reply_return_value(reply, value);
    gtk_main_quit();
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) return 101;
    std::string mode = argc > 1 ? argv[1] : "paint";
    int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    g_page =
        mode == "echo"
            ? "<!doctype html><script>(async () => { const echo = window.webkit.messageHandlers.echo;"
              " const started = performance.now(); for (let i = 0; i < " +
                  std::to_string(count) +
                  "; i++) await echo.postMessage('{\"id\":1}');"
                  " window.webkit.messageHandlers.done.postMessage(performance.now() - started); "
                  "})();</script>"
            : "<!doctype html><body style='margin:0;background:#f8fafc'><h1 style='font:32px sans-serif;"
              "margin:40px'>Sign In</h1><div style='position:absolute;right:0;top:0;width:340px;height:500px;"
              "background:#111827'></div></body>";

    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    webkit_web_context_register_uri_scheme(context, "bare", serve, nullptr, nullptr);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-with-reply-received::echo", G_CALLBACK(on_echo), nullptr);
    g_signal_connect(content, "script-message-with-reply-received::done", G_CALLBACK(on_done), nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "echo", nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "done", nullptr);

    const int windows = mode.starts_with("three") ? 3 : 1;
    for (int i = 0; i < windows; ++i) {
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(window), i == 0 ? "bare" : "bare hidden");
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_default_size(GTK_WINDOW(window), 900, 500);
        gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
        GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                                  "user-content-manager", content, nullptr));
        if (mode == "paint-cpu" || mode == "three-cpu")
            webkit_settings_set_hardware_acceleration_policy(
                webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        gtk_container_add(GTK_CONTAINER(window), view);
        g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://localhost/");
        // Hidden windows keep their view shown so their pages run, as the program's do.
        gtk_widget_show(view);
        if (i == 0) gtk_widget_show(window);
    }
    gtk_main();
    return 0;
}

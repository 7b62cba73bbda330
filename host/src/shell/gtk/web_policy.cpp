/*
 * Ties WebKit's signals to the app's rules on what a view may load, which devices a page may use
 * and where a download is saved. Navigation, permission and window requests are answered per view,
 * downloads per web context. A download passes from the context's signal to a handler on the
 * download itself, which asks the user for a file. In these handlers TRUE means the request has
 * been answered, while FALSE leaves it to WebKit's default handling.
 */
#include "shell/gtk/web_policy.h"

#include <gtk/gtk.h>

#include "shell/download_name.h"
#include "shell/gtk/asset_scheme.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/media_permission.h"

namespace vesk::shell::gtk {

namespace {

// Frames may hold documents made by the pages themselves; nothing may load from elsewhere.
bool frame_may_load(const char* uri) {
    if (is_app_uri(uri)) return true;
    // A null address becomes empty text, which matches none of the forms below. The two about:
    // forms are compared whole, so "about:blank#top" does not match, and the slash after localhost
    // keeps a longer host name from matching.
    std::string_view text = uri ? uri : "";
    return text == "about:blank" || text == "about:srcdoc" || text.starts_with("blob:vesk://localhost/") ||
           text.starts_with("data:");
}

gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                       gpointer) {
    switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            webkit_policy_decision_ignore(decision);
            return TRUE;
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            auto* action = webkit_navigation_policy_decision_get_navigation_action(
                WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
            if (frame_may_load(uri)) return FALSE;
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        // The navigation case does not ask which frame is loading, so a data: address passes there
        // even for the top one. Here the frame is known: the same address is refused as the main
        // document and left alone in a subframe.
        case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            const char* uri =
                webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
            // The top document always stays within the app.
            if (webkit_response_policy_decision_is_main_frame_main_resource(response) && !is_app_uri(uri)) {
                webkit_policy_decision_ignore(decision);
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

// Translates WebKit's request into the neutral rule's terms; the rule decides.
MediaRequest media_request_of(WebKitWebView* view, WebKitPermissionRequest* request,
                              const std::string& window_label) {
    // This is the address of the view's top document, whichever frame asked, and it is null until
    // something has been loaded.
    const char* uri = webkit_web_view_get_uri(view);
    MediaRequest media{.window_label = window_label, .page_uri = uri ? uri : ""};
    if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
        auto* user_media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
        media.kind = MediaRequestKind::UserMedia;
        // One request can ask for several devices, so the flags are set independently: a call with
        // camera and microphone sets both video and audio.
        media.video = webkit_user_media_permission_is_for_video_device(user_media);
        media.audio = webkit_user_media_permission_is_for_audio_device(user_media);
        media.display = webkit_user_media_permission_is_for_display_device(user_media);
    } else if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) {
        media.kind = MediaRequestKind::DeviceInfo;
    }
    // A request of another type arrives here with `kind` at its default, and the rule still
    // decides on it.
    return media;
}

gboolean decide_permission(WebKitWebView* view, WebKitPermissionRequest* request, gpointer label) {
    const auto& window_label = *static_cast<const std::string*>(label);
    if (decide_media_permission(media_request_of(view, request, window_label)) == MediaDecision::Allow)
        webkit_permission_request_allow(request);
    else
        webkit_permission_request_deny(request);
    return TRUE;
}

GtkWindow* toplevel_of(WebKitDownload* download) {
    WebKitWebView* view = webkit_download_get_web_view(download);
    GtkWidget* top = view ? gtk_widget_get_toplevel(GTK_WIDGET(view)) : nullptr;
    // For a view that is in no window GTK returns the topmost widget it finds, hence the type
    // check; on null the dialog simply has no parent.
    return top && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

gboolean choose_destination(WebKitDownload* download, gchar* suggested, gpointer) {
    GObjectPtr<GtkFileChooserNative> dialog(gtk_file_chooser_native_new(
        "Save file", toplevel_of(download), GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel"));
    auto* chooser = GTK_FILE_CHOOSER(dialog.get());
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    const std::string folder = save_dialog_folder(documents ? documents : "", g_get_home_dir());
    // A Documents folder named but not made falls back to the home folder.
    if (!folder.empty() && !gtk_file_chooser_set_current_folder(chooser, folder.c_str()))
        gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
    gtk_file_chooser_set_current_name(chooser, download_base_name(suggested ? suggested : "").c_str());
    // Runs a nested main loop, so other events are handled while this call waits for the user.
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog.get())) == GTK_RESPONSE_ACCEPT) {
        g_autofree char* uri = gtk_file_chooser_get_uri(chooser);
        g_autofree char* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
        if (path) {
            // The dialog has already asked about replacing an existing file; without this WebKit
            // would fail the download when the file exists.
            webkit_download_set_allow_overwrite(download, TRUE);
            webkit_download_set_destination(download, path);
            return TRUE;
        }
    }
    // Reached when the user dismisses the dialog or picks a place with no local path.
    webkit_download_cancel(download);
    return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(choose_destination), nullptr);
}

}  // namespace

// The permission handler keeps the address of `window_label`, not a copy, so the string must live
// as long as the view can send signals.
void apply_web_policy(WebKitWebView* view, const std::string& window_label) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(decide_policy), nullptr);
    g_signal_connect(view, "permission-request", G_CALLBACK(decide_permission),
                     const_cast<std::string*>(&window_label));
    // New windows are never made; the refused navigation above covers links with a target.
    g_signal_connect(
        view, "create",
        G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* { return nullptr; }),
        nullptr);
}

void handle_downloads(WebKitWebContext* context) {
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace vesk::shell::gtk

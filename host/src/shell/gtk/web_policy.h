// What a web view may do beyond showing the app's pages: navigation stays in the app, no new
// windows, camera and microphone only for the app's pages, downloads through a save dialog.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace vesk::shell::gtk {

// Connects the navigation and permission rules to one web view; `window_label` names its window
// and must outlive the view.
void apply_web_policy(WebKitWebView* view, const std::string& window_label);

// Connects the save dialog to every download of `context`.
void handle_downloads(WebKitWebContext* context);

}  // namespace vesk::shell::gtk

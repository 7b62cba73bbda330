// What a web view may do beyond showing the app's pages: navigation stays in the app, no new
// windows, camera and microphone only for the app's pages, downloads through a save dialog.
#pragma once

#include <webkit2/webkit2.h>

namespace vesk::shell::gtk {

// Connects the navigation and permission rules to one web view.
void apply_web_policy(WebKitWebView* view);

// Connects the save dialog to every download of `context`.
void handle_downloads(WebKitWebContext* context);

}  // namespace vesk::shell::gtk

// The page relay: a user script in the isolated world "vesk-bridge", top frame only, active only
// in the app's own origin. It forwards `vesk:ipc-req` details to the "vesk" message handler of
// that world and hands the host's replies and events back as `vesk:ipc-res` / `vesk:event`. A
// reply's text comes as the message's refusal text, the one answer the engine carries without a
// script value (gtk_window_shell.cpp says why).
// Frames and the pages' own world never see the handler.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace vesk::shell::gtk {

inline constexpr const char* kBridgeWorld = "vesk-bridge";
inline constexpr const char* kBridgeHandler = "vesk";

// Adds the relay script and registers the reply-capable handler on `manager`; connect
// "script-message-with-reply-received::vesk" before calling this.
void install_bridge_relay(WebKitUserContentManager* manager);

// Dispatches one encoded event to the page; the text is passed as an argument, never spliced.
void deliver_bridge_event(WebKitWebView* view, const std::string& message_text);

}  // namespace vesk::shell::gtk

/*
 * Carries messages between a page and the host through DOM events. install_bridge_relay puts a
 * script and a message handler into an isolated script world, where the page's requests are posted
 * to the host and the answers dispatched back. deliver_bridge_event goes the other way, running a
 * short script in the same world for an event the host starts itself.
 */
#include "shell/gtk/bridge_relay.h"

namespace vesk::shell::gtk {

namespace {

// Only a refusal is listened for, so a reply sent as an ordinary value would never reach the page.
// A detail that is not a string is dropped without an answer.
constexpr const char* kRelayScript = R"JS((() => {
  if (window.top !== window || location.origin !== "vesk://localhost") return;
  const handler = window.webkit.messageHandlers.vesk;
  // A frame of this page's own origin can script this document and send through it; while one
  // is there nothing is relayed, so only the top page's own scripts ever reach the host.
  const reachableFrame = () => {
    for (let i = 0; i < window.frames.length; i++) {
      try {
        if (window.frames[i].document) return true;
      } catch (refused) {
        // another origin, such as a sandboxed frame: it cannot reach this document either
      }
    }
    return false;
  };
  document.addEventListener("vesk:ipc-req", (event) => {
    if (reachableFrame()) return;
    const detail = event.detail;
    if (typeof detail !== "string") return;
    // The host answers with the reply's text as the message's refusal text (bridge_relay.h).
    handler.postMessage(detail).catch((answer) => {
      document.dispatchEvent(new CustomEvent("vesk:ipc-res", { detail: answer.message }));
    });
  });
})();)JS";

// The origin is tested again here because this runs apart from the relay script, in whatever
// document the view then holds. `message` is the argument that deliver_bridge_event names.
constexpr const char* kDeliverEvent =
    R"JS(if (window.top === window && location.origin === "vesk://localhost")
  document.dispatchEvent(new CustomEvent("vesk:event", { detail: message }));)JS";

}  // namespace

void install_bridge_relay(WebKitUserContentManager* manager) {
    WebKitUserScript* script = webkit_user_script_new_for_world(
        kRelayScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        kBridgeWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    // The manager keeps its own reference to the script.
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, kBridgeHandler,
                                                                           kBridgeWorld);
}

void deliver_bridge_event(WebKitWebView* view, const std::string& message_text) {
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
    // The key must match the variable name in kDeliverEvent. A GVariant string has to be valid
    // UTF-8, and c_str() ends the text at its first NUL.
    g_variant_builder_add(&arguments, "{sv}", "message", g_variant_new_string(message_text.c_str()));
    // The call takes over the floating variant from the builder. No callback is given, so the host
    // does not wait for the page to handle the event.
    webkit_web_view_call_async_javascript_function(view, kDeliverEvent, -1, g_variant_builder_end(&arguments),
                                                   kBridgeWorld, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace vesk::shell::gtk

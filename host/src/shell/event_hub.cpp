/*
 * Encodes each event on the caller's thread, then queues its delivery to the windows on the main
 * loop.
 */
#include "shell/event_hub.h"

#include "shell/bridge_message.h"

namespace vesk::shell {

void EventHub::broadcast(const std::string& event, const nlohmann::json& payload) {
    m_main_loop.dispatch([this, message = encode_bridge_event(event, payload)] {
        m_windows.for_each([&](WindowShell& window) { window.deliver_event(message); });
    });
}

void EventHub::emit_to(const std::string& target, const std::string& event, const nlohmann::json& payload) {
    // The label is looked up when the work runs, so the windows are touched only on the main loop.
    m_main_loop.dispatch([this, target, message = encode_bridge_event(event, payload)] {
        if (auto* window = m_windows.find(target)) window->deliver_event(message);
    });
}

}  // namespace vesk::shell

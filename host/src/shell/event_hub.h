// Delivers named events to the pages: to every page (broadcast) or to one window's page.
// Callable from any thread; the delivery itself happens on the main loop, in call order.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "shell/event_sink.h"
#include "shell/main_loop.h"
#include "shell/window_registry.h"

namespace vesk::shell {

class EventHub : public EventSink {
public:
    // Both must outlive the hub.
    EventHub(MainLoop& main_loop, const WindowRegistry& windows)
        : m_main_loop(main_loop), m_windows(windows) {}

    void broadcast(const std::string& event, const nlohmann::json& payload) override;
    // A target label that names no window drops the event.
    void emit_to(const std::string& target, const std::string& event, const nlohmann::json& payload);

private:
    MainLoop& m_main_loop;
    const WindowRegistry& m_windows;
};

}  // namespace vesk::shell

/*
 * Turns a close request on one window into hiding it and a broadcast to the pages, looking the
 * window up again at the time of each request.
 */
#include "main/pip_close_rule.h"

#include "config/app_config.h"

namespace vesk {

void app_setup(const shell::WindowRegistry& windows, shell::EventSink& events) {
    auto* pip = windows.find(config::kPipLabel);
    if (!pip) return;
    pip->add_event_handler([&windows, &events](shell::WindowEvent& event) {
        if (event.kind != shell::WindowEventKind::CloseRequested) return;
        event.cancel_close();
        if (auto* window = windows.find(config::kPipLabel)) (void)window->hide();
        events.broadcast("pip:visibility", false);
    });
}

}  // namespace vesk

// What a window system offers the core: a main loop and windows with web views.
#pragma once

#include <functional>
#include <memory>

#include "config/window_config.h"
#include "shell/main_loop.h"
#include "shell/window_shell.h"
#include "util/result.h"

namespace vesk::shell {

class ShellBackend {
public:
    virtual ~ShellBackend() = default;

    virtual MainLoop& main_loop() = 0;
    // A window with its web view loading the configured page, shown or hidden as configured.
    virtual Result<std::unique_ptr<WindowShell>> create_window(const config::WindowConfig& config) = 0;
    // Runs the event loop until quit(); `started` runs first, inside the loop.
    virtual void run(std::function<void()> started) = 0;
    virtual void quit() = 0;
};

}  // namespace vesk::shell

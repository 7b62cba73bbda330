// What a window system offers the core: a main loop and windows with web views.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/window_config.h"
#include "shell/main_loop.h"
#include "shell/window_shell.h"
#include "util/result.h"

namespace vesk::shell {

enum class PageChoice { Reload, Quit };

// The texts of the question asked when a page cannot come back by itself.
struct ReloadQuestion {
    std::string title;
    std::string message;
    std::string detail;
};

class ShellBackend {
public:
    virtual ~ShellBackend() = default;

    virtual MainLoop& main_loop() = 0;
    // A window with its web view loading the configured page, shown or hidden as configured.
    virtual Result<std::unique_ptr<WindowShell>> create_window(const config::WindowConfig& config) = 0;
    // Runs the event loop until quit(); `started` runs first, inside the loop.
    virtual void run(std::function<void()> started) = 0;
    virtual void quit() = 0;
    // Asks the user, in a native dialog outside the pages, whether to reload or quit; `answer`
    // runs once on the main loop. Dismissing the dialog counts as Reload.
    virtual void ask_reload_or_quit(const ReloadQuestion& question,
                                    std::function<void(PageChoice)> answer) = 0;
};

}  // namespace vesk::shell

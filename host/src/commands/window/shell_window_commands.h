// The window commands on the running application's windows: windows are looked up by label at
// every call, all before any step; then the steps run in order, their failures ignored.
#pragma once

#include "commands/window/window_commands.h"
#include "shell/event_sink.h"
#include "shell/window_registry.h"

namespace vesk::commands {

class ShellWindowCommands : public WindowCommands {
public:
    // Both must outlive the commands.
    ShellWindowCommands(const shell::WindowRegistry& windows, shell::EventSink& events)
        : m_windows(windows), m_events(events) {}

    Result<void> show_main_window() override;
    Result<void> show_splash_window() override;
    Result<void> show_pip_window() override;
    Result<void> hide_pip_window() override;
    bool is_pip_visible() override;

private:
    const shell::WindowRegistry& m_windows;
    shell::EventSink& m_events;
};

}  // namespace vesk::commands

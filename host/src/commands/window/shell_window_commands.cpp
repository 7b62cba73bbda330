/*
 * Moves the program between its splash, main and PIP windows and tells the pages about each
 * change. A body first finds the windows it needs and returns NotFound before anything has
 * changed; only then does it hide, show and broadcast. The events go out even if a window call
 * failed.
 */
#include "commands/window/shell_window_commands.h"

#include "config/app_config.h"

namespace vesk::commands {

namespace {

Error missing(const char* label) {
    return make_error(ErrorCode::NotFound, std::string("no window ") + label);
}

}  // namespace

Result<void> ShellWindowCommands::show_main_window() {
    auto* splash = m_windows.find(config::kSplashLabel);
    if (!splash) return missing(config::kSplashLabel);
    auto* main = m_windows.find(config::kMainLabel);
    if (!main) return missing(config::kMainLabel);
    (void)splash->hide();
    (void)main->show();
    m_events.broadcast("main:refresh", nullptr);
    return {};
}

Result<void> ShellWindowCommands::show_splash_window() {
    auto* main = m_windows.find(config::kMainLabel);
    if (!main) return missing(config::kMainLabel);
    auto* splash = m_windows.find(config::kSplashLabel);
    if (!splash) return missing(config::kSplashLabel);
    // The PIP window is needed here although it is only hidden: without it the call fails and main
    // stays as it was.
    auto* pip = m_windows.find(config::kPipLabel);
    if (!pip) return missing(config::kPipLabel);
    (void)pip->hide();
    m_events.broadcast("pip:visibility", false);
    (void)main->hide();
    (void)splash->show();
    m_events.broadcast("splashscreen:refresh", nullptr);
    return {};
}

Result<void> ShellWindowCommands::show_pip_window() {
    auto* pip = m_windows.find(config::kPipLabel);
    if (!pip) return missing(config::kPipLabel);
    (void)pip->show();
    (void)pip->focus();
    m_events.broadcast("pip:visibility", true);
    return {};
}

Result<void> ShellWindowCommands::hide_pip_window() {
    auto* pip = m_windows.find(config::kPipLabel);
    if (!pip) return missing(config::kPipLabel);
    (void)pip->hide();
    m_events.broadcast("pip:visibility", false);
    return {};
}

bool ShellWindowCommands::is_pip_visible() {
    auto* pip = m_windows.find(config::kPipLabel);
    if (!pip) return false;
    auto visible = pip->is_visible();
    // The first test covers a failed query, which must not be dereferenced; it answers false, like
    // a missing window.
    return visible && *visible;
}

}  // namespace vesk::commands

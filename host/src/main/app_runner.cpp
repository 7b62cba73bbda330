#include "main/app_runner.h"

#include <cstdio>
#include <string>

#include "assets/asset_table.h"
#include "audio/input/mic_command.h"
#include "auth/session_context.h"
#include "build_config.h"
#include "commands/window/shell_window_commands.h"
#include "config/app_config.h"
#include "config/web_memory.h"
#include "main/command_dispatcher.h"
#include "main/config_thread.h"
#include "main/pip_close_rule.h"
#include "net/api_relay.h"
#include "net/transfer_loop.h"
#include "shell/application.h"
#include "shell/gtk/asset_scheme.h"
#include "shell/gtk/gtk_backend.h"
#include "shell/thread_pool_task_runner.h"

namespace vesk {

namespace {

constexpr int kStartupFailure = 101;
constexpr size_t kCommandWorkers = 4;

int fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return kStartupFailure;
}

int failed_to_run(const Error& error) {
    return fail("error while running the application: " + error.message);
}

}  // namespace

int run_vesk(std::span<const std::uint8_t> asset_blob, const TestInputs& inputs) {
    const std::string api_base = inputs.api_base.empty() ? build::kApiBaseUrl : inputs.api_base;
    auto config = build_config_on_thread(config::build_app_config);
    if (!config) return fail(config.error().message);

    auto assets = assets::AssetTable::from_blob(asset_blob);
    if (!assets) return failed_to_run(assets.error());
    // Every HTTP transfer of the program, relayed or sign-in, runs on this one loop.
    auto transfers = net::TransferLoop::create();
    if (!transfers) return failed_to_run(transfers.error());
    auto relay = net::ApiRelay::create(api_base, std::string(shell::gtk::kAppOrigin), **transfers);
    if (!relay) return failed_to_run(relay.error());
    auto backend =
        shell::gtk::create_gtk_backend({*assets, config->icon, config->identifier, inputs.capture_devices,
                                        config::web_memory_for(config::physical_memory_mib()), &*relay});
    if (!backend) return failed_to_run(backend.error());
    auto session = auth::SessionContext::create_default(api_base, **transfers);
    if (!session) return failed_to_run(session.error());

    shell::ThreadPoolTaskRunner tasks(kCommandWorkers);
    // One thread keeps the page's storage requests in order, and an unlock prompt off the GTK loop.
    shell::ThreadPoolTaskRunner store_tasks(1);
    CommandServices* services = nullptr;
    shell::Application app(*config, **backend, [&services](shell::CommandRequest& request) {
        return dispatch_command(request, *services);
    });
    commands::ShellWindowCommands window_commands(app.windows(), app.events());
    CommandServices wired{**session,
                          tasks,
                          store_tasks,
                          window_commands,
                          [&app] { audio::start_mic_command(app.events()); },
                          [&relay](const std::string& id) { relay->give_up(id); }};
    services = &wired;

    int exit_code = 0;
    (*backend)->run([&] {
        if (auto created = app.create_windows(); !created) {
            exit_code = fail("Failed to setup app: " + created.error().message);
            (*backend)->quit();
            return;
        }
        app_setup(app.windows(), app.events());
    });
    app.close_all_windows();
    std::fflush(nullptr);
    // Sign-in tasks and microphone threads may still be running and hold on to the session and
    // the event hub; ending here keeps both alive until the process is gone.
    std::_Exit(exit_code);
}

}  // namespace vesk

// A request text from a page, parsed and handed to the command dispatcher: every command reads
// its own argument shape from it. Storage commands run on their queue; sign-in tasks are queued
// and never run (no network here).
#include <memory>

#include "../support/loop_client.h"
#include "auth/session_context.h"
#include "commands/window/window_commands.h"
#include "fuzz_input.h"
#include "main/command_dispatcher.h"
#include "net/curl_http_client.h"
#include "shell/bridge_message.h"
#include "shell/manual_task_runner.h"
#include "store/memory_store.h"

using namespace vesk;

namespace {

class NoWindows : public commands::WindowCommands {
public:
    Result<void> show_main_window() override { return {}; }
    Result<void> show_splash_window() override { return {}; }
    Result<void> show_pip_window() override { return {}; }
    Result<void> hide_pip_window() override { return {}; }
    bool is_pip_visible() override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto request = shell::parse_bridge_request(fuzz::text_of(data, size));
    if (!request) return 0;
    // Before the task queue: a queued sign-in dropped with it still answers.
    int answers = 0;
    nlohmann::json answer;
    auto session =
        auth::SessionContext::create(std::make_unique<store::MemoryStore>(), "http://127.0.0.1:9/api/v1",
                                     testing_support::loop_client);
    fuzz::require(session.ok(), "a session over the memory store");
    shell::ManualTaskRunner tasks;
    shell::ManualTaskRunner store_tasks;
    NoWindows windows;
    CommandServices services{**session, tasks, store_tasks, windows, [] {}};

    shell::CommandRequest command{request->cmd, std::move(request->args), "main",
                                  shell::InvokeResponder([&](shell::Outcome, nlohmann::json value) {
                                      ++answers;
                                      answer = std::move(value);
                                  })};
    const bool handled = dispatch_command(command, services);
    store_tasks.run_all();
    fuzz::require(handled || answers == 0, "an unknown command is left unanswered");
    fuzz::require(answers <= 1, "one answer at most");
    return 0;
}

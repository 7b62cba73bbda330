// Routes the program's own named commands (not the shell's "plugin:" operations) to their bodies.
#pragma once

#include <functional>
#include <string>

#include "shell/command_request.h"

namespace vesk::shell {
class TaskRunner;
}
namespace vesk::auth {
class SessionContext;
}
namespace vesk::commands {
class WindowCommands;
}

namespace vesk {

// What the command bodies act on; owned by the caller, outliving every request.
struct CommandServices {
    auth::SessionContext& session;      // credential store and the ERP server's sign-in calls
    shell::TaskRunner& tasks;           // runs login and bootstrap_auth off the main thread
    shell::TaskRunner& store_tasks;     // the store's own worker: one thread, requests in order
    commands::WindowCommands& windows;  // the running application's windows
    std::function<void()> start_mic;    // starts the microphone meter; returns at once
    // Stops the relayed request the page named so (net::ApiRelay::give_up); returns at once.
    std::function<void(const std::string&)> give_up_request;
};

// Called on the main thread, which never waits on the credential store or the network: storage
// commands run on `store_tasks`, login and bootstrap_auth on `tasks`. For a known name it takes
// over the request's responder, answers it (now, or later from a task) and returns true.
// A write the keyring itself fails is rejected with {"code": "keyring_write_failed", "message"};
// a sign-out that cannot remove the stored token with {"code": "keyring_sign_out_failed", ...}; a refused
// sign-in with {"code", "message", "detail"} (auth/login_request.h). For any other
// name it leaves the request untouched and unanswered and returns false: the shell then rejects it as not
// found.
bool dispatch_command(shell::CommandRequest& request, CommandServices& services);

}  // namespace vesk

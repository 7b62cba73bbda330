// Routes one page request: "plugin:" names through the permission table to the shell's own
// operations, every other name to the program's command handler. Every request is answered
// exactly once. Main thread only.
#pragma once

#include <functional>

#include "config/permission_table.h"
#include "shell/bridge_message.h"
#include "shell/command_request.h"
#include "shell/shell_operations.h"
#include "shell/window_shell.h"

namespace vesk::shell {

class RequestRouter {
public:
    // Takes over a known command's request and answers true; false leaves it untouched.
    using CommandHandler = std::function<bool(CommandRequest&)>;

    RequestRouter(const config::PermissionTable& permissions, ShellOperations& operations,
                  CommandHandler commands)
        : m_permissions(permissions), m_operations(operations), m_commands(std::move(commands)) {}

    void route(WindowShell& caller, BridgeRequest request, config::Origin origin, InvokeResponder responder);

private:
    const config::PermissionTable& m_permissions;
    ShellOperations& m_operations;
    CommandHandler m_commands;
};

}  // namespace vesk::shell

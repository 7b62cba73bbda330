/*
 * Splits requests by the "plugin:" prefix and moves the responder along the chosen branch. Program
 * commands take the responder with them inside the CommandRequest, while shell operations are
 * answered here from the returned value.
 */
#include "shell/request_router.h"

namespace vesk::shell {

namespace {
std::string not_found(const std::string& name) { return "Command " + name + " not found"; }
}  // namespace

void RequestRouter::route(WindowShell& caller, BridgeRequest request, config::Origin origin,
                          InvokeResponder responder) {
    if (!request.cmd.starts_with("plugin:")) {
        // The relay only runs in the embedded pages; anything else reaching here is refused
        // before it can touch the session.
        if (origin != config::Origin::Local) {
            responder.reject("Command " + request.cmd + " not allowed by ACL");
            return;
        }
        CommandRequest command{request.cmd, std::move(request.args), caller.label(), std::move(responder)};
        // A handler that answers false has left the command alone, so its responder can still be
        // used here.
        if (!m_commands(command)) command.responder.reject(not_found(command.name));
        return;
    }
    // Checked before the name is looked up, so a refused name gets the check's message whether or
    // not the operation exists.
    if (auto allowed = m_permissions.check(request.cmd, caller.label(), origin); !allowed) {
        responder.reject(allowed.error().message);
        return;
    }
    // Two layers: an empty optional means an unknown name, an error inside it means the operation
    // ran into a failure.
    auto answer = m_operations.run(request.cmd, caller, request.args);
    if (!answer) {
        responder.reject(not_found(request.cmd));
    } else if (*answer) {
        responder.resolve(std::move(answer->value()));
    } else {
        responder.reject(answer->error().message);
    }
}

}  // namespace vesk::shell

// One page request as the shell hands it to the command dispatcher.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "shell/invoke_responder.h"

namespace vesk::shell {

struct CommandRequest {
    std::string name;
    // The argument object; nullopt when the page sent a raw bytes payload instead of JSON.
    std::optional<nlohmann::json> args;
    std::string window_label;
    InvokeResponder responder;
};

}  // namespace vesk::shell

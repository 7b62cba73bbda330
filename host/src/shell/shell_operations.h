// The shell's own "plugin:" operations that the host offers: the window group (acting on the
// calling window), the event group and the app group's identity queries. The permission check
// happens before; this only runs them. Main thread only.
#pragma once

#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "shell/event_hub.h"
#include "shell/window_shell.h"
#include "util/result.h"

namespace vesk::shell {

struct AppIdentity {
    std::string name;
    std::string version;
    std::string identifier;
};

class ShellOperations {
public:
    ShellOperations(EventHub& events, AppIdentity identity)
        : m_events(events), m_identity(std::move(identity)) {}

    // Nothing when the host offers no operation of that name. Otherwise the operation's answer,
    // or an error whose message is the rejection text.
    std::optional<Result<nlohmann::json>> run(std::string_view operation, WindowShell& caller,
                                              const nlohmann::json& args);

private:
    Result<nlohmann::json> run_event(std::string_view name, const nlohmann::json& args);
    std::optional<Result<nlohmann::json>> run_window(std::string_view name, WindowShell& caller,
                                                     const nlohmann::json& args);

    EventHub& m_events;
    AppIdentity m_identity;
    std::atomic<std::int64_t> m_next_listener_id{1};
};

}  // namespace vesk::shell

// Broadcasts a named event with a JSON payload to every page (hidden ones too).
// Safe to call from any thread: implementations marshal to the main loop.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vesk::shell {

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void broadcast(const std::string& event, const nlohmann::json& payload) = 0;
};

}  // namespace vesk::shell

// The JSON texts that travel between the page relay and the host: requests in, replies and
// events out. Event names and payloads are always encoded here, never spliced into script.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "shell/invoke_responder.h"
#include "util/result.h"

namespace vesk::shell {

// Deeper JSON than this is refused before it is parsed.
inline constexpr int kMaxJsonDepth = 128;

struct BridgeRequest {
    nlohmann::json id;  // the page's number, echoed in the reply
    std::string cmd;
    nlohmann::json args;  // an object, empty when the page sent none
};

// {"id": <number>, "cmd": <string>, "args": <object, optional>}; InvalidInput otherwise.
Result<BridgeRequest> parse_bridge_request(std::string_view text);

// {"id", "ok": true, "value"} or {"id", "ok": false, "error"}.
std::string encode_bridge_reply(const nlohmann::json& id, Outcome outcome, const nlohmann::json& value);

// {"event", "payload"}.
std::string encode_bridge_event(const std::string& event, const nlohmann::json& payload);

// Whether brackets nest deeper than `limit` (strings are skipped). Linear, no allocation.
bool json_nests_deeper_than(std::string_view text, int limit);

}  // namespace vesk::shell

/*
 * Reads the requests a page sends and encodes the replies and events that go back, all as JSON
 * text. A request is measured for nesting first, then parsed, then checked member by member; the
 * first failure ends it with an error naming the rule broken.
 */
#include "shell/bridge_message.h"

namespace vesk::shell {

namespace {

std::string dump(const nlohmann::json& value) {
    // Replacement keeps a reply deliverable even when a value holds bytes that are not UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Error invalid(const char* what) {
    return make_error(ErrorCode::InvalidInput, std::string("bridge message: ") + what);
}

}  // namespace

// Counts brackets outside strings without parsing. With a limit of 1, [] passes and [[]] is
// refused; malformed text is left for the parser to reject.
bool json_nests_deeper_than(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Skips the escaped character, so \" doesn't end the string.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Result<BridgeRequest> parse_bridge_request(std::string_view text) {
    // Done before parsing, so no tree is built for text nested too deeply.
    if (json_nests_deeper_than(text, kMaxJsonDepth)) return invalid("nested too deeply");
    // The false turns exceptions off; broken text gives a discarded value, tested next.
    auto message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return invalid("not a JSON object");
    auto id = message.find("id");
    auto cmd = message.find("cmd");
    if (id == message.end() || !id->is_number()) return invalid("id is not a number");
    if (cmd == message.end() || !cmd->is_string()) return invalid("cmd is not a string");
    // The id stays a JSON value, so the reply can repeat it as the same kind of number.
    BridgeRequest request{*id, cmd->get<std::string>(), nlohmann::json::object()};
    // Missing or null args leave the empty object set above.
    if (auto args = message.find("args"); args != message.end() && !args->is_null()) {
        if (!args->is_object()) return invalid("args is not an object");
        request.args = std::move(*args);
    }
    return request;
}

// The last key depends on the outcome: {"id":3,"ok":true,"value":null} when resolved, "error" in
// place of "value" otherwise.
std::string encode_bridge_reply(const nlohmann::json& id, Outcome outcome, const nlohmann::json& value) {
    bool ok = outcome == Outcome::Resolved;
    return dump({{"id", id}, {"ok", ok}, {ok ? "value" : "error", value}});
}

std::string encode_bridge_event(const std::string& event, const nlohmann::json& payload) {
    return dump({{"event", event}, {"payload", payload}});
}

}  // namespace vesk::shell

// A request text from a page: parsed, and a reply and an event built from what it held read
// back whole.
#include "shell/bridge_message.h"

#include <nlohmann/json.hpp>

#include "fuzz_input.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::text_of(data, size);
    (void)shell::json_nests_deeper_than(text, shell::kMaxJsonDepth);
    auto request = shell::parse_bridge_request(text);
    if (!request) return 0;
    fuzz::require(request->id.is_number(), "a parsed request has a number id");
    fuzz::require(request->args.is_object(), "a parsed request has object arguments");

    const auto reply = nlohmann::json::parse(
        shell::encode_bridge_reply(request->id, shell::Outcome::Resolved, request->args));
    fuzz::require(reply.at("id") == request->id && reply.at("value") == request->args,
                  "the reply reads back");
    const auto event = nlohmann::json::parse(shell::encode_bridge_event(request->cmd, request->args));
    fuzz::require(event.at("event") == request->cmd && event.at("payload") == request->args,
                  "the event reads back");
    return 0;
}

/*
 * Holds a request's sink until the first answer and treats an empty sink as already answered, the
 * one state that moves, answers and destruction all rely on.
 */
#include "shell/invoke_responder.h"

#include <utility>

namespace vesk::shell {

InvokeResponder::InvokeResponder(Sink sink) : m_sink(std::move(sink)) {}

// A moved-from std::function is left in an unspecified state; the explicit null keeps the emptied
// responder's destructor from rejecting.
InvokeResponder::InvokeResponder(InvokeResponder&& other) noexcept : m_sink(std::exchange(other.m_sink, nullptr)) {}

InvokeResponder& InvokeResponder::operator=(InvokeResponder&& other) noexcept {
    if (this != &other) {
        if (m_sink) answer(Outcome::Rejected, "request dropped");
        m_sink = std::exchange(other.m_sink, nullptr);
    }
    return *this;
}

InvokeResponder::~InvokeResponder() {
    if (m_sink) answer(Outcome::Rejected, "request dropped");
}

void InvokeResponder::resolve(nlohmann::json value) { answer(Outcome::Resolved, std::move(value)); }

void InvokeResponder::reject(nlohmann::json value) { answer(Outcome::Rejected, std::move(value)); }

void InvokeResponder::answer(Outcome outcome, nlohmann::json value) {
    if (!m_sink) return;
    // Emptied before the call, so a sink that re-enters finds the request answered.
    auto sink = std::exchange(m_sink, nullptr);
    sink(outcome, std::move(value));
}

}  // namespace vesk::shell

// The one-shot answer of one page request. Move-only; the first resolve/reject wins and later
// calls are ignored, and a responder dropped unanswered rejects with a fixed text, so every
// request gets exactly one reply. The sink is the shell's: it may be called from any thread and
// carries the answer to the page.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

namespace vesk::shell {

enum class Outcome { Resolved, Rejected };

class InvokeResponder {
public:
    using Sink = std::function<void(Outcome, nlohmann::json)>;

    explicit InvokeResponder(Sink sink);
    InvokeResponder(InvokeResponder&&) noexcept;
    InvokeResponder& operator=(InvokeResponder&&) noexcept;
    InvokeResponder(const InvokeResponder&) = delete;
    InvokeResponder& operator=(const InvokeResponder&) = delete;
    ~InvokeResponder();

    void resolve(nlohmann::json value);
    void reject(nlohmann::json value);
    bool answered() const { return !m_sink; }

private:
    void answer(Outcome outcome, nlohmann::json value);
    Sink m_sink;
};

}  // namespace vesk::shell

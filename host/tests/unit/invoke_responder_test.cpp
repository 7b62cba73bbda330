/*
 * Checks that a request gets one answer whatever its handler does: the first resolve or reject
 * wins, and a responder dropped unanswered rejects.
 */
#include "shell/invoke_responder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesk::shell {
namespace {

struct Answer {
    Outcome outcome;
    nlohmann::json value;
};

TEST(InvokeResponder, AnswersExactlyOnce) {
    std::vector<Answer> answers;
    {
        // The inner scope destroys the responder before the answers are counted, so an extra
        // answer from its destructor would show.
        InvokeResponder responder([&](Outcome o, nlohmann::json v) { answers.push_back({o, std::move(v)}); });
        responder.resolve(true);
        responder.reject("late");
        EXPECT_TRUE(responder.answered());
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, Outcome::Resolved);
    EXPECT_EQ(answers[0].value, true);
}

TEST(InvokeResponder, DroppedResponderRejects) {
    std::vector<Answer> answers;
    {
        InvokeResponder first([&](Outcome o, nlohmann::json v) { answers.push_back({o, std::move(v)}); });
        // Both objects are destroyed here, but the moved-from one must stay silent, leaving one
        // answer.
        InvokeResponder moved = std::move(first);
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, Outcome::Rejected);
}

}  // namespace
}  // namespace vesk::shell

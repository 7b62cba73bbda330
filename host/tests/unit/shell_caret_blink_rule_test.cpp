/*
 * Plays scripted events through CaretBlinkRule and checks what it asks for after each one. Time is
 * passed in as plain milliseconds, so no test waits and no real timer runs. run() turns a Step
 * into the matching call on the rule, and the result is compared with the change and wake written
 * in the same Step. The steps of a case share one rule, so their order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/caret_blink_rule.h"

namespace vesk::shell {
namespace {

using std::chrono::milliseconds;
using enum CaretChange;

enum class Event { Start, Input, Timer, CanRest, CannotRest, Stop };

// at_ms counts from the beginning of the case, while wake_in_ms counts from the step itself. An
// empty wake_in_ms means the rule must not ask for a wake.
struct Step {
    Event event;
    int at_ms;
    CaretChange change;
    std::optional<int> wake_in_ms;
};

struct Case {
    const char* name;
    bool desktop_blinks;
    std::vector<Step> steps;
};

constexpr int kTimeout = 10'000;

CaretStep run(CaretBlinkRule& rule, const Step& step) {
    const milliseconds now{step.at_ms};
    switch (step.event) {
        case Event::Start:
            return rule.start(now);
        case Event::Input:
            return rule.input(now);
        case Event::Timer:
            return rule.timer_fired(now);
        case Event::CanRest:
            return rule.answered(now, true);
        case Event::CannotRest:
            return rule.answered(now, false);
        case Event::Stop:
            // stop() gives only a change, so it is wrapped with an empty wake to be compared like
            // the other events.
            return {rule.stop(), std::nullopt};
    }
    return {};
}

TEST(CaretBlinkRule, BlinksForTheTimeoutAfterInputThenRestsUntilTheNext) {
    using enum Event;
    // The timeout runs from the latest input, but a pending wake is not moved. With input at 6'000
    // the wake at 10'000 finds the end at 16'000 and asks for another 6'000. Input during an open
    // question voids it: after 10'020 the answer at 10'040 is ignored and the next question comes
    // at 20'020. A refusal at 10'050 starts a new timeout that ends at 20'050.
    const Case cases[] = {
        {"rests once the timeout has passed since the start and the page agrees",
         true,
         {{Start, 0, None, kTimeout}, {Timer, kTimeout, Ask, {}}, {CanRest, kTimeout, Rest, {}}}},
        {"a key before the timeout waits on for the rest of it, one wake at a time",
         true,
         {{Start, 0, None, kTimeout},
          {Input, 4'000, None, {}},
          {Input, 6'000, None, {}},
          {Timer, kTimeout, None, 6'000},
          {Timer, 16'000, Ask, {}}}},
        {"a wake that comes early waits for what is left",
         true,
         {{Start, 0, None, kTimeout}, {Timer, 3'000, None, 7'000}, {Timer, kTimeout, Ask, {}}}},
        {"input while resting blinks again for a whole timeout",
         true,
         {{Start, 0, None, kTimeout},
          {Timer, kTimeout, Ask, {}},
          {CanRest, kTimeout, Rest, {}},
          {Input, 25'000, Blink, kTimeout},
          {Input, 26'000, None, {}},
          {Timer, 35'000, None, 1'000},
          {Timer, 36'000, Ask, {}}}},
        {"a page that cannot rest its caret keeps blinking and is asked again a timeout later",
         true,
         {{Start, 0, None, kTimeout},
          {Timer, kTimeout, Ask, {}},
          {CannotRest, 10'050, None, kTimeout},
          {Timer, 20'050, Ask, {}},
          {CanRest, 20'080, Rest, {}}}},
        {"an answer overtaken by input is dropped",
         true,
         {{Start, 0, None, kTimeout},
          {Timer, kTimeout, Ask, {}},
          {Input, 10'020, None, kTimeout},
          {CanRest, 10'040, None, {}},
          {Timer, 20'020, Ask, {}}}},
        {"a wake or an answer nobody asked for changes nothing",
         true,
         {{Start, 0, None, kTimeout},
          {CanRest, 1'000, None, {}},
          {Timer, kTimeout, Ask, {}},
          {CanRest, kTimeout, Rest, {}},
          {Timer, 30'000, None, {}},
          {CannotRest, 30'000, None, {}}}},
        {"stopping while resting gives the desktop its blinking back",
         true,
         {{Start, 0, None, kTimeout},
          {Timer, kTimeout, Ask, {}},
          {CanRest, kTimeout, Rest, {}},
          {Stop, 12'000, Blink, {}}}},
        {"stopping while blinking changes nothing, and the wake that follows neither",
         true,
         {{Start, 0, None, kTimeout}, {Stop, 2'000, None, {}}, {Timer, kTimeout, None, {}}}},
        {"a desktop that never blinks is left alone",
         false,
         {{Start, 0, None, {}},
          {Input, 500, None, {}},
          {Timer, kTimeout, None, {}},
          {Stop, 20'000, None, {}}}},
    };
    for (const auto& c : cases) {
        // A new rule for each case keeps a resting or stopped state from leaking into the next
        // one.
        CaretBlinkRule rule(c.desktop_blinks, milliseconds{kTimeout});
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const auto& step = c.steps[i];
            std::optional<milliseconds> wake;
            if (step.wake_in_ms) wake = milliseconds{*step.wake_in_ms};
            // Change and wake are compared together, so a wake the step does not list fails the
            // test as well.
            EXPECT_EQ(run(rule, step), (CaretStep{step.change, wake})) << c.name << ", step " << i;
        }
    }
}

}  // namespace
}  // namespace vesk::shell

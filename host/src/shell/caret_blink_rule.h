// When the caret of the program's text fields blinks, as GTK's own entries do: for the desktop's
// blink timeout after the last key or button press, then it rests, shown and steady, until the
// next one. A desktop whose caret never blinks is left as it is. Before resting, the focused page
// is asked whether its caret can be shown steady; a field that cannot keeps blinking, and is asked
// again a timeout later.
#pragma once

#include <chrono>
#include <optional>

namespace vesk::shell {

// Times on one monotonic clock.
using CaretMillis = std::chrono::milliseconds;

enum class CaretChange {
    None,
    Ask,    // ask the focused page whether its caret can rest; answer with answered()
    Rest,   // stop blinking and show the caret
    Blink,  // back to the desktop's own blinking
};

struct CaretStep {
    CaretChange change = CaretChange::None;
    // When to call timer_fired, counted from now; a new wake is asked only once the last one fired.
    std::optional<CaretMillis> wake_in;

    bool operator==(const CaretStep&) const = default;
};

class CaretBlinkRule {
public:
    CaretBlinkRule(bool desktop_blinks, CaretMillis timeout);

    // The program's start counts as input: the caret blinks for the timeout, then rests.
    CaretStep start(CaretMillis now);
    CaretStep input(CaretMillis now);
    CaretStep timer_fired(CaretMillis now);
    // The focused page's answer to Ask; an answer overtaken by input is dropped.
    CaretStep answered(CaretMillis now, bool can_rest);
    // At the end: a resting caret is handed back to the desktop's blinking.
    CaretChange stop();

private:
    enum class State { Blinking, Asking, Resting };

    CaretStep wake_after(CaretMillis wait, CaretChange change = CaretChange::None);

    bool m_desktop_blinks;
    CaretMillis m_timeout;
    CaretMillis m_last_input{0};
    State m_state = State::Blinking;
    bool m_wake_pending = false;
};

}  // namespace vesk::shell

/*
 * Decides when the caret blinks, asks or rests, as a small state machine that owns no timer: each
 * step returns the change to make and, at times, a wake to schedule. Input restarts the timeout,
 * an expired timeout asks the page, and the answer settles it.
 */
#include "shell/caret_blink_rule.h"

namespace vesk::shell {

CaretBlinkRule::CaretBlinkRule(bool desktop_blinks, CaretMillis timeout)
    : m_desktop_blinks(desktop_blinks), m_timeout(timeout) {}

CaretStep CaretBlinkRule::start(CaretMillis now) { return input(now); }

CaretStep CaretBlinkRule::wake_after(CaretMillis wait, CaretChange change) {
    // A wake already asked for finds the later input when it fires and waits on from there, so
    // a stream of keys costs no timer each.
    if (m_wake_pending) return {change, std::nullopt};
    m_wake_pending = true;
    return {change, wait};
}

CaretStep CaretBlinkRule::input(CaretMillis now) {
    if (!m_desktop_blinks) return {};
    m_last_input = now;
    const bool was_resting = m_state == State::Resting;
    m_state = State::Blinking;
    return wake_after(m_timeout, was_resting ? CaretChange::Blink : CaretChange::None);
}

CaretStep CaretBlinkRule::timer_fired(CaretMillis now) {
    if (!m_desktop_blinks || !m_wake_pending) return {};
    m_wake_pending = false;
    const auto since_input = now - m_last_input;
    // With a 10 s timeout and inputs at 0 s and 4 s, the wake at 10 s finds 6 s gone and waits 4 s
    // more.
    if (since_input < m_timeout) return wake_after(m_timeout - since_input);
    m_state = State::Asking;
    return {CaretChange::Ask, std::nullopt};
}

CaretStep CaretBlinkRule::answered(CaretMillis now, bool can_rest) {
    if (m_state != State::Asking) return {};
    if (can_rest) {
        m_state = State::Resting;
        return {CaretChange::Rest, std::nullopt};
    }
    m_state = State::Blinking;
    m_last_input = now;
    return wake_after(m_timeout);
}

CaretChange CaretBlinkRule::stop() {
    // A wake that fires after this is ignored, unless new input has asked for another.
    m_wake_pending = false;
    const bool was_resting = m_state == State::Resting;
    m_state = State::Blinking;
    return was_resting ? CaretChange::Blink : CaretChange::None;
}

}  // namespace vesk::shell

/*
 * Puts the rules shared by window systems around the backend's _impl calls: limits on size and
 * position, events, and remembered state. Window events go through notify() to the handlers in
 * order. Page messages take a separate path: they are parsed, paired with a responder and given to
 * the request handler.
 */
#include "shell/window_shell.h"

namespace vesk::shell {

WindowShell::WindowShell(config::WindowConfig config)
    : m_config(std::move(config)), m_always_on_top(m_config.always_on_top) {}

Result<void> WindowShell::show() {
    auto done = show_impl();
    if (!done) return done;
    // Sent after each successful show, also when the window was already visible.
    WindowEvent event{WindowEventKind::Shown};
    notify(event);
    return {};
}

Result<void> WindowShell::toggle_maximize() {
    if (!m_config.resizable) return {};
    auto maximized = is_maximized_impl();
    if (!maximized) return maximized.error();
    return *maximized ? unmaximize_impl() : maximize_impl();
}

Result<void> WindowShell::set_size(PhysicalSize size) {
    if (size.width <= 0 || size.height <= 0)
        return make_error(ErrorCode::InvalidInput, "width and height must be positive");
    // A size stored on a larger screen must not put the window's controls out of reach.
    if (auto at = outer_position_impl()) {
        if (auto area = work_area_at_impl(*at); area && *area) size = fit_size(size, **area);
    }
    return set_size_impl(size);
}

Result<void> WindowShell::set_position(PhysicalPosition position) {
    auto size = outer_size_impl();
    // Taken at the requested position, not the current one, so a window can move to another
    // monitor. With an area starting at 0 and 1920 wide, an 800 wide window asked to x 1500 lands
    // at 1120.
    auto area = work_area_at_impl(position);
    if (size && area && *area) position = fit_position(position, *size, **area);
    return set_position_impl(position);
}

Result<void> WindowShell::set_always_on_top(bool value) {
    auto done = set_always_on_top_impl(value);
    // Remembered only on success, so a failed call keeps the earlier value.
    if (done) m_always_on_top = value;
    return done;
}

// True means a handler cancelled and the window stays; false means it was destroyed.
bool WindowShell::close() {
    if (run_close_handlers()) return true;
    destroy_impl();
    return false;
}

bool WindowShell::run_close_handlers() {
    WindowEvent event{WindowEventKind::CloseRequested};
    notify(event);
    return event.close_cancelled();
}

void WindowShell::notify(WindowEvent& event) {
    // A handler may add handlers; iterate by index over the ones present now.
    for (size_t i = 0, count = m_event_handlers.size(); i < count; ++i) m_event_handlers[i](event);
}

void WindowShell::receive_page_message(std::string_view text, config::Origin origin, ReplySender reply) {
    auto request = parse_bridge_request(text);
    if (!request) {
        // The id could not be read from a message that failed to parse, so the reply carries null
        // in its place.
        reply(encode_bridge_reply(nullptr, Outcome::Rejected, request.error().message));
        return;
    }
    InvokeResponder responder(
        [id = request->id, reply = std::move(reply)](Outcome outcome, nlohmann::json value) {
            reply(encode_bridge_reply(id, outcome, value));
        });
    // Without a handler the responder is destroyed at the end of this function and rejects, so the
    // page still gets a reply.
    if (m_request_handler) m_request_handler(*this, std::move(*request), origin, std::move(responder));
}

}  // namespace vesk::shell

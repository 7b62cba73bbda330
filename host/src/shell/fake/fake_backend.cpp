/*
 * Stands in for a window system in tests by logging calls and keeping window state in plain
 * fields. The backend hands its log to each window it creates, so calls from all windows land in
 * one sequence and the log must outlive them. Main-loop work waits in a queue until run_pending
 * takes it out, and a reload question waits for answer.
 */
#include "shell/fake/fake_backend.h"

#include <cmath>

namespace vesk::shell::fake {

void FakeMainLoop::dispatch(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

void FakeMainLoop::run_pending() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) return;
            // Work is taken out under the lock but run after it is released, since the work may
            // dispatch more and the mutex is not recursive.
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        work();
    }
}

// The parameter is moved into the base first, so the fields read this->config() rather than the
// emptied parameter.
FakeWindow::FakeWindow(config::WindowConfig config, FakeLog& log)
    : WindowShell(std::move(config)),
      m_log(log),
      m_visible(this->config().visible),
      m_size{std::llround(this->config().size.width), std::llround(this->config().size.height)} {}

Result<void> FakeWindow::record(const std::string& call) const {
    std::string entry = label() + "." + call;
    m_log.calls.push_back(entry);
    // The entry is logged even when it fails, and must match in full: "PIP.set_size 300x200" fails
    // only that size.
    if (m_log.failing.count(entry)) return make_error(ErrorCode::Failed, entry + " failed");
    return {};
}

Result<void> FakeWindow::show_impl() {
    auto done = record("show");
    // State changes only after a call that succeeded, so a forced failure leaves visible() as it
    // was.
    if (done) m_visible = true;
    return done;
}

Result<void> FakeWindow::hide_impl() {
    auto done = record("hide");
    if (done) m_visible = false;
    return done;
}

Result<bool> FakeWindow::is_visible_impl() const {
    if (auto done = record("is_visible"); !done) return done.error();
    return m_visible;
}

Result<void> FakeWindow::maximize_impl() {
    auto done = record("maximize");
    if (done) m_maximized = true;
    return done;
}

Result<void> FakeWindow::unmaximize_impl() {
    auto done = record("unmaximize");
    if (done) m_maximized = false;
    return done;
}

Result<bool> FakeWindow::is_maximized_impl() const { return m_maximized; }

Result<void> FakeWindow::set_size_impl(PhysicalSize size) {
    auto done = record("set_size " + std::to_string(size.width) + "x" + std::to_string(size.height));
    if (done) m_size = size;
    return done;
}

Result<void> FakeWindow::set_position_impl(PhysicalPosition position) {
    auto done = record("set_position " + std::to_string(position.x) + "," + std::to_string(position.y));
    if (done) m_position = position;
    return done;
}

Result<void> FakeWindow::set_always_on_top_impl(bool value) {
    return record(std::string("set_always_on_top ") + (value ? "true" : "false"));
}

Result<std::optional<MonitorInfo>> FakeWindow::current_monitor_impl() const {
    return std::optional<MonitorInfo>(MonitorInfo{"fake-0", {0, 0}, {1920, 1080}, 1.0});
}

Result<std::optional<MonitorInfo>> FakeWindow::primary_monitor_impl() const { return current_monitor_impl(); }

// One 1920x1080 monitor with a 40-pixel panel at the bottom.
Result<std::optional<WorkArea>> FakeWindow::work_area_at_impl(PhysicalPosition) const {
    return std::optional<WorkArea>(WorkArea{{0, 0}, {1920, 1040}});
}

void FakeWindow::destroy_impl() {
    // Logged directly instead of through record, so destroying cannot be made to fail; handlers of
    // the event already see destroyed() as true.
    m_log.calls.push_back(label() + ".destroy");
    m_destroyed = true;
    m_visible = false;
    WindowEvent event{WindowEventKind::Destroyed};
    notify(event);
}

void FakeWindow::send_from_page(std::string_view text, config::Origin origin) {
    receive_page_message(text, origin, [this](std::string reply) { replies.push_back(std::move(reply)); });
}

Result<std::unique_ptr<WindowShell>> FakeBackend::create_window(const config::WindowConfig& config) {
    m_log.calls.push_back("create " + config.label);
    if (config.label == fail_create) return make_error(ErrorCode::Failed, "cannot create " + config.label);
    return std::unique_ptr<WindowShell>(std::make_unique<FakeWindow>(config, m_log));
}

void FakeBackend::ask_reload_or_quit(const ReloadQuestion& question, std::function<void(PageChoice)> answer) {
    m_log.calls.push_back("ask");
    m_question = question;
    m_answer = std::move(answer);
}

void FakeBackend::answer(PageChoice choice) {
    // The question is closed before the handler runs, so a handler that asks again does not have
    // its new question wiped out; with none open, nothing is called.
    auto answer = std::move(m_answer);
    m_answer = nullptr;
    m_question.reset();
    if (answer) answer(choice);
}

void FakeBackend::run(std::function<void()> started) {
    started();
    m_loop.run_pending();
}

}  // namespace vesk::shell::fake

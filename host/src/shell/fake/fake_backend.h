// A window system for unit tests: every window call is written to one shared log ("PIP.hide"),
// any call can be made to fail, and the main loop runs its queue when the test says so.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/shell_backend.h"

namespace vesk::shell::fake {

struct FakeLog {
    std::vector<std::string> calls;
    std::set<std::string> failing;  // "PIP.hide" makes that call fail
};

// Queues from any thread; runs on the test's thread.
class FakeMainLoop : public MainLoop {
public:
    void dispatch(std::function<void()> work) override;
    // Runs queued work, including work it queues, until none is left.
    void run_pending();

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

class FakeWindow : public WindowShell {
public:
    FakeWindow(config::WindowConfig config, FakeLog& log);

    bool visible() const { return m_visible; }
    const std::vector<std::string>& delivered() const { return m_delivered; }
    bool destroyed() const { return m_destroyed; }

    // What the window system would do.
    bool press_close() { return run_close_handlers(); }
    void emit(WindowEvent event) { notify(event); }
    void end_page() { emit(WindowEvent{WindowEventKind::PageEnded}); }
    // Page messages; replies are collected in `replies`.
    void send_from_page(std::string_view text, config::Origin origin = config::Origin::Local);
    std::vector<std::string> replies;

protected:
    Result<void> show_impl() override;
    Result<void> hide_impl() override;
    Result<void> focus_impl() override { return record("focus"); }
    Result<bool> is_visible_impl() const override;
    Result<void> center_impl() override { return record("center"); }
    Result<void> minimize_impl() override { return record("minimize"); }
    Result<void> maximize_impl() override;
    Result<void> unmaximize_impl() override;
    Result<bool> is_maximized_impl() const override;
    Result<bool> is_minimized_impl() const override { return false; }
    Result<bool> is_focused_impl() const override { return false; }
    Result<void> start_dragging_impl() override { return record("start_dragging"); }
    Result<void> set_size_impl(PhysicalSize size) override;
    Result<void> set_position_impl(PhysicalPosition position) override;
    Result<void> set_always_on_top_impl(bool value) override;
    Result<PhysicalSize> outer_size_impl() const override { return m_size; }
    Result<PhysicalSize> inner_size_impl() const override { return m_size; }
    Result<PhysicalPosition> outer_position_impl() const override { return m_position; }
    Result<PhysicalPosition> inner_position_impl() const override { return m_position; }
    Result<double> scale_factor_impl() const override { return 1.0; }
    Result<std::optional<MonitorInfo>> current_monitor_impl() const override;
    Result<std::optional<MonitorInfo>> primary_monitor_impl() const override;
    Result<std::optional<WorkArea>> work_area_at_impl(PhysicalPosition point) const override;
    void destroy_impl() override;
    void deliver_event_impl(const std::string& message_text) override { m_delivered.push_back(message_text); }
    void reload_page_impl() override { (void)record("reload"); }

private:
    // Logs "<label>.<call>" and fails when the test asked for it.
    Result<void> record(const std::string& call) const;

    FakeLog& m_log;
    bool m_visible;
    bool m_maximized = false;
    bool m_destroyed = false;
    PhysicalSize m_size;
    PhysicalPosition m_position;
    std::vector<std::string> m_delivered;
};

class FakeBackend : public ShellBackend {
public:
    MainLoop& main_loop() override { return m_loop; }
    Result<std::unique_ptr<WindowShell>> create_window(const config::WindowConfig& config) override;
    void run(std::function<void()> started) override;
    void quit() override { m_quit = true; }
    // Logs "ask" and keeps the question open until the test answers it.
    void ask_reload_or_quit(const ReloadQuestion& question, std::function<void(PageChoice)> answer) override;

    FakeMainLoop& loop() { return m_loop; }
    FakeLog& log() { return m_log; }
    bool quit_called() const { return m_quit; }
    std::string fail_create;  // label of a window that cannot be created
    // The open question, if any; answering closes it.
    const std::optional<ReloadQuestion>& question() const { return m_question; }
    void answer(PageChoice choice);

private:
    FakeMainLoop m_loop;
    FakeLog m_log;
    bool m_quit = false;
    std::optional<ReloadQuestion> m_question;
    std::function<void(PageChoice)> m_answer;
};

}  // namespace vesk::shell::fake

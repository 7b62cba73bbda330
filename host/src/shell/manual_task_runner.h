// A task runner for tests: queued tasks run only when the test says so, on the test's thread.
#pragma once

#include <deque>
#include <functional>

#include "shell/task_runner.h"

namespace vesk::shell {

class ManualTaskRunner : public TaskRunner {
public:
    void spawn(std::function<void()> task) override { m_queue.push_back(std::move(task)); }

    // Runs queued tasks, including ones they queue, until none is left; answers how many ran.
    size_t run_all();
    size_t pending() const { return m_queue.size(); }

private:
    std::deque<std::function<void()>> m_queue;
};

}  // namespace vesk::shell

/*
 * Drains the queue front to back on the caller's stack, checking it again after each task.
 */
#include "shell/manual_task_runner.h"

namespace vesk::shell {

size_t ManualTaskRunner::run_all() {
    size_t ran = 0;
    while (!m_queue.empty()) {
        // Taken off first, because the task may push to this deque.
        auto task = std::move(m_queue.front());
        m_queue.pop_front();
        task();
        ++ran;
    }
    return ran;
}

}  // namespace vesk::shell

/*
 * Workers sleep on m_wake until there is a task or a stop. m_mutex guards both m_queue and
 * m_stopping.
 */
#include "shell/thread_pool_task_runner.h"

namespace vesk::shell {

ThreadPoolTaskRunner::ThreadPoolTaskRunner(size_t workers) {
    m_workers.reserve(workers);
    for (size_t i = 0; i < workers; ++i) m_workers.emplace_back([this] { work(); });
}

ThreadPoolTaskRunner::~ThreadPoolTaskRunner() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Cleared along with setting the flag, under one lock, so no later spawn can refill the
        // queue.
        m_queue.clear();
    }
    m_wake.notify_all();
    for (auto& worker : m_workers) worker.join();
}

void ThreadPoolTaskRunner::spawn(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        m_queue.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void ThreadPoolTaskRunner::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Run without the lock, so tasks can overlap and may call spawn(). An exception leaving a
        // task would end the process through std::terminate.
        task();
    }
}

}  // namespace vesk::shell

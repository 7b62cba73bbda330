// A fixed pool of worker threads running queued tasks in arrival order. The destructor lets the
// running tasks finish, drops the queued ones and joins the workers.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "shell/task_runner.h"

namespace vesk::shell {

class ThreadPoolTaskRunner : public TaskRunner {
public:
    explicit ThreadPoolTaskRunner(size_t workers);
    ~ThreadPoolTaskRunner() override;
    ThreadPoolTaskRunner(const ThreadPoolTaskRunner&) = delete;
    ThreadPoolTaskRunner& operator=(const ThreadPoolTaskRunner&) = delete;

    void spawn(std::function<void()> task) override;

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

}  // namespace vesk::shell

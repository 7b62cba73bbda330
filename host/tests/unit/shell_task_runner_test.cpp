/*
 * Checks the two task runners: the pool, which runs tasks on its own threads, and the manual one,
 * which holds them until told to run. The pool tests share locals with the tasks, so the order in
 * which those locals and the pool are declared matters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "shell/manual_task_runner.h"
#include "shell/thread_pool_task_runner.h"

namespace vesk::shell {
namespace {

TEST(ShellThreadPool, RunsEveryTaskOffTheCallersThread) {
    std::mutex mutex;
    std::condition_variable done;
    std::set<std::thread::id> threads;
    int count = 0;
    {
        ThreadPoolTaskRunner pool(3);
        for (int i = 0; i < 100; ++i)
            pool.spawn([&] {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
                ++count;
                done.notify_all();
            });
        // Declared after the pool, the lock is released before the pool is destroyed, so workers
        // can still take the mutex and finish.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return count == 100; }));
    }
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_LE(threads.size(), 3u);
}

TEST(ShellThreadPool, ASlowTaskDoesNotHoldUpTheOthers) {
    // Declared before the pool: its destructor waits for the slow task, which still reads them.
    std::atomic<bool> release{false}, quick_ran{false};
    // With a single thread the spinning task would keep the quick one from starting.
    ThreadPoolTaskRunner pool(2);
    pool.spawn([&] {
        while (!release) std::this_thread::yield();
    });
    pool.spawn([&] { quick_ran = true; });
    for (int i = 0; i < 10000 && !quick_ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // This must not return early: skipping the release would leave the pool's destructor waiting
    // on the slow task.
    EXPECT_TRUE(quick_ran);
    release = true;
}

TEST(ShellManualRunner, RunsOnlyWhenToldIncludingNestedTasks) {
    ManualTaskRunner runner;
    std::vector<int> order;
    // The nested task joins the queue behind the one already waiting, giving 1, 2, 3, and the same
    // run_all call runs and counts it.
    runner.spawn([&] {
        order.push_back(1);
        runner.spawn([&] { order.push_back(3); });
    });
    runner.spawn([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(runner.run_all(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(runner.pending(), 0u);
}

}  // namespace
}  // namespace vesk::shell

// Runs work off the main thread. The program uses a small thread pool; tests use a manual
// runner that runs queued tasks when told to.
#pragma once

#include <functional>

namespace vesk::shell {

class TaskRunner {
public:
    virtual ~TaskRunner() = default;
    // Queues `task`; it runs on some worker thread, never on the caller's stack.
    virtual void spawn(std::function<void()> task) = 0;
};

}  // namespace vesk::shell

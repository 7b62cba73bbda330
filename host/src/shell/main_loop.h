// The main thread's work queue. GTK and WebKit are touched only on the main thread; other
// threads hand work to it here.
#pragma once

#include <functional>

namespace vesk::shell {

class MainLoop {
public:
    virtual ~MainLoop() = default;
    // Runs `work` on the main thread later, in call order. Safe from any thread.
    virtual void dispatch(std::function<void()> work) = 0;
};

}  // namespace vesk::shell

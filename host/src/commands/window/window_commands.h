// The bodies of the window commands, on the running application's windows.
// The show/hide bodies fail with ErrorCode::NotFound only when a window they need is missing;
// failures of showing, hiding, focusing and broadcasting are ignored. Main thread only.
#pragma once

#include "util/result.h"

namespace vesk::commands {

class WindowCommands {
public:
    virtual ~WindowCommands() = default;
    virtual Result<void> show_main_window() = 0;
    virtual Result<void> show_splash_window() = 0;
    virtual Result<void> show_pip_window() = 0;
    virtual Result<void> hide_pip_window() = 0;
    virtual bool is_pip_visible() = 0;
};

}  // namespace vesk::commands

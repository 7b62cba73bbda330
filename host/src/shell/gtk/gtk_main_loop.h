// The GLib main loop as the core's MainLoop: work from any thread runs on the main thread.
#pragma once

#include "shell/main_loop.h"

namespace vesk::shell::gtk {

class GtkMainLoop : public MainLoop {
public:
    void dispatch(std::function<void()> work) override;
};

}  // namespace vesk::shell::gtk

// The set-up hook: closing the picture-in-picture window only hides it and tells every page.
#pragma once

#include "shell/event_sink.h"
#include "shell/window_registry.h"

namespace vesk {

// Registers the close rule on the "PIP" window when it exists; does nothing otherwise. Both
// must outlive the windows.
void app_setup(const shell::WindowRegistry& windows, shell::EventSink& events);

}  // namespace vesk

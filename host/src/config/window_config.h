// One entry of the window table: what the shell needs to create a window and its web view.
// Sizes are logical pixels.
#pragma once

#include <optional>
#include <string>

namespace vesk::config {

struct LogicalSize {
    double width = 0;
    double height = 0;
};

struct WindowConfig {
    std::string label;
    std::string url = "index.html";  // the page, an asset key with or without its leading "/"
    std::string title;
    LogicalSize size{800, 600};
    std::optional<LogicalSize> min_size;
    bool center = false;
    bool visible = true;
    bool decorations = true;
    bool resizable = true;
    bool always_on_top = false;
    bool transparent = false;
    bool shadow = true;
};

}  // namespace vesk::config

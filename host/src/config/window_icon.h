// The default window icon: 48 x 48 pixels, RGBA, row by row, uncompressed.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk::config {

struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// A blue disc with a white "V"; everything outside the disc is fully transparent.
WindowIcon default_window_icon();

}  // namespace vesk::config

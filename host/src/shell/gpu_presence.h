// Whether the machine has a GPU that can paint the web views. Without one, every GL context is a
// software rasteriser: painting through it costs far more than WebKit's own CPU painting (the
// first paint waits for the rasteriser to compile a shader for every gradient and shadow).
#pragma once

#include <filesystem>

namespace vesk::shell {

// A GPU is usable for GL through a DRM render node ("renderD<minor>" in `dri_dir`); display-only
// devices ("card<n>" alone) and a missing folder leave software rendering only.
bool has_gpu_render_node(const std::filesystem::path& dri_dir = "/dev/dri");

}  // namespace vesk::shell

// Window geometry as the pages see it: physical pixels.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace vesk::shell {

struct PhysicalSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

struct PhysicalPosition {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct MonitorInfo {
    std::string name;
    PhysicalPosition position;
    PhysicalSize size;
    double scale_factor = 1;
};

inline nlohmann::json to_json(const PhysicalSize& size) {
    return {{"width", size.width}, {"height", size.height}};
}
inline nlohmann::json to_json(const PhysicalPosition& position) {
    return {{"x", position.x}, {"y", position.y}};
}
inline nlohmann::json to_json(const MonitorInfo& monitor) {
    return {{"name", monitor.name},
            {"position", to_json(monitor.position)},
            {"size", to_json(monitor.size)},
            {"scale_factor", monitor.scale_factor}};
}

}  // namespace vesk::shell

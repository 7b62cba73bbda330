// Window geometry as the pages see it: physical pixels.
#pragma once

#include <algorithm>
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

// The part of a monitor that windows may take (without panels and docks).
struct WorkArea {
    PhysicalPosition position;
    PhysicalSize size;
};

// No wider or taller than the work area.
inline PhysicalSize fit_size(PhysicalSize size, const WorkArea& area) {
    return {std::min(size.width, area.size.width), std::min(size.height, area.size.height)};
}

// The nearest position at which a window of `size` lies inside the work area; a window larger
// than the area keeps its top left corner in it.
inline PhysicalPosition fit_position(PhysicalPosition position, PhysicalSize size, const WorkArea& area) {
    const auto fit = [](std::int64_t at, std::int64_t length, std::int64_t start, std::int64_t room) {
        return std::max(start, std::min(at, start + room - length));
    };
    return {fit(position.x, size.width, area.position.x, area.size.width),
            fit(position.y, size.height, area.position.y, area.size.height)};
}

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

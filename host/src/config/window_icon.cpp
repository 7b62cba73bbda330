/*
 * Draws the window icon by computing each pixel: its distance from the centre gives the alpha, its
 * distance from two line segments the colour.
 */
#include "config/window_icon.h"

#include <algorithm>
#include <cmath>

namespace vesk::config {

namespace {

constexpr int kSide = 48;

// Distance from point p to the segment a-b.
double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    // t is the nearest point's place along the segment, held to 0..1 so that it stays between the
    // ends. The ends must differ, or this divides by zero.
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

WindowIcon default_window_icon() {
    WindowIcon icon{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 0)};
    const double centre = (kSide - 1) / 2.0;
    const double radius = kSide / 2.0 - 1;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The edge fades over one pixel: with radius 23, a distance of 22.5 gives 1, 23 gives
            // 0.5 (alpha 128) and 23.5 gives 0.
            double cover = std::clamp(radius + 0.5 - std::hypot(x - centre, y - centre), 0.0, 1.0);
            if (cover == 0) continue;
            double stroke = std::min(distance_to_segment(x, y, 14, 14, 23.5, 34),
                                     distance_to_segment(x, y, 33, 14, 23.5, 34));
            bool white = stroke < 2.6;
            std::uint8_t* pixel = &icon.rgba[(y * kSide + x) * 4];
            pixel[0] = white ? 255 : 29;
            pixel[1] = white ? 255 : 78;
            pixel[2] = white ? 255 : 216;
            pixel[3] = static_cast<std::uint8_t>(std::lround(cover * 255));
        }
    }
    return icon;
}

}  // namespace vesk::config

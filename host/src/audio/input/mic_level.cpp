#include "audio/input/mic_level.h"

#include <charconv>
#include <cmath>

namespace vesk::audio {
namespace {

// Maps each sample on the fly rather than into a temporary buffer: the same float operations in
// the same order, without an allocation on the audio thread.
template <typename Sample, typename ToLevel>
float root_mean_square(std::span<const Sample> samples, ToLevel to_level) {
    float sum = -0.0f;
    for (Sample s : samples) {
        const float x = to_level(s);
        sum += x * x;
    }
    return std::sqrt(sum / static_cast<float>(samples.size()));
}

}  // namespace

float mic_level(std::span<const std::int16_t> samples) {
    return root_mean_square(samples, [](std::int16_t s) { return static_cast<float>(s) / 32767.0f; });
}

float mic_level(std::span<const std::uint16_t> samples) {
    return root_mean_square(samples, [](std::uint16_t s) { return static_cast<float>(s) / 65535.0f - 0.5f; });
}

float mic_level(std::span<const float> samples) {
    return root_mean_square(samples, [](float s) { return s; });
}

float mic_level(const SampleBuffer& buffer) {
    return std::visit([](auto samples) { return mic_level(samples); }, buffer);
}

nlohmann::json mic_level_payload(float level) {
    if (!std::isfinite(level)) return nullptr;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, level).ptr;
    // Parsing the float's own shortest text keeps it: a double's expansion would not.
    return nlohmann::json::parse(text, end, nullptr, false);
}

}  // namespace vesk::audio

// The microphone meter's level rule: the root-mean-square of one buffer of samples, every channel
// measured together, in 32-bit float arithmetic; and the "mic-level" payload built from it.
// Pure functions, safe on any thread.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "audio/input/audio_capture.h"

namespace vesk::audio {

// Samples map to x as: signed 16-bit s / 32767, unsigned 16-bit s / 65535 - 0.5 (so its full
// scale is 0.5), float as it is. An empty buffer gives a non-number.
float mic_level(std::span<const std::int16_t> samples);
float mic_level(std::span<const std::uint16_t> samples);
float mic_level(std::span<const float> samples);
float mic_level(const SampleBuffer& buffer);

// A JSON number that serialises to the level's shortest float text ("0.5", "1", "7.6293945e-06"),
// or null when the level is not finite.
nlohmann::json mic_level_payload(float level);

}  // namespace vesk::audio

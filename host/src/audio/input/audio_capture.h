// The small audio capture layer the microphone meter runs on: the default input device, its
// default configuration, and an input stream built with a data callback. One implementation
// talks to PortAudio (portaudio_capture.cpp); tests use a scripted fake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "util/result.h"

namespace vesk::audio {

enum class SampleFormat { Int16, UInt16, Float32, Other };

struct InputConfig {
    int channels = 0;
    double sample_rate = 0;
    SampleFormat format = SampleFormat::Other;
};

// One captured buffer: the samples of every channel, interleaved, in the stream's format.
using SampleBuffer =
    std::variant<std::span<const std::int16_t>, std::span<const std::uint16_t>, std::span<const float>>;

// Called on the layer's own stream thread, once per captured buffer.
using DataCallback = std::function<void(SampleBuffer)>;

class CaptureStream {
public:
    virtual ~CaptureStream() = default;  // stops and closes the stream

    [[nodiscard]] virtual Result<void> start() = 0;

    // Blocks until the running stream reports an error and returns the layer's description of
    // it; nullopt once the stream can report nothing more (it was closed under the caller).
    virtual std::optional<std::string> next_error() = 0;
};

class InputDevice {
public:
    virtual ~InputDevice() = default;

    [[nodiscard]] virtual Result<InputConfig> default_input_config() = 0;

    // Builds a stopped input stream with the config's channels, rate and format, and the
    // device's default buffer size. `config.format` must be Int16, UInt16 or Float32.
    [[nodiscard]] virtual Result<std::unique_ptr<CaptureStream>> build_stream(const InputConfig& config,
                                                                              DataCallback on_data) = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The default input device of the default host; nullptr when there is none.
    virtual std::unique_ptr<InputDevice> default_input_device() = 0;
};

}  // namespace vesk::audio

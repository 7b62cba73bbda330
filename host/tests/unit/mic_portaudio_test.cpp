// The real PortAudio adapter on this machine. Build and CI machines have no sound card, where the
// meter must end with exactly one line and ALSA must not add its own diagnostics to stderr.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/input/mic_meter.h"
#include "audio/input/portaudio_capture.h"

namespace vesk::audio {
namespace {

class IgnoredEvents final : public shell::EventSink {
public:
    void broadcast(const std::string&, const nlohmann::json&) override {}
};

TEST(MicPortAudio, WithoutInputDeviceTheMeterWritesOnlyItsOwnLine) {
    const auto backend = portaudio_backend();
    testing::internal::CaptureStderr();
    const bool has_device = backend->default_input_device() != nullptr;
    IgnoredEvents events;
    if (!has_device) run_mic_meter(*backend, events, stderr_writer());
    const std::string written = testing::internal::GetCapturedStderr();
    if (has_device) GTEST_SKIP() << "this machine has an input device";
    EXPECT_EQ(written, "No input device available\n");
}

}  // namespace
}  // namespace vesk::audio

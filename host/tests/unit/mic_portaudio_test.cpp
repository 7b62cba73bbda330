// The real PortAudio adapter. Build and CI machines have no sound card: there the meter must end
// with exactly one line, and ALSA and JACK must not add their own diagnostics to stderr. A capture
// device is then made from ALSA's own plugins (a stream reading /dev/zero) in a child process, so
// the real stream path runs too.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "audio/input/mic_command.h"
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

// Keeps the first payloads the meter broadcasts.
class FirstLevels final : public shell::EventSink {
public:
    void broadcast(const std::string& event, const nlohmann::json& payload) override {
        std::lock_guard guard(m_lock);
        if (m_payloads.size() == kWanted) return;
        m_payloads.push_back(event + " " + payload.dump());
        if (m_payloads.size() == kWanted) m_full.notify_all();
    }
    std::vector<std::string> wait() {
        std::unique_lock lock(m_lock);
        // Bounded only so a broken meter cannot hang the suite; a sanitized build on a busy machine
        // takes seconds to open the stream.
        m_full.wait_for(lock, std::chrono::seconds(180), [&] { return m_payloads.size() == kWanted; });
        return m_payloads;
    }
    static constexpr std::size_t kWanted = 20;

private:
    std::mutex m_lock;
    std::condition_variable m_full;
    std::vector<std::string> m_payloads;
};

enum Outcome { kSilenceMetered = 0, kWrongLevels = 1, kNoHome = 2 };

// In the child: ALSA's default device becomes a capture stream of zero bytes, silence in any
// sample format. Exits without unwinding: the detached meter outlives every object here.
[[noreturn]] void meter_zero_device() {
    char home_template[] = "/tmp/vesk-mic-XXXXXX";
    const char* home = mkdtemp(home_template);
    if (!home) std::_Exit(kNoHome);
    const auto asoundrc = std::filesystem::path(home) / ".asoundrc";
    std::ofstream(asoundrc) << "pcm.!default {\n type file\n slave.pcm \"null\"\n file \"/dev/null\"\n"
                               " infile \"/dev/zero\"\n format \"raw\"\n}\n";
    setenv("HOME", home, 1);

    static FirstLevels events;
    start_mic_command(events);
    const auto levels = events.wait();
    std::filesystem::remove_all(home);
    std::_Exit(levels == std::vector<std::string>(FirstLevels::kWanted, "mic-level 0") ? kSilenceMetered
                                                                                       : kWrongLevels);
}

TEST(MicPortAudioDeathTest, MetersARealCaptureStreamWithNothingElseOnStderr) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(meter_zero_device(), testing::ExitedWithCode(kSilenceMetered), "^$");
}

}  // namespace
}  // namespace vesk::audio

// The meter's thread over a scripted audio backend: what reaches the pages and the error stream,
// and that the command never waits for the device.
#include "audio/input/mic_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include "audio/input/mic_command.h"

namespace vesk::audio {
namespace {

using namespace std::chrono_literals;

// Lines or events, recorded from whichever thread writes them.
template <typename T>
class Recorded {
public:
    void add(T item) {
        std::lock_guard guard(m_lock);
        m_items.push_back(std::move(item));
    }
    // Returns a copy made under the lock, so a test can compare or sort it while other threads may
    // still be adding.
    std::vector<T> items() const {
        std::lock_guard guard(m_lock);
        return m_items;
    }

private:
    mutable std::mutex m_lock;
    std::vector<T> m_items;
};

struct Broadcast {
    std::string event;
    std::string payload;  // as serialised
    bool operator==(const Broadcast&) const = default;
};

class RecordingEvents final : public shell::EventSink {
public:
    void broadcast(const std::string& event, const nlohmann::json& payload) override {
        // Serialising here keeps the exact text: as JSON values 1 and 1.0 compare equal, but their
        // texts differ.
        sent.add({event, payload.dump()});
    }
    Recorded<Broadcast> sent;
};

using Samples = std::variant<std::vector<std::int16_t>, std::vector<std::uint16_t>, std::vector<float>>;
struct StreamError {
    std::string description;
};
// What the fake stream does once started, in order: deliver a buffer or report an error.
using Step = std::variant<Samples, StreamError>;

// Decides how the fake device and its stream behave. The defaults describe a working stereo device
// whose stream closes without delivering anything, so a test sets only the fields it is about.
struct Script {
    bool has_device = true;
    Result<InputConfig> config = InputConfig{2, 48000, SampleFormat::Float32};
    std::optional<std::string> build_error;
    std::optional<std::string> start_error;
    std::vector<Step> steps;
};

// What the meter asked of the backend.
struct Calls {
    // Counts lookups that find no device too.
    int device_lookups = 0;
    // Holds the config of each build_stream() call, including those the script makes fail.
    std::vector<InputConfig> built;
    int starts = 0;
};

class FakeStream final : public CaptureStream {
public:
    FakeStream(const Script& script, DataCallback on_data, Calls& calls)
        : m_script(script), m_on_data(std::move(on_data)), m_calls(calls) {}

    Result<void> start() override {
        // Counted before the scripted failure, so a failed start still shows as one attempt.
        ++m_calls.starts;
        if (m_script.start_error) return make_error(ErrorCode::Failed, *m_script.start_error);
        m_started = true;
        return {};
    }

    // Plays the script as the stream thread would, then reports that the stream has closed.
    std::optional<std::string> next_error() override {
        EXPECT_TRUE(m_started);
        // Buffers are handed over on the calling thread, one after another, until a step is an
        // error. m_next survives between calls, so the next call resumes where this one stopped.
        for (; m_next < m_script.steps.size(); ++m_next) {
            const Step& step = m_script.steps[m_next];
            if (const auto* error = std::get_if<StreamError>(&step)) {
                // The return skips the loop's own increment. Without this step the same error
                // would be reported again on each call and the stream would never close.
                ++m_next;
                return error->description;
            }
            std::visit([&](const auto& samples) { m_on_data(SampleBuffer(std::span(samples))); },
                       std::get<Samples>(step));
        }
        return std::nullopt;
    }

private:
    // The script and the counters belong to the FakeBackend and are held by reference through
    // device and stream, so the backend must outlive both.
    const Script& m_script;
    DataCallback m_on_data;
    Calls& m_calls;
    bool m_started = false;
    std::size_t m_next = 0;
};

class FakeDevice final : public InputDevice {
public:
    FakeDevice(const Script& script, Calls& calls) : m_script(script), m_calls(calls) {}

    Result<InputConfig> default_input_config() override { return m_script.config; }

    Result<std::unique_ptr<CaptureStream>> build_stream(const InputConfig& config,
                                                        DataCallback on_data) override {
        // Recorded before the scripted failure, which is why the build_fails case expects one
        // build and no start.
        m_calls.built.push_back(config);
        if (m_script.build_error) return make_error(ErrorCode::Failed, *m_script.build_error);
        return std::unique_ptr<CaptureStream>(
            std::make_unique<FakeStream>(m_script, std::move(on_data), m_calls));
    }

private:
    const Script& m_script;
    Calls& m_calls;
};

class FakeBackend final : public AudioBackend {
public:
    explicit FakeBackend(Script script) : m_script(std::move(script)) {}

    std::unique_ptr<InputDevice> default_input_device() override {
        // m_gate is read without the lock, so close_gate() has to be called before the meter's
        // thread starts.
        if (m_gate) {
            std::unique_lock lock(m_gate_lock);
            // The predicate covers a gate opened before the wait begins. If it stays shut for five
            // seconds the lookup goes on and the flag becomes false, so a command that blocks here
            // gives a failed check instead of a hung test.
            m_gate_opened_in_time = m_gate_cv.wait_for(lock, 5s, [&] { return m_gate_open; });
        }
        ++calls.device_lookups;
        if (!m_script.has_device) return nullptr;
        return std::make_unique<FakeDevice>(m_script, calls);
    }

    // Makes the device lookup wait until open_gate().
    void close_gate() { m_gate = true; }
    void open_gate() {
        // Setting the flag under the lock keeps the waiter from missing the notification between
        // testing the flag and going to sleep.
        std::lock_guard guard(m_gate_lock);
        m_gate_open = true;
        m_gate_cv.notify_all();
    }
    bool gate_opened_in_time() const { return m_gate_opened_in_time; }

    // Not locked: the meter's thread writes it, and tests read it only after that thread has
    // signalled its end or run_mic_meter() has returned.
    Calls calls;

private:
    Script m_script;
    bool m_gate = false;
    std::mutex m_gate_lock;
    std::condition_variable m_gate_cv;
    bool m_gate_open = false;
    // Starts true, so a backend whose gate was never closed does not report a late opening.
    bool m_gate_opened_in_time = true;
};

// Breaks one thing in an otherwise working script, so each case fails at a single step.
Script failing(void (*change)(Script&)) {
    Script script;
    change(script);
    return script;
}

// builds and starts tell how far the meter got before it gave up: 0 and 0 means that it never
// tried to build a stream, 1 and 0 that the build failed, 1 and 1 that the start failed.
struct FailureCase {
    const char* name;
    Script script;
    std::string line;
    int builds;
    int starts;
};

class MicMeterFailure : public testing::TestWithParam<FailureCase> {};

// Through the command itself: it returns before the device is looked at, and the failure then
// shows as one line on the error stream and nothing on the pages.
TEST_P(MicMeterFailure, EndsTheThreadWithOneLineAfterTheCommandReturned) {
    const auto& c = GetParam();
    RecordingEvents events;
    Recorded<std::string> lines;
    std::promise<void> ended;
    auto backend = std::make_shared<FakeBackend>(c.script);
    backend->close_gate();

    {
        // The writer is the last thing the meter's thread drops: its destruction marks the end.
        auto end_mark = std::shared_ptr<void>(nullptr, [&](void*) { ended.set_value(); });
        // The writer holds a copy of end_mark, and the local one goes at the closing brace. The
        // promise is therefore fulfilled only when the last copy of the writer is destroyed.
        start_mic_command(events, backend,
                          [&lines, end_mark](std::string_view line) { lines.add(std::string(line)); });
    }
    // Reached only once the command has returned. A command that did the lookup itself would still
    // be waiting at the gate and would run into its timeout.
    backend->open_gate();
    // Once this is ready the meter has finished with the backend, so the unlocked counters can be
    // read.
    ASSERT_EQ(ended.get_future().wait_for(5s), std::future_status::ready);

    EXPECT_TRUE(backend->gate_opened_in_time()) << "the command waited for the device";
    EXPECT_EQ(lines.items(), std::vector<std::string>{c.line});
    EXPECT_TRUE(events.sent.items().empty());
    EXPECT_EQ(static_cast<int>(backend->calls.built.size()), c.builds);
    EXPECT_EQ(backend->calls.starts, c.starts);
}

// The cases follow the meter's steps in order: find the device, read its config, check the format,
// build, start. An unsupported format is refused before any stream is built, so both counts stay
// 0.
INSTANTIATE_TEST_SUITE_P(
    MicMeterSteps, MicMeterFailure,
    testing::Values(FailureCase{"no_device", failing([](Script& s) { s.has_device = false; }),
                                "No input device available", 0, 0},
                    FailureCase{"config_unreadable", failing([](Script& s) {
                                    s.config = make_error(ErrorCode::Failed, "Device unavailable");
                                }),
                                "Failed to read the default input configuration: Device unavailable", 0, 0},
                    FailureCase{"unsupported_format", failing([](Script& s) {
                                    s.config = InputConfig{1, 44100, SampleFormat::Other};
                                }),
                                "Unsupported sample format", 0, 0},
                    FailureCase{"build_fails",
                                failing([](Script& s) { s.build_error = "Invalid number of channels"; }),
                                "Failed to build the input stream: Invalid number of channels", 1, 0},
                    FailureCase{"start_fails",
                                failing([](Script& s) { s.start_error = "Device unavailable"; }),
                                "Failed to start the input stream: Device unavailable", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MicMeter, BroadcastsOneLevelPerBufferAndCarriesOnAfterStreamErrors) {
    Script script;
    // The rate differs from the Script default of 48000, so the checks on built[0] show that the
    // device's own config is passed on.
    script.config = InputConfig{2, 44100, SampleFormat::Float32};
    // The samples 0.5 and -0.5 give level 0.5, the empty buffer still gives an event, with payload
    // null, and the last buffer gives 1. The errors in between yield lines but must not end the
    // run.
    script.steps = {Samples(std::vector<float>{0.5f, -0.5f}), StreamError{"input overflow"},
                    Samples(std::vector<float>{}), StreamError{"input underflow"},
                    Samples(std::vector<float>{1.0f, 1.0f})};
    FakeBackend backend(script);
    RecordingEvents events;
    Recorded<std::string> lines;

    // Called directly, so the script plays on this thread and the call returns once the stream
    // reports that it has closed.
    run_mic_meter(backend, events, [&](std::string_view line) { lines.add(std::string(line)); });

    EXPECT_EQ(events.sent.items(),
              (std::vector<Broadcast>{{"mic-level", "0.5"}, {"mic-level", "null"}, {"mic-level", "1"}}));
    EXPECT_EQ(lines.items(),
              (std::vector<std::string>{"Stream error: input overflow", "Stream error: input underflow"}));
    ASSERT_EQ(backend.calls.built.size(), 1u);
    EXPECT_EQ(backend.calls.built[0].channels, 2);
    EXPECT_EQ(backend.calls.built[0].sample_rate, 44100);
    EXPECT_EQ(backend.calls.built[0].format, SampleFormat::Float32);
}

TEST(MicMeter, MetersEveryAcceptedFormat) {
    const struct {
        // Has to match the sample type of full_scale, because the config announces one and the
        // stream delivers the other. Unsigned full scale is 0.5, not 1: 65535/65535 - 0.5.
        SampleFormat format;
        Samples full_scale;
        const char* level;
    } cases[] = {
        {SampleFormat::Int16, std::vector<std::int16_t>(64, 32767), "1"},
        {SampleFormat::UInt16, std::vector<std::uint16_t>(64, 65535), "0.5"},
        {SampleFormat::Float32, std::vector<float>(64, 1.0f), "1"},
    };
    for (const auto& c : cases) {
        Script script;
        script.config = InputConfig{1, 16000, c.format};
        script.steps = {c.full_scale};
        FakeBackend backend(script);
        RecordingEvents events;
        Recorded<std::string> lines;
        run_mic_meter(backend, events, [&](std::string_view line) { lines.add(std::string(line)); });
        EXPECT_EQ(events.sent.items(), (std::vector<Broadcast>{{"mic-level", c.level}}));
        EXPECT_TRUE(lines.items().empty());
    }
}

TEST(MicMeter, EachCommandStartsItsOwnMeter) {
    Script script;
    script.steps = {Samples(std::vector<float>{0.5f}), Samples(std::vector<float>{0.25f})};
    const auto first = std::make_shared<FakeBackend>(script);
    const auto second = std::make_shared<FakeBackend>(script);
    RecordingEvents events;
    std::promise<void> first_ended, second_ended;
    for (auto [backend, ended] : {std::pair{first, &first_ended}, std::pair{second, &second_ended}}) {
        // The init-capture copies the pointer to the promise, since the loop's own variable is
        // gone by the time the meter's thread drops its writer.
        auto end_mark = std::shared_ptr<void>(nullptr, [promise = ended](void*) { promise->set_value(); });
        start_mic_command(events, backend, [end_mark](std::string_view) {});
    }
    // Waiting for both meters also keeps events alive for as long as their threads use it.
    ASSERT_EQ(first_ended.get_future().wait_for(5s), std::future_status::ready);
    ASSERT_EQ(second_ended.get_future().wait_for(5s), std::future_status::ready);

    auto sent = events.sent.items();
    // The two meters may interleave in any order, so the events are sorted by payload text to give
    // a fixed sequence.
    std::sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a.payload < b.payload; });
    EXPECT_EQ(sent,
              (std::vector<Broadcast>{
                  {"mic-level", "0.25"}, {"mic-level", "0.25"}, {"mic-level", "0.5"}, {"mic-level", "0.5"}}));
    // One start on each backend shows that the second command neither reused nor replaced the
    // first meter.
    EXPECT_EQ(first->calls.starts, 1);
    EXPECT_EQ(second->calls.starts, 1);
}

}  // namespace
}  // namespace vesk::audio

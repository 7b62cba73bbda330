/*
 * Implements the capture layer on PortAudio: the backend finds the default device, the device
 * picks a configuration and opens a stream, and the stream is started and watched for errors.
 * Library calls from meter threads run under one process-wide mutex, taken once by each public
 * operation because it is not recursive. Samples go straight from PortAudio's thread to the data
 * callback, while overflow and underflow flags cross to the meter thread through StreamContext.
 */
#include "audio/input/portaudio_capture.h"

#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <semaphore>
#include <string>

#include "audio/input/audio_library_diagnostics.h"

namespace vesk::audio {
namespace {

// Upper bound on captured channels: a device with 8 is opened with 2, a mono one with 1.
constexpr int kMaxChannels = 2;

std::mutex& portaudio_lock() {
    static std::mutex lock;
    return lock;
}

// Under portaudio_lock(). A failed initialisation is tried again by the next meter.
bool ensure_initialised() {
    static bool initialised = false;
    if (!initialised) {
        library_diagnostics::silence();
        initialised = Pa_Initialize() == paNoError;
    }
    return initialised;
}

std::string error_text(PaError error) {
    std::string text = Pa_GetErrorText(error);
    // For this code PortAudio's own text is generic; the cause is in the host API's error record,
    // which may be missing or have no text.
    if (error == paUnanticipatedHostError) {
        if (const PaHostErrorInfo* host = Pa_GetLastHostErrorInfo(); host && host->errorText) {
            text += ": ";
            text += host->errorText;
        }
    }
    return text;
}

Error layer_error(PaError error) { return make_error(ErrorCode::Failed, error_text(error)); }

// Every format but Int16 becomes paFloat32, so callers must pass only Int16 or Float32;
// build_stream checks this before it calls.
PaSampleFormat to_portaudio(SampleFormat format) {
    return format == SampleFormat::Int16 ? paInt16 : paFloat32;
}

// What the stream's callback shares with the meter's thread. The callback runs on PortAudio's
// thread; status flags reach the meter thread through an atomic and a semaphore, which never block
// the audio thread.
struct StreamContext {
    // Spelled out: clang does not yet build aggregates from parentheses.
    StreamContext(SampleFormat format_, int channels_, DataCallback on_data_)
        : format(format_), channels(channels_), on_data(std::move(on_data_)) {}

    SampleFormat format;
    int channels;
    DataCallback on_data;
    std::atomic<PaStreamCallbackFlags> pending{0};
    // Released only on a change of `pending` from no flags to some, so it never counts past 1.
    std::binary_semaphore flagged{0};

    void report(PaStreamCallbackFlags status) {
        // fetch_or returns the flags from before. If an overflow and then an underflow arrive
        // before the meter wakes, the first finds 0 and releases, the second finds a flag and only
        // adds its bit; one exchange then collects both. The status must not be zero, as that
        // could release with nothing pending.
        if (pending.fetch_or(status) == 0) flagged.release();
    }
};

SampleBuffer buffer_of(SampleFormat format, const void* input, std::size_t count) {
    if (format == SampleFormat::Int16) return std::span(static_cast<const std::int16_t*>(input), count);
    return std::span(static_cast<const float*>(input), count);
}

int on_portaudio_input(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                       PaStreamCallbackFlags status, void* user) {
    auto& context = *static_cast<StreamContext*>(user);
    if (const auto errors = status & (paInputOverflow | paInputUnderflow)) context.report(errors);
    // PortAudio counts frames, each with one sample per channel: 256 frames of 2 channels are 512
    // samples. A null input gives an empty buffer.
    const std::size_t count = input ? frames * static_cast<std::size_t>(context.channels) : 0;
    // No exception may unwind through PortAudio's C frames; a lost level is ignored like a failed
    // broadcast.
    try {
        context.on_data(buffer_of(context.format, input, count));
    } catch (...) {
    }
    return paContinue;
}

// Owns the open stream and the context its callback points to. The destructor body closes the
// stream before the members are destroyed, so the callback cannot run on a freed context.
class PortAudioStream final : public CaptureStream {
public:
    PortAudioStream(PaStream* stream, std::unique_ptr<StreamContext> context)
        : m_stream(stream), m_context(std::move(context)) {}
    PortAudioStream(const PortAudioStream&) = delete;
    PortAudioStream& operator=(const PortAudioStream&) = delete;

    ~PortAudioStream() override {
        std::lock_guard guard(portaudio_lock());
        Pa_CloseStream(m_stream);
    }

    Result<void> start() override {
        std::lock_guard guard(portaudio_lock());
        if (const PaError error = Pa_StartStream(m_stream); error != paNoError) return layer_error(error);
        return {};
    }

    // PortAudio streams never end on their own, so this waits for ever between errors.
    std::optional<std::string> next_error() override {
        // Messages left from an earlier wake are handed out first. The lock is not taken, since a
        // waiting meter would otherwise block the other meters' PortAudio calls.
        while (m_unreported.empty()) {
            m_context->flagged.acquire();
            // Taking and clearing the flags in one step loses none that arrive meanwhile; those
            // release the semaphore again.
            const PaStreamCallbackFlags flags = m_context->pending.exchange(0);
            if (flags & paInputOverflow)
                m_unreported.emplace_back("input overflow: captured samples were lost");
            if (flags & paInputUnderflow) m_unreported.emplace_back("input underflow");
        }
        std::string error = std::move(m_unreported.front());
        m_unreported.pop_front();
        return error;
    }

private:
    PaStream* m_stream;
    std::unique_ptr<StreamContext> m_context;
    std::deque<std::string> m_unreported;  // meter thread only
};

PaStreamParameters input_parameters(PaDeviceIndex device, const PaDeviceInfo& info, int channels,
                                    PaSampleFormat format) {
    return PaStreamParameters{device, channels, format, info.defaultLowInputLatency, nullptr};
}

class PortAudioDevice final : public InputDevice {
public:
    explicit PortAudioDevice(PaDeviceIndex index) : m_index(index) {}

    Result<InputConfig> default_input_config() override {
        std::lock_guard guard(portaudio_lock());
        const PaDeviceInfo* info = Pa_GetDeviceInfo(m_index);
        if (!info) return make_error(ErrorCode::Failed, "the device's information is unavailable");
        if (info->maxInputChannels < 1)
            return make_error(ErrorCode::Failed, "the device has no input channels");
        InputConfig config{std::min(info->maxInputChannels, kMaxChannels), info->defaultSampleRate,
                           SampleFormat::Other};
        // Float32 is preferred. Only a refused sample format moves on to the next; if both are
        // refused the format stays Other, which run_mic_meter reports as unsupported.
        for (const SampleFormat format : {SampleFormat::Float32, SampleFormat::Int16}) {
            const auto parameters = input_parameters(m_index, *info, config.channels, to_portaudio(format));
            const PaError answer = Pa_IsFormatSupported(&parameters, nullptr, config.sample_rate);
            if (answer == paFormatIsSupported) {
                config.format = format;
                break;
            }
            if (answer != paSampleFormatNotSupported) return layer_error(answer);
        }
        return config;
    }

    Result<std::unique_ptr<CaptureStream>> build_stream(const InputConfig& config,
                                                        DataCallback on_data) override {
        // UInt16 is refused too, since neither to_portaudio nor buffer_of has a case for it.
        if (config.format != SampleFormat::Float32 && config.format != SampleFormat::Int16)
            return make_error(ErrorCode::InvalidInput, "PortAudio cannot capture this sample format");
        std::lock_guard guard(portaudio_lock());
        const PaDeviceInfo* info = Pa_GetDeviceInfo(m_index);
        if (!info) return make_error(ErrorCode::Failed, "the device's information is unavailable");
        auto context = std::make_unique<StreamContext>(config.format, config.channels, std::move(on_data));
        const auto parameters =
            input_parameters(m_index, *info, config.channels, to_portaudio(config.format));
        PaStream* stream = nullptr;
        // PortAudio keeps the raw context pointer; moving the unique_ptr later changes its owner,
        // not its address. The buffer size is left open, so frame counts may differ between
        // callbacks.
        const PaError error =
            Pa_OpenStream(&stream, &parameters, nullptr, config.sample_rate, paFramesPerBufferUnspecified,
                          paNoFlag, &on_portaudio_input, context.get());
        if (error != paNoError) return layer_error(error);
        return std::unique_ptr<CaptureStream>(std::make_unique<PortAudioStream>(stream, std::move(context)));
    }

private:
    PaDeviceIndex m_index;
};

class PortAudioBackend final : public AudioBackend {
public:
    std::unique_ptr<InputDevice> default_input_device() override {
        std::lock_guard guard(portaudio_lock());
        // A failed initialisation looks the same to the caller as having no device.
        if (!ensure_initialised()) return nullptr;
        const PaDeviceIndex index = Pa_GetDefaultInputDevice();
        if (index == paNoDevice) return nullptr;
        return std::make_unique<PortAudioDevice>(index);
    }
};

}  // namespace

// The backend object is stateless and initialisation is shared by the whole process, so several
// backends can exist side by side.
std::shared_ptr<AudioBackend> portaudio_backend() { return std::make_shared<PortAudioBackend>(); }

}  // namespace vesk::audio

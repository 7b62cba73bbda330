/*
 * Launches run_mic_meter on a detached thread; the one-argument form supplies PortAudio and
 * stderr.
 */
#include "audio/input/mic_command.h"

#include <string>
#include <system_error>
#include <thread>

#include "audio/input/mic_meter.h"
#include "audio/input/portaudio_capture.h"

namespace vesk::audio {

void start_mic_command(shell::EventSink& events) {
    start_mic_command(events, portaudio_backend(), stderr_writer());
}

void start_mic_command(shell::EventSink& events, std::shared_ptr<AudioBackend> backend, ErrorWriter errors) {
    try {
        // backend and errors are captured by value because this call's parameters are gone once it
        // returns.
        std::thread([&events, backend, errors] { run_mic_meter(*backend, events, errors); }).detach();
    } catch (const std::system_error& e) {
        errors(std::string("Failed to start the microphone meter: ") + e.what());
    }
}

}  // namespace vesk::audio

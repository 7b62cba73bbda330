// start_mic_command: starts one microphone level meter on the default input device and returns
// at once, before the device is even looked at. The meter runs on its own detached thread until
// the process ends, broadcasting "mic-level" (a number, or null for an empty buffer) for every
// captured buffer; its failures go to the error stream only, never back to the caller.
#pragma once

#include <memory>

#include "audio/input/audio_capture.h"
#include "audio/input/error_writer.h"
#include "shell/event_sink.h"

namespace vesk::audio {

// Meters the system's default input device (PortAudio) and reports to the process's stderr.
// `events` must outlive the process's meters (it is the running application's hub).
void start_mic_command(shell::EventSink& events);

// The same on a given audio backend and error writer; the meter's thread shares ownership of the
// backend. If the thread cannot be created, that is reported through `errors` and nothing starts.
void start_mic_command(shell::EventSink& events, std::shared_ptr<AudioBackend> backend, ErrorWriter errors);

}  // namespace vesk::audio

// run_mic_meter: the body of one meter's capture thread. Opens the backend's default input
// device with its default configuration and broadcasts "mic-level" for every buffer, from the
// stream's own thread. While the stream runs the call blocks, writing "Stream error: ..." for
// each stream error; it returns only when the stream can report nothing more (never, with
// PortAudio) or after writing one line for a failure that ends the meter:
//   "No input device available", "Unsupported sample format", or
//   "Failed to read the default input configuration: " / "Failed to build the input stream: " /
//   "Failed to start the input stream: " followed by the audio layer's error.
#pragma once

#include "audio/input/audio_capture.h"
#include "audio/input/error_writer.h"
#include "shell/event_sink.h"

namespace vesk::audio {

void run_mic_meter(AudioBackend& backend, shell::EventSink& events, const ErrorWriter& errors);

}  // namespace vesk::audio

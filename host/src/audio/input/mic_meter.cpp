/*
 * Runs one meter as a straight sequence: device, default configuration, format check, stream,
 * start, then a blocking loop over stream errors. Levels take a separate path, from the stream's
 * thread through the callback to events, so this thread reports only failures.
 */
#include "audio/input/mic_meter.h"

#include <string>

#include "audio/input/mic_level.h"

namespace vesk::audio {

void run_mic_meter(AudioBackend& backend, shell::EventSink& events, const ErrorWriter& errors) {
    const auto device = backend.default_input_device();
    if (!device) {
        errors("No input device available");
        return;
    }
    const auto config = device->default_input_config();
    if (!config) {
        errors("Failed to read the default input configuration: " + config.error().message);
        return;
    }
    // A configuration can be read successfully and still hold Other, which build_stream does not
    // accept, so it is stopped here.
    if (config->format == SampleFormat::Other) {
        errors("Unsupported sample format");
        return;
    }
    // The stream is closed before this function returns, so the callback may hold `events`.
    auto stream = device->build_stream(*config, [&events](SampleBuffer buffer) {
        events.broadcast("mic-level", mic_level_payload(mic_level(buffer)));
    });
    if (!stream) {
        errors("Failed to build the input stream: " + stream.error().message);
        return;
    }
    if (const auto started = (*stream)->start(); !started) {
        errors("Failed to start the input stream: " + started.error().message);
        return;
    }
    while (const auto error = (*stream)->next_error()) errors("Stream error: " + *error);
}

}  // namespace vesk::audio

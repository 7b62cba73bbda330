// The audio capture layer over PortAudio (its ALSA host on Linux).
// PortAudio's set-up calls are not thread-safe: every call here is serialised by one process-wide
// lock, and the library is initialised on first use and never terminated (meters run until the
// process ends). ALSA's own diagnostics are silenced so the error stream carries only the meter's
// lines. The default device's configuration takes at most 2 channels (ALSA's "default" device
// reports 128), its default rate, and 32-bit float samples when the device supports them, else
// signed 16-bit, else SampleFormat::Other.
#pragma once

#include <memory>

#include "audio/input/audio_capture.h"

namespace vesk::audio {

std::shared_ptr<AudioBackend> portaudio_backend();

}  // namespace vesk::audio

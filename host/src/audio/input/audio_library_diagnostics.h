// Workaround: ALSA and JACK, which PortAudio opens while it looks for devices, print their own
// diagnostics ("ALSA lib ...", "Cannot connect to server socket ...") on the process's streams.
// The meter's lines are to be the only ones on the error stream, so their handlers are replaced
// by ones that drop the text. Remove once the capture layer no longer goes through these
// libraries' default handlers.
#pragma once

namespace vesk::audio::library_diagnostics {

// Call before PortAudio is initialised, under the PortAudio lock.
void silence();

}  // namespace vesk::audio::library_diagnostics

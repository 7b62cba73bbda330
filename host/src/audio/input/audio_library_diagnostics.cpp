#include "audio/input/audio_library_diagnostics.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

namespace vesk::audio::library_diagnostics {
namespace {

void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

void drop_jack_message(const char*) {}

using JackHandlerSetter = void (*)(void (*)(const char*));

// libjack is loaded as a dependency of libportaudio but is not linked into the program itself, so
// its handler setters are looked up in the already loaded libraries.
void set_jack_handler(const char* setter_name) {
    if (void* setter = dlsym(RTLD_DEFAULT, setter_name))
        reinterpret_cast<JackHandlerSetter>(setter)(&drop_jack_message);
}

}  // namespace

void silence() {
    snd_lib_error_set_handler(&drop_alsa_message);
    set_jack_handler("jack_set_error_function");
    set_jack_handler("jack_set_info_function");
}

}  // namespace vesk::audio::library_diagnostics

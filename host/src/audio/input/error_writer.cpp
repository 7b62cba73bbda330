/*
 * Returns a stateless writer that appends the newline to its own copy of the line.
 */
#include "audio/input/error_writer.h"

#include <cstdio>
#include <string>

namespace vesk::audio {

ErrorWriter stderr_writer() {
    return [](std::string_view line) {
        std::string text(line);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), stderr);
    };
}

}  // namespace vesk::audio

// Where the microphone meter writes its lines (the process's stderr in the program).
#pragma once

#include <functional>
#include <string_view>

namespace vesk::audio {

// Writes one line; the writer adds the line end. Called from meter threads.
using ErrorWriter = std::function<void(std::string_view line)>;

// Writes each line to stderr in one call, so lines of concurrent meters never interleave.
ErrorWriter stderr_writer();

}  // namespace vesk::audio

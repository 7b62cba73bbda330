// The program from its configuration to the end of its event loop, over a given UI bundle.
// Returns the process's exit code: 0 when the loop ended normally, 101 for every start-up
// failure, each reported as one line on the error stream.
#pragma once

#include <cstdint>
#include <span>

#include "shell/capture_devices.h"

namespace vesk {

// `capture_devices` is Mock only in the test build of the program.
int run_vesk(std::span<const std::uint8_t> asset_blob,
             shell::CaptureDevices capture_devices = shell::CaptureDevices::Real);

}  // namespace vesk

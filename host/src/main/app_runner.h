// The program from its configuration to the end of its event loop, over a given UI bundle.
// Returns the process's exit code: 0 when the loop ended normally, 101 for every start-up
// failure, each reported as one line on the error stream.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "shell/capture_devices.h"

namespace vesk {

// What only the test build of the program sets otherwise.
struct TestInputs {
    shell::CaptureDevices capture_devices = shell::CaptureDevices::Real;
    std::string api_base;  // empty: the build's server
};

int run_vesk(std::span<const std::uint8_t> asset_blob, const TestInputs& inputs = {});

}  // namespace vesk

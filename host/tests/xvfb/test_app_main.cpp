// The program over test pages instead of the embedded UI: the asset blob is read from the file
// named by VESK_TEST_ASSET_BLOB. Built for the Xvfb suite only; the product has no such input.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "main/app_runner.h"

int main() {
    const char* path = std::getenv("VESK_TEST_ASSET_BLOB");
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "VESK_TEST_ASSET_BLOB names no readable file\n");
        return 101;
    }
    static const std::vector<std::uint8_t> blob((std::istreambuf_iterator<char>(in)),
                                                std::istreambuf_iterator<char>());
    // Cameras for the desktop scan tests, which have none of their own.
    const char* mock = std::getenv("VESK_TEST_MOCK_CAMERA");
    auto devices = mock && std::string_view(mock) == "1" ? vesk::shell::CaptureDevices::Mock
                                                         : vesk::shell::CaptureDevices::Real;
    return vesk::run_vesk(blob, devices);
}

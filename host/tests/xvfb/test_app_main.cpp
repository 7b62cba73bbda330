// The program over test pages instead of the embedded UI: the asset blob is read from the file
// named by VESK_TEST_ASSET_BLOB, the server by VESK_TEST_API_BASE. Built for the Xvfb suite only;
// the product has no such inputs.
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
    vesk::TestInputs inputs;
    // Cameras for the desktop scan tests, which have none of their own.
    const char* mock = std::getenv("VESK_TEST_MOCK_CAMERA");
    if (mock && std::string_view(mock) == "1") inputs.capture_devices = vesk::shell::CaptureDevices::Mock;
    // The relay's tests answer on a server of their own.
    if (const char* api_base = std::getenv("VESK_TEST_API_BASE")) inputs.api_base = api_base;
    return vesk::run_vesk(blob, inputs);
}

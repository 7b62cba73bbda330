// A download's suggested file name from a page, reduced to the name the save dialog offers.
#include "shell/download_name.h"

#include "fuzz_input.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = shell::download_base_name(fuzz::text_of(data, size));
    fuzz::require(!name.empty() && name != "." && name != "..", "a usable name");
    for (const unsigned char c : name) {
        fuzz::require(c != '/' && c != '\\', "no folder separator");
        fuzz::require(c >= 0x20 && c != 0x7f, "no control character");
    }
    return 0;
}

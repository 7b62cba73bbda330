// Stored texts and answer bodies read as each native record: what a reader accepts is written
// back and read again to the same text.
#include <string>

#include "fuzz_input.h"
#include "records/record_io.h"

using namespace vesk;

namespace {

// Text the reader refuses ends the check quietly, so the property covers accepted text only. The
// input may differ from what is written back, for example in spacing, so the first written text is
// compared with the second and never with the input.
template <typename T>
void round_trip(std::string_view text) {
    auto record = records::read_text<T>(text);
    if (!record) return;
    const std::string written = records::write_text(*record);
    auto again = records::read_text<T>(written);
    // Comes before the next line dereferences `again`.
    fuzz::require(again.ok(), "a written record reads back");
    fuzz::require(records::write_text(*again) == written, "a record round trip is stable");
}

// The sign-in answer is only ever read.
void read_only_login_response(std::string_view text) {
    (void)records::read_text<records::LoginResponse>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, and `size - 1` would wrap around to a huge length.
    if (size == 0) return 0;
    const auto text = fuzz::text_of(data + 1, size - 1);
    // The first byte picks the type and the rest is its text: byte 27 gives 27 % 13 = 1, a
    // Company. Remainder 12 falls to `default`. A further case needs a larger divisor, which also
    // changes the type that existing inputs select.
    switch (data[0] % 13) {
        case 0:
            round_trip<records::User>(text);
            break;
        case 1:
            round_trip<records::Company>(text);
            break;
        case 2:
            round_trip<records::CompanyAccess>(text);
            break;
        case 3:
            round_trip<records::SavedCreds>(text);
            break;
        case 4:
            round_trip<records::AuthPayload>(text);
            break;
        case 5:
            read_only_login_response(text);
            break;
        case 6:
            round_trip<records::TabsState>(text);
            break;
        case 7:
            round_trip<records::SerializedTab>(text);
            break;
        case 8:
            round_trip<records::ClosedTabEntry>(text);
            break;
        case 9:
            round_trip<records::TabGroup>(text);
            break;
        case 10:
            round_trip<std::vector<records::User>>(text);
            break;
        case 11:
            round_trip<std::vector<records::Company>>(text);
            break;
        default:
            round_trip<std::vector<records::CompanyAccess>>(text);
            break;
    }
    return 0;
}

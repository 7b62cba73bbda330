// The file name offered in the save dialog of a download: the page's suggestion reduced to a
// base name, so it can never point into another folder.
#pragma once

#include <string>
#include <string_view>

namespace vesk::shell {

// The last segment after "/" or "\", without control characters; "download" when that leaves
// nothing usable ("", "." or "..").
std::string download_base_name(std::string_view suggested);

}  // namespace vesk::shell

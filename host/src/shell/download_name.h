// The file name offered in the save dialog of a download: the page's suggestion reduced to a
// base name, so it can never point into another folder.
#pragma once

#include <string>
#include <string_view>

namespace vesk::shell {

// The last segment after "/" or "\", without control characters; "download" when that leaves
// nothing usable ("", "." or "..").
std::string download_base_name(std::string_view suggested);

// The folder the save dialog opens in: the user's Documents folder when the desktop names one,
// else the home folder; never the program's working folder. Empty when neither is known.
std::string save_dialog_folder(std::string_view documents, std::string_view home);

}  // namespace vesk::shell

/*
 * Cuts a suggested download name at its last separator, filters it byte by byte, and chooses the
 * save dialog's folder.
 */
#include "shell/download_name.h"

namespace vesk::shell {

std::string download_base_name(std::string_view suggested) {
    auto separator = suggested.find_last_of("/\\");
    std::string_view base = separator == std::string_view::npos ? suggested : suggested.substr(separator + 1);
    std::string name;
    // The cast keeps UTF-8 bytes, which a signed char would hold as negative and the test would
    // drop.
    for (char c : base)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name.push_back(c);
    if (name.empty() || name == "." || name == "..") return "download";
    return name;
}

std::string save_dialog_folder(std::string_view documents, std::string_view home) {
    return std::string(documents.empty() ? home : documents);
}

}  // namespace vesk::shell

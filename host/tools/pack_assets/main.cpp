// pack_assets <ui-dist-folder> <output-blob> [quality]: Brotli-packs the built UI into the blob
// that the vesk executable embeds. Writes through a temporary file so a failed run leaves no
// half-written blob behind.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "assets/asset_packer.h"

// Turns the command line into pack options, has pack_directory build the whole blob in memory,
// then writes it beside the target and renames it into place. Bad arguments exit with 2, packing
// or output errors with 1.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: pack_assets <ui-dist-folder> <output-blob> [quality 0-11]\n");
        return 2;
    }
    vesk::assets::PackOptions options;
    if (argc == 4) {
        std::string_view text = argv[3];
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.quality);
        // Parsing stops at the first non-digit, so "9x" yields 9 with end short of the text;
        // comparing end rejects it.
        if (ec != std::errc{} || end != text.data() + text.size()) {
            std::fprintf(stderr, "pack_assets: quality must be a number 0-11\n");
            return 2;
        }
    }
    auto blob = vesk::assets::pack_directory(argv[1], options);
    if (!blob) {
        std::fprintf(stderr, "pack_assets: %s\n", blob.error().message.c_str());
        return 1;
    }
    std::filesystem::path out = argv[2];
    std::filesystem::path temporary = out;
    // Appends to the name itself: "ui.bin" becomes "ui.bin.tmp" in the same folder, so the rename
    // needs no cross-folder move.
    temporary += ".tmp";
    {
        // The enclosing block destroys the stream, closing the file before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(blob->data()), static_cast<std::streamsize>(blob->size()));
        if (!file) {
            std::fprintf(stderr, "pack_assets: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, out, error);
    if (error) {
        std::fprintf(stderr, "pack_assets: cannot write %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}

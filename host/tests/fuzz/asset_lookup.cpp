// A request path on the asset scheme, looked up in a small packed bundle, and a content type
// worked out for those bytes under that name.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "assets/asset_packer.h"
#include "assets/asset_server.h"
#include "fuzz_input.h"

using namespace vesk;

namespace {

std::vector<std::uint8_t> pack_sample_bundle() {
    // The process id keeps runs side by side from sharing, and deleting, one folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("vesk-fuzz-assets-" + std::to_string(getpid()));
    const std::pair<const char*, const char*> files[] = {
        {"index.html", "<!doctype html><title>main</title>"},
        {"splashscreen.html", "<!doctype html><title>login</title>"},
        {"assets/app-1.js", "export const a = 1;"},
        {"assets/app-1.css", "body{margin:0}"},
        {"assets/logo.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
        {"fonts/a b.woff2", "wOF2"},
        {"icon.png", "\x89PNG\r\n\x1a\n"},
    };
    for (const auto& [name, content] : files) {
        // A stream does not create folders, so assets/ and fonts/ must exist before the files in
        // them are opened.
        std::filesystem::create_directories((root / name).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before pack_directory reads it.
        std::ofstream(root / name, std::ios::binary) << content;
    }
    auto blob = assets::pack_directory(root, {});
    // Comes before the check, since require aborts and would leave the folder behind.
    std::filesystem::remove_all(root);
    fuzz::require(blob.ok(), "the sample bundle packs");
    return std::move(*blob);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Packed once per process and shared by all inputs, so the file work is not repeated; blob
    // comes first because the table is built from it.
    static const std::vector<std::uint8_t> blob = pack_sample_bundle();
    static const auto table = assets::AssetTable::from_blob(blob);
    fuzz::require(table.ok(), "the sample bundle reads");

    const auto path = fuzz::text_of(data, size);
    auto served = assets::serve_asset(*table, path);
    fuzz::require(served.ok(), "the main page answers every path");
    fuzz::require(!served->content_type.empty(), "every answer has a content type");
    (void)table->lookup(path);
    (void)assets::percent_decode(path);
    (void)assets::content_type_for(path, {data, size});
    return 0;
}

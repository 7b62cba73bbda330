/*
 * Turns a folder into one asset blob in memory: pack_directory walks it, reads each regular file
 * whole, compresses it on its own and hands the collected records to write_asset_blob. The first
 * file that cannot be read or compressed ends the run with its error, so no partial blob is
 * returned.
 */
#include "assets/asset_packer.h"

#include <brotli/encode.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "assets/asset_blob.h"

namespace vesk::assets {

namespace fs = std::filesystem;

namespace {

Result<std::vector<std::uint8_t>> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return make_error(ErrorCode::Failed, "cannot read " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return make_error(ErrorCode::Failed, "cannot read " + path.string());
    return bytes;
}

Result<std::vector<std::uint8_t>> compress(const std::vector<std::uint8_t>& bytes, int quality) {
    // Sized for the encoder's worst case, since the one-shot call fails instead of growing its
    // output.
    std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16);
    // Capacity going in, bytes written coming out; the resize below relies on the second meaning.
    size_t out_size = out.size();
    if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                               bytes.data(), &out_size, out.data()))
        return make_error(ErrorCode::Failed, "brotli compression failed");
    out.resize(out_size);
    return out;
}

}  // namespace

Result<std::vector<std::uint8_t>> pack_directory(const fs::path& root, PackOptions options) {
    if (options.quality < BROTLI_MIN_QUALITY || options.quality > BROTLI_MAX_QUALITY)
        return make_error(ErrorCode::InvalidInput, "brotli quality must be 0..11");
    std::error_code error;
    if (!fs::is_directory(root, error))
        return make_error(ErrorCode::NotFound, "not a folder: " + root.string());

    std::vector<PackedFile> files;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        auto bytes = read_file(it->path());
        if (!bytes) return bytes.error();
        auto packed = compress(*bytes, options.quality);
        if (!packed) return packed.error();
        // With root ui/dist, the file ui/dist/assets/app.js gets the key /assets/app.js.
        files.push_back(
            {"/" + it->path().lexically_relative(root).generic_string(), std::move(*packed), bytes->size()});
    }
    // A failed increment sets error and ends the loop, so without this check a half-walked folder
    // would be packed as if complete.
    if (error) return make_error(ErrorCode::Failed, "cannot walk " + root.string() + ": " + error.message());
    return write_asset_blob(std::move(files));
}

}  // namespace vesk::assets

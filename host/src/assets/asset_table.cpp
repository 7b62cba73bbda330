#include "assets/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>

namespace vesk::assets {

namespace {
// No file of the bundle comes near this; a larger recorded size means a damaged index.
constexpr std::uint64_t kMaxUnpackedSize = std::uint64_t{1} << 30;
}  // namespace

Result<AssetTable> AssetTable::from_blob(std::span<const std::uint8_t> blob) {
    auto entries = read_asset_blob(blob);
    if (!entries) return entries.error();
    return AssetTable(std::move(*entries));
}

const BlobEntry* AssetTable::find(std::string_view key) const {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const BlobEntry& entry, std::string_view k) { return entry.key < k; });
    return it != m_entries.end() && it->key == key ? &*it : nullptr;
}

std::optional<std::vector<std::uint8_t>> AssetTable::lookup(std::string_view key) const {
    const BlobEntry* entry = find(key);
    if (!entry) return std::nullopt;
    return unpack_brotli(entry->packed, entry->unpacked_size);
}

std::optional<std::vector<std::uint8_t>> unpack_brotli(std::span<const std::uint8_t> packed,
                                                       std::uint64_t unpacked_size) {
    if (unpacked_size > kMaxUnpackedSize) return std::nullopt;
    std::vector<std::uint8_t> out(unpacked_size);
    size_t out_size = out.size();
    // One spare byte would be needed to notice a stream longer than recorded; the one-shot
    // decoder reports that as an error instead because the output buffer is full.
    auto result = BrotliDecoderDecompress(packed.size(), packed.data(), &out_size, out.data());
    if (result != BROTLI_DECODER_RESULT_SUCCESS || out_size != unpacked_size) return std::nullopt;
    return out;
}

}  // namespace vesk::assets

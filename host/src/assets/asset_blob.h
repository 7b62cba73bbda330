// The stored form of the embedded UI bundle: one blob holding a sorted index and the packed
// (Brotli) bytes of every file. Little-endian throughout:
//   "VESKAST1", u32 entry count,
//   per entry in key order: u32 key length, key bytes, u64 offset, u64 packed length,
//                           u64 unpacked length,
//   then the packed bytes; offsets count from the first byte after the index.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace vesk::assets {

struct PackedFile {
    std::string key;  // "/" + path relative to the bundle root, forward slashes
    std::vector<std::uint8_t> packed;
    std::uint64_t unpacked_size = 0;
};

// A view into a blob; valid while the blob's bytes are.
struct BlobEntry {
    std::string_view key;
    std::span<const std::uint8_t> packed;
    std::uint64_t unpacked_size = 0;
};

// Writes `files` in key order (they are sorted here), so equal inputs give equal blobs.
std::vector<std::uint8_t> write_asset_blob(std::vector<PackedFile> files);

// Reads and checks the index: bounds, strictly increasing keys. Fails with InvalidInput.
Result<std::vector<BlobEntry>> read_asset_blob(std::span<const std::uint8_t> blob);

}  // namespace vesk::assets

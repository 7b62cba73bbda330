// Build-time packing of the built UI folder into the asset blob.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "util/result.h"

namespace vesk::assets {

// Brotli quality 0..11 (11 is the smallest output and the slowest).
struct PackOptions {
    int quality = 4;
};

// Packs every regular file under `root`, one Brotli stream per file, keyed "/" + its relative
// path with forward slashes. Deterministic: the same folder gives the same bytes.
Result<std::vector<std::uint8_t>> pack_directory(const std::filesystem::path& root, PackOptions options);

}  // namespace vesk::assets

// The UI bundle embedded in the vesk executable (see embedded_blob.S.in). Only the executable
// links these symbols.
#pragma once

#include <cstdint>
#include <span>

extern "C" const std::uint8_t vesk_asset_blob_start[];
extern "C" const std::uint8_t vesk_asset_blob_end[];

namespace vesk::assets {

inline std::span<const std::uint8_t> embedded_asset_blob() {
    return {vesk_asset_blob_start, static_cast<size_t>(vesk_asset_blob_end - vesk_asset_blob_start)};
}

}  // namespace vesk::assets

// The embedded UI bundle: exact-key lookup of Brotli-packed files. Read-only after creation, so
// any thread may look up at any time; every lookup unpacks into a fresh buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assets/asset_blob.h"
#include "util/result.h"

namespace vesk::assets {

class AssetTable {
public:
    // `blob` must outlive the table (the embedded bytes live as long as the process).
    static Result<AssetTable> from_blob(std::span<const std::uint8_t> blob);

    // The unpacked bytes of the entry whose key equals `key` byte for byte; nothing when the key
    // is missing or its stream does not unpack to the recorded size.
    std::optional<std::vector<std::uint8_t>> lookup(std::string_view key) const;

    const std::vector<BlobEntry>& entries() const { return m_entries; }

private:
    explicit AssetTable(std::vector<BlobEntry> entries) : m_entries(std::move(entries)) {}
    const BlobEntry* find(std::string_view key) const;

    std::vector<BlobEntry> m_entries;  // sorted by key
};

// Unpacks one Brotli stream that must yield exactly `unpacked_size` bytes.
std::optional<std::vector<std::uint8_t>> unpack_brotli(std::span<const std::uint8_t> packed,
                                                       std::uint64_t unpacked_size);

}  // namespace vesk::assets

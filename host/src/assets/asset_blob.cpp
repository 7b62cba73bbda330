/*
 * Packs files into one byte blob and parses it back. The layout is a magic string, a 4-byte count,
 * an index entry per file, then the packed bytes back to back. Writer and reader must agree on
 * field order and widths, so a change to one needs the same change in the other. Parsing checks
 * structure only: it neither decompresses the data nor verifies the unpacked sizes.
 */
#include "assets/asset_blob.h"

#include <algorithm>
#include <cstring>

namespace vesk::assets {

namespace {

constexpr std::string_view kMagic = "VESKAST1";

// Emits the lowest byte first whatever the host's byte order: 0x0102 in 2 bytes becomes 02 01.
void put_le(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads little-endian integers from a byte span, failing once past its end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // A failed read leaves both the value and the position untouched.
    bool read(std::uint64_t& value, int bytes) {
        if (remaining() < static_cast<size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i) value |= std::uint64_t{m_bytes[m_pos + i]} << (8 * i);
        m_pos += bytes;
        return true;
    }
    bool take(size_t length, std::span<const std::uint8_t>& out) {
        if (remaining() < length) return false;
        out = m_bytes.subspan(m_pos, length);
        m_pos += length;
        return true;
    }
    size_t position() const { return m_pos; }
    // Cannot wrap below zero, because the position advances only after a length check.
    size_t remaining() const { return m_bytes.size() - m_pos; }

private:
    std::span<const std::uint8_t> m_bytes;
    size_t m_pos = 0;
};

Error malformed(const char* what) {
    return make_error(ErrorCode::InvalidInput, std::string("asset blob: ") + what);
}

}  // namespace

std::vector<std::uint8_t> write_asset_blob(std::vector<PackedFile> files) {
    // The reader demands strictly ascending keys, so callers must pass distinct ones.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    put_le(out, files.size(), 4);
    // Offsets count from the end of the index, so packed sizes of 10 and 5 give offsets 0 and 10.
    std::uint64_t offset = 0;
    for (const auto& file : files) {
        put_le(out, file.key.size(), 4);
        out.insert(out.end(), file.key.begin(), file.key.end());
        put_le(out, offset, 8);
        put_le(out, file.packed.size(), 8);
        put_le(out, file.unpacked_size, 8);
        offset += file.packed.size();
    }
    for (const auto& file : files) out.insert(out.end(), file.packed.begin(), file.packed.end());
    return out;
}

Result<std::vector<BlobEntry>> read_asset_blob(std::span<const std::uint8_t> blob) {
    Reader reader(blob);
    std::span<const std::uint8_t> magic;
    if (!reader.take(kMagic.size(), magic) || std::memcmp(magic.data(), kMagic.data(), kMagic.size()) != 0)
        return malformed("bad magic");
    std::uint64_t count = 0;
    if (!reader.read(count, 4)) return malformed("truncated header");

    struct Raw {
        std::string_view key;
        std::uint64_t offset, packed, unpacked;
    };
    std::vector<Raw> raw;
    // An entry takes at least 28 bytes (4 + 8 + 8 + 8 with an empty key), which keeps a false
    // count from reserving more than the blob could hold.
    raw.reserve(std::min<std::uint64_t>(count, reader.remaining() / 28));
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t key_length = 0;
        std::span<const std::uint8_t> key;
        Raw entry{};
        if (!reader.read(key_length, 4) || !reader.take(key_length, key) || !reader.read(entry.offset, 8) ||
            !reader.read(entry.packed, 8) || !reader.read(entry.unpacked, 8))
            return malformed("truncated index");
        entry.key = {reinterpret_cast<const char*>(key.data()), key.size()};
        if (!raw.empty() && !(raw.back().key < entry.key)) return malformed("keys not sorted or repeated");
        raw.push_back(entry);
    }

    auto data = blob.subspan(reader.position());
    std::vector<BlobEntry> entries;
    entries.reserve(raw.size());
    for (const auto& entry : raw) {
        // Subtracting avoids the overflow that offset + packed could hit: with 100 data bytes,
        // offset 90 and size 20 fail as 20 > 10.
        if (entry.offset > data.size() || entry.packed > data.size() - entry.offset)
            return malformed("entry outside the blob");
        entries.push_back({entry.key, data.subspan(entry.offset, entry.packed), entry.unpacked});
    }
    return entries;
}

}  // namespace vesk::assets

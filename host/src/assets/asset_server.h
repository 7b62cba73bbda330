// Answers the asset scheme's requests from the asset table: path decoding, the fallbacks that
// send router paths to the main page, and content types.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_table.h"
#include "util/result.h"

namespace vesk::assets {

struct ServedAsset {
    std::string key;  // the entry that answered
    std::vector<std::uint8_t> bytes;
    std::string content_type;
};

// `request_path` is the URL's path as requested (still percent-encoded). Fails with NotFound,
// naming the path, only when not even "/index.html" can be served.
Result<ServedAsset> serve_asset(const AssetTable& table, std::string_view request_path);

// Percent-decodes; malformed escapes stay as written, bytes that are not UTF-8 become U+FFFD.
std::string percent_decode(std::string_view text);

// By extension for the text kinds, otherwise from the bytes.
std::string content_type_for(std::string_view key, std::span<const std::uint8_t> bytes);

}  // namespace vesk::assets

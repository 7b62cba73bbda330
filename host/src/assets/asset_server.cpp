/*
 * Resolves a request path to bytes and a content type. serve_asset decodes the path, repairs its
 * UTF-8 and tries a fixed list of keys against the table, ending with the main page; the first key
 * whose entry unpacks wins. The type comes from that key's extension, or from the leading bytes
 * when the extension is unknown.
 */
#include "assets/asset_server.h"

#include <array>
#include <cstring>
#include <optional>

namespace vesk::assets {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
size_t utf8_sequence_length(std::string_view s) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // Leads 0x80 to 0xC1 get length 0: they are continuation bytes or could only start overlong
    // two-byte forms. For E2 82 AC the lead gives 3, and both following bytes must match 10xxxxxx.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
    if (lead == 0xED && byte(1) > 0x9F) return 0;  // surrogate
    if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;  // above U+10FFFF
    return length;
}

// Replaces one bad byte, then tries again from the next: a cut-off E2 82 becomes two U+FFFD, and
// valid text after it survives. Each pass removes at least one byte, so the loop ends.
std::string replace_invalid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        size_t length = utf8_sequence_length(bytes);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            length = 1;
        } else {
            out.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    return out;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool starts_with_bytes(std::span<const std::uint8_t> bytes, std::string_view prefix, size_t at = 0) {
    return bytes.size() >= at + prefix.size() &&
           std::memcmp(bytes.data() + at, prefix.data(), prefix.size()) == 0;
}

std::optional<std::string> type_from_extension(std::string_view key) {
    struct Kind {
        const char* extension;
        const char* type;
    };
    // The leading dot keeps .js from matching .mjs, so the order does not matter. Matching is
    // case-sensitive.
    static constexpr std::array<Kind, 7> kinds{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".mjs", "text/javascript"},
        {".css", "text/css"},
        {".svg", "image/svg+xml"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
    }};
    for (const auto& kind : kinds)
        if (ends_with(key, kind.extension)) return kind.type;
    return std::nullopt;
}

std::string type_from_content(std::span<const std::uint8_t> bytes) {
    if (starts_with_bytes(bytes, "wOFF") || starts_with_bytes(bytes, "wOF2")) return "application/font-woff";
    if (starts_with_bytes(bytes, "\x89PNG\r\n\x1a\n")) return "image/png";
    if (starts_with_bytes(bytes, "\xFF\xD8\xFF")) return "image/jpeg";
    if (starts_with_bytes(bytes, "GIF8")) return "image/gif";
    if (starts_with_bytes(bytes, "RIFF") && starts_with_bytes(bytes, "WEBP", 8)) return "image/webp";
    return "application/octet-stream";
}

}  // namespace

std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        int high = -1, low = -1;
        // Both digits must exist: in a text ending with %4 the percent sign is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            high = hex_value(text[i + 1]);
            low = hex_value(text[i + 2]);
        }
        if (high >= 0 && low >= 0) {
            bytes.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    // Repair waits until all escapes are decoded, because one character may span several: %C3%A9
    // is valid only as a pair.
    return replace_invalid_utf8(bytes);
}

std::string content_type_for(std::string_view key, std::span<const std::uint8_t> bytes) {
    if (auto type = type_from_extension(key)) return *type;
    return type_from_content(bytes);
}

Result<ServedAsset> serve_asset(const AssetTable& table, std::string_view request_path) {
    std::string path = percent_decode(request_path);
    if (path.empty()) {
        path = "index.html";
    } else if (path.front() == '/') {
        path.erase(0, 1);
    }
    // A request for /settings tries /settings, /settings.html, /settings/index.html, then
    // /index.html. An empty path became index.html above, so its first key already names the main
    // page.
    const std::string candidates[] = {"/" + path, "/" + path + ".html", "/" + path + "/index.html",
                                      "/index.html"};
    for (const auto& key : candidates) {
        // An entry that does not unpack counts as missing here, so the next candidate is tried.
        if (auto bytes = table.lookup(key)) {
            auto type = content_type_for(key, *bytes);
            return ServedAsset{key, std::move(*bytes), std::move(type)};
        }
    }
    return make_error(ErrorCode::NotFound, "asset not found: " + path);
}

}  // namespace vesk::assets

/*
 * Reduces a server's error body to one short line fit for display, or to nothing. The steps depend
 * on their order: folding comes first so that blank text is seen as empty, and clipping comes last
 * so that the limit counts the folded characters.
 */
#include "auth/server_message.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace vesk::auth {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character, so counting the other bytes counts
// characters.
bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A "<" that opens a tag, a comment or a closing tag.
bool holds_markup(std::string_view text) {
    // "a < b" passes because a space follows the sign, while "<b>" and "</p" are refused.
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (at + 1 >= text.size()) break;
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (std::isalpha(next) || next == '/' || next == '!' || next == '?') return true;
    }
    return false;
}

std::string folded(std::string_view text) {
    std::string line;
    bool gap = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            // A gap is noted only once text has been written and is emitted only before the next
            // character, so " a\n\t b " becomes "a b" with no blanks at either end.
            gap = !line.empty();
            continue;
        }
        if (gap) line += ' ';
        gap = false;
        line += c;
    }
    return line;
}

std::string clipped(std::string text) {
    std::size_t chars = 0;
    std::size_t cut = text.size();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (is_continuation(static_cast<unsigned char>(text[at]))) continue;
        // Remembers where character 300 starts. If a character 301 turns up, the text keeps 299
        // characters and the "…" makes 300; a text of exactly 300 is returned whole. The cut falls
        // on a leading byte, so it splits no character.
        if (chars == kMaxServerMessageChars - 1) cut = at;
        if (++chars > kMaxServerMessageChars) return text.substr(0, cut) + "…";
    }
    return text;
}

}  // namespace

std::optional<std::string> server_error_text(std::string_view body) {
    // With exceptions turned off, malformed JSON gives a discarded value, which the object test
    // below rejects.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto error = json.find("error");
    if (error == json.end() || !error->is_string()) return std::nullopt;
    std::string text = folded(error->get<std::string>());
    if (text.empty() || holds_markup(text)) return std::nullopt;
    return clipped(std::move(text));
}

}  // namespace vesk::auth

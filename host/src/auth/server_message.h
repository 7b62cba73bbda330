// What of a server's error answer may be shown to the user.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::auth {

// The longest server text passed on, in characters.
inline constexpr std::size_t kMaxServerMessageChars = 300;

// The string member "error" of a JSON object body, as one line of plain text: whitespace and
// control characters folded into single spaces, cut to kMaxServerMessageChars with "…".
// nullopt when the body is no such object, the text is blank, or it holds markup.
std::optional<std::string> server_error_text(std::string_view body);

}  // namespace vesk::auth

// Base64 (RFC 4648, with padding) for bytes kept in text columns: the server's text type takes
// no NUL character, so a kept file's bytes are stored as text alike on both engines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallyforge::base64 {

std::string encode(std::string_view bytes);
// The bytes, or nothing for text that is not padded base64.
std::optional<std::string> decode(std::string_view text);

}  // namespace tallyforge::base64

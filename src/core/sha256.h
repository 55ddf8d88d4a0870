// SHA-256 of a text, from the system's libcrypto, loaded on the first call: the commands that
// hash nothing start without it.
#pragma once

#include <string>
#include <string_view>

namespace tallyforge::sha256 {

// The digest of `data` as 64 lower-case hexadecimal digits. Throws UserError when the
// library cannot be loaded.
std::string hex(std::string_view data);

}  // namespace tallyforge::sha256

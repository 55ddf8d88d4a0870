// How the window looks beyond the settings row's theme: the contrast ("standard" or "high").
// It lives in a table of its own in the book (look_settings, one row, id 1) on both engines,
// made by the first save, so that the book's four tables stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace tallyforge::database {

inline constexpr std::string_view CONTRAST_STANDARD = "standard";
inline constexpr std::string_view CONTRAST_HIGH = "high";

// The stored contrast; "standard" when none was saved.
std::string load_contrast();
// Stores "high" as it is and any other value as "standard".
void save_contrast(std::string_view contrast);

}  // namespace tallyforge::database

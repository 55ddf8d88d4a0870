// The language of the window, a choice of each user on this computer rather than of the
// books (several desks share one book and each reads its own language): "system" (the
// desktop's language), "en", "de" or "fr", kept in the one-line file "language.conf" in the
// data folder. The window reads it at start; the companion's `settings` shows and sets it.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace tallyforge::database {

inline constexpr std::string_view LANGUAGE_SYSTEM = "system";
inline constexpr std::array<std::string_view, 4> WINDOW_LANGUAGES = {LANGUAGE_SYSTEM, "en", "de",
                                                                     "fr"};

// data folder / "language.conf"
std::filesystem::path window_language_path();

bool is_window_language(std::string_view language);

// The stored choice; "system" when none was saved or the file holds anything else.
std::string load_window_language();

// Stores one of WINDOW_LANGUAGES ("system" removes the file); anything else is refused with
// UserError, as is a file that cannot be written.
void save_window_language(std::string_view language);

}  // namespace tallyforge::database

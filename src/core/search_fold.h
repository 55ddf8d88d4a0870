// The form in which the history's search compares texts: Unicode-normalised (NFKC) and
// case-folded, so that "CAFÉ", a decomposed "Café" and "café" are one text, in every script.
#pragma once

#include <string>
#include <string_view>

namespace tallyforge::database {

// The NFKC case fold of UTF-8 text; a byte that is not UTF-8 becomes U+FFFD.
std::string search_fold(std::string_view text);

// The search pattern of the history list: blanks trimmed, folded, wrapped in "%". A "%" or
// "_" the user types keeps its pattern meaning.
std::string folded_search_pattern(std::string_view search);

}  // namespace tallyforge::database

// The numbering scheme of issued invoices: a pattern such as RE-{YYYY}-{SEQ:5}, its check, and
// the number it gives, taken from a counter per text around the sequence inside the issuing
// transaction, so that two desks never get the same number and a counter never skips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "book_sql.h"

namespace tallyforge::numbering {

// The scheme of today's proposals. Under it an issue keeps the number the draft carries,
// which the proposal (or the user) gave it.
inline constexpr const char* DEFAULT_PATTERN = "INV-{YYYY}{MM}{DD}-{SEQ:4}";

// The sentence that says what is wrong with `pattern`, or nothing for a usable one: exactly
// one {SEQ:n} (n from 1 to 9), only {YYYY} {YY} {MM} {DD} {YYYYMMDD} besides, no other braces, no
// control characters, at most 60 characters.
std::optional<std::string> pattern_fault(std::string_view pattern);

// `pattern` for the day `date` (YYYY-MM-DD, a valid date): the counter's scope (the text
// around the sequence, with the sequence's token kept) and the text before and after it.
struct DayPattern {
    std::string scope;
    std::string before;
    std::string after;
    int width = 0;
};
DayPattern for_day(std::string_view pattern, std::string_view date);

// True when `date` is a valid date written YYYY-MM-DD.
bool is_iso_date(std::string_view date);

}  // namespace tallyforge::numbering

namespace tallyforge::database {

// The pattern in the settings, DEFAULT_PATTERN when none was saved.
std::string load_number_pattern();
// Saves a checked pattern (empty: back to the default) and records the change in the trail.
// Throws UserError with pattern_fault's sentence for a pattern that cannot make numbers.
void save_number_pattern(const std::string& pattern);

// Inside the issuing transaction: the pattern in the settings.
std::string number_pattern(BookSql& sql);
// Inside the issuing transaction: the next number of `pattern` for the day `date`, its
// counter counted up. Throws UserError when the counter has run past the sequence's width.
std::string take_number(BookSql& sql, const std::string& pattern, const std::string& date);

}  // namespace tallyforge::database

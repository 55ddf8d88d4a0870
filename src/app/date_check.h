// The workspace's date check: complete ISO 8601 dates naming a real day.
#pragma once

#include <string_view>

namespace tallyforge::app {

// Accepts YYYY-MM-DD, YYYYMMDD, YYYY-Www-D, YYYYWwwD, YYYY-Www and YYYYWww (ASCII digits,
// years 0001 to 9999, week 53 only in a year that has it, day 1 to 7).
bool is_iso_date(std::string_view text);

}  // namespace tallyforge::app

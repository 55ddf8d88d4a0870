/*
 * Puts a typed books location into one spelling. Surrounding whitespace is trimmed, and the scheme
 * of a PostgreSQL URI is lower-cased while the rest is left as typed. The scheme test ignores
 * letter case and accepts both scheme spellings.
 */
#include "location_spelling.h"

#include <cctype>

namespace tallyforge::database {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool has_server_scheme(std::string_view location) {
    // Each location byte is lowered and compared with the already lower-case scheme, over the
    // scheme's length only.
    for (const std::string_view scheme : {"postgresql://", "postgres://"}) {
        if (location.size() < scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i)
            same = lower(location[i]) == scheme[i];
        if (same) return true;
    }
    return false;
}

std::string libpq_spelling(std::string_view location) {
    while (!location.empty() && blank(location.front())) location.remove_prefix(1);
    while (!location.empty() && blank(location.back())) location.remove_suffix(1);
    std::string text(location);
    if (has_server_scheme(text))
        for (std::size_t i = 0, end = text.find("://"); i < end; ++i) text[i] = lower(text[i]);
    return text;
}

}  // namespace tallyforge::database

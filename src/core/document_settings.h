// Settings of the documents a book writes, beyond the eleven of the settings row: the paper
// the PDF pages are laid out on. They live in a table of their own (document_settings) beside
// the e-invoicing settings, on both engines, made from the same kind of field keys.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "einvoice_data.h"

namespace tallyforge {

struct DocumentSettings {
    std::string paper_size;  // "letter" (also when empty, as in a book that never chose) or "a4"

    bool operator==(const DocumentSettings&) const = default;
};

inline constexpr std::array<FieldKey<DocumentSettings>, 1> DOCUMENT_SETTING_KEYS = {{
    {"paper_size", &DocumentSettings::paper_size},
}};

enum class PaperSize { letter, a4 };

inline constexpr std::string_view PAPER_SIZE_LETTER = "letter";
inline constexpr std::string_view PAPER_SIZE_A4 = "a4";

// The stored value of a paper size as typed ("A4", " letter "), or nothing for any other text.
inline std::optional<std::string> paper_size_value(std::string_view typed) {
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t'))
        typed.remove_prefix(1);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
    std::string lower(typed);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == PAPER_SIZE_LETTER || lower == PAPER_SIZE_A4) return lower;
    return std::nullopt;
}

inline PaperSize paper_size_of(const DocumentSettings& settings) {
    return settings.paper_size == PAPER_SIZE_A4 ? PaperSize::a4 : PaperSize::letter;
}

}  // namespace tallyforge

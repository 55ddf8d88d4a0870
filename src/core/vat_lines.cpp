// The VAT data's own small rules: which categories and unit codes exist, how a unit prints.
#include "vat_lines.h"

#include <algorithm>

namespace tallyforge {

// False only when there are no entries and every line equals a default LineVat, so a `lines`
// vector holding nothing but empty entries still counts as nothing new.
bool InvoiceVat::uses_new_data() const {
    return !allowances_charges.empty() ||
           std::any_of(lines.begin(), lines.end(), [](const LineVat& l) { return !l.empty(); });
}

const LineVat& InvoiceVat::line(std::size_t position) const {
    // One shared default LineVat, so a position past the end can still be returned by reference.
    static const LineVat none;
    return position < lines.size() ? lines[position] : none;
}

bool is_vat_category(std::string_view code) {
    return std::find(VAT_CATEGORIES.begin(), VAT_CATEGORIES.end(), code) != VAT_CATEGORIES.end();
}

bool is_exempt_category(std::string_view code) {
    // Only the seven listed codes can qualify, so an unknown code such as "X" is neither a
    // category nor exempt.
    return is_vat_category(code) && code != "S" && code != "Z";
}

std::string unit_label(std::string_view unit_code) {
    if (unit_code.empty() || unit_code == "C62") return {};
    for (const CodeName& unit : COMMON_UNITS)
        if (unit.code == unit_code) return std::string(unit.name);
    return std::string(unit_code);
}

bool is_unit_code(std::string_view code) {
    // A length of 1 to 3 with only A-Z or 0-9, so "" and lower-case "c62" are refused.
    return !code.empty() && code.size() <= 3 && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

}  // namespace tallyforge

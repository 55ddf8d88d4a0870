// The VAT data an invoice may carry beyond its one tax rate: each line's rate, VAT category,
// exemption reason and unit, and the allowances and charges before tax at document level.
// An invoice without any of it is reckoned, shown and written as it always was.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/window_word.h"

namespace tallyforge {

// What one line item carries beyond its five keys; every field may be left unset.
struct LineVat {
    std::optional<double> tax_rate;  // unset: the invoice's tax rate
    std::string vat_category;        // empty: S for a rate above 0, else the invoice's category
    std::string exemption_reason;    // for E, AE, K, G and O
    std::string unit_code;           // UN/ECE Recommendation 20; empty or C62 prints no unit

    bool operator==(const LineVat&) const = default;
    bool empty() const { return *this == LineVat{}; }
};

// An allowance (lowers the amount tax is reckoned on) or a charge (raises it), before tax.
struct AllowanceCharge {
    bool charge = false;
    std::optional<double> amount;   // a fixed amount; wins over the percent when both are set
    std::optional<double> percent;  // of `base`, or of the line nets of the group(s) it is on
    std::optional<double> base;     // the amount the percent is of; unset: the group's lines
    std::string reason;
    std::string reason_code;  // UNTDID 5189 for allowances, UNTDID 7161 for charges
    // The VAT group the entry belongs to. Both unset: the whole invoice, split across the
    // groups in proportion to their line nets. A category without a rate takes the invoice's
    // rate for S and 0 for the others; a rate without a category is S above 0.
    std::string vat_category;
    std::optional<double> tax_rate;

    bool operator==(const AllowanceCharge&) const = default;
    bool on_whole_invoice() const { return vat_category.empty() && !tax_rate; }
};

// All of an invoice's VAT data. `lines` runs parallel to the invoice's items by position and
// may be shorter than them (the missing lines take the defaults).
struct InvoiceVat {
    std::vector<LineVat> lines;
    std::vector<AllowanceCharge> allowances_charges;
    // The workspace's "Rates per line" switch as the user left it.
    bool rates_per_line = false;

    bool operator==(const InvoiceVat&) const = default;
    // True when any line has a datum of its own or there is an allowance or charge: only
    // then do documents and files show anything new.
    bool uses_new_data() const;
    // The line's data, or an empty one past the end of `lines`.
    const LineVat& line(std::size_t position) const;
};

// The VAT categories an invoice may use, in the order in which they are offered.
inline constexpr std::array<std::string_view, 7> VAT_CATEGORIES = {"S", "Z", "E", "AE",
                                                                   "K", "G", "O"};
bool is_vat_category(std::string_view code);
// E, AE, K, G and O: a rate of 0 and, in an e-invoice, an exemption reason.
bool is_exempt_category(std::string_view code);

struct CodeName {
    std::string_view code;
    std::string_view name;
};

// The units offered first (UN/ECE Recommendation 20).
inline constexpr std::array<CodeName, 16> COMMON_UNITS = {{
    {"C62", WINDOW_WORD("Words", "one", "unit")},
    {"H87", WINDOW_WORD("Words", "piece", "unit")},
    {"HUR", WINDOW_WORD("Words", "hour", "unit")},
    {"DAY", WINDOW_WORD("Words", "day", "unit")},
    {"KGM", WINDOW_WORD("Words", "kilogram", "unit")},
    {"MTR", WINDOW_WORD("Words", "metre", "unit")},
    {"LTR", WINDOW_WORD("Words", "litre", "unit")},
    {"MON", WINDOW_WORD("Words", "month", "unit")},
    {"MIN", WINDOW_WORD("Words", "minute", "unit")},
    {"WEE", WINDOW_WORD("Words", "week", "unit")},
    {"ANN", WINDOW_WORD("Words", "year", "unit")},
    {"KMT", WINDOW_WORD("Words", "kilometre", "unit")},
    {"MTK", WINDOW_WORD("Words", "square metre", "unit")},
    {"MTQ", WINDOW_WORD("Words", "cubic metre", "unit")},
    {"SET", WINDOW_WORD("Words", "set", "unit")},
    {"PR", WINDOW_WORD("Words", "pair", "unit")},
}};
// The word printed after a quantity: empty for no unit and for C62, the name of a common
// unit, otherwise the code itself.
std::string unit_label(std::string_view unit_code);
// 1 to 3 upper-case letters or digits, as Recommendation 20's codes are written.
bool is_unit_code(std::string_view code);

// Reason codes offered for allowances (UNTDID 5189) and for charges (UNTDID 7161).
inline constexpr std::array<CodeName, 6> ALLOWANCE_REASON_CODES = {{
    {"95", WINDOW_WORD("Words", "Discount", "allowance reason")},
    {"100", WINDOW_WORD("Words", "Special rebate", "allowance reason")},
    {"41", WINDOW_WORD("Words", "Bonus for works ahead of schedule", "allowance reason")},
    {"64", WINDOW_WORD("Words", "Special agreement", "allowance reason")},
    {"65", WINDOW_WORD("Words", "Production error discount", "allowance reason")},
    {"102", WINDOW_WORD("Words", "Fixed long term", "allowance reason")},
}};
inline constexpr std::array<CodeName, 6> CHARGE_REASON_CODES = {{
    {"FC", WINDOW_WORD("Words", "Freight service", "charge reason")},
    {"ABL", WINDOW_WORD("Words", "Additional packaging", "charge reason")},
    {"AAA", WINDOW_WORD("Words", "Telecommunication", "charge reason")},
    {"ADR", WINDOW_WORD("Words", "Other services", "charge reason")},
    {"IN", WINDOW_WORD("Words", "Insurance", "charge reason")},
    {"PC", WINDOW_WORD("Words", "Packing", "charge reason")},
}};

}  // namespace tallyforge

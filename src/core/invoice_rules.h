// Amount entry and invoice arithmetic: parsing typed amounts, line and invoice totals,
// the status rule and the three text forms in which numbers are shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records.h"

namespace tallyforge::invoice_rules {

// Leading and trailing white space removed; white space is what Unicode counts as such.
std::string trim(std::string_view text);
bool is_blank(std::string_view text);

// Reads a typed amount: trimmed, every "$" removed, commas that group thousands removed
// ("1,250.00"), empty means 0. Any other comma ("12,50", "0,99", "1.250,00") makes the text
// no number. Throws UserError "{field} must contain a valid number." or
// "{field} cannot be negative.".
double parse_number(std::string_view text, std::string_view field);

double line_total(double unit_price, double quantity);

struct InvoiceTotals {
    double subtotal = 0.0;
    double tax = 0.0;
    ClampedAmount total;
    ClampedAmount balance;
};

// Subtotal summed in row order, tax = subtotal * rate / 100, total and balance clamped at 0.
InvoiceTotals compute_totals(const std::vector<double>& line_totals, double tax_rate,
                             double discount, double amount_paid);

bool is_chosen_status(std::string_view status);  // "Void", "Draft" or "Overdue"

// The word the status box shows after a recalculation: a chosen word stays, any other is
// replaced by derived_status.
std::string status_rule(std::string_view current, double total, double amount_paid);
// "Paid" when the total shows above 0.00 and the balance (total - amount paid) shows 0.00;
// otherwise "Partial" when the amount paid shows above 0.00; otherwise "Unpaid". "Shows" is
// the amount rounded to the cent as money_text rounds it; the amounts themselves stay
// unrounded.
std::string derived_status(double total, double amount_paid);

// "$1,234,567.89": symbol, then the amount with comma groups and two decimals.
std::string money_text(std::string_view symbol, double amount);
// "12.50": two decimals, no grouping, no symbol.
std::string two_decimal_text(double value);
// At most six significant digits, trailing zeros dropped ("7.5", "10", "1.23457e+06").
std::string general_number_text(double value);

inline constexpr const char* AMOUNTS_TOO_LARGE = "The amounts are too large to add up.";

// Each amount may be huge, but the totals made from them must still be numbers: an
// infinite or undefined total would be stored and written into every document. Throws
// UserError AMOUNTS_TOO_LARGE when a figure of `totals` is not finite.
void require_finite(const InvoiceTotals& totals);

}  // namespace tallyforge::invoice_rules

// Helpers that every document writer shares: the money text of an amount in the invoice's
// currency, the business logo a document shows, the plain number text of the CSV and
// JSON files, and text made safe for the formats that require well-formed UTF-8.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tallyforge::exporters {

// The record's currency symbol as the documents show it: "$" when the record's is empty.
// The symbol is used unchanged, without trimming.
std::string currency_symbol(const InvoiceRecord& invoice);

// Money text of `value` with the invoice's currency symbol ("$1,234.50", "€-3.00") in the
// invoice's document language ("1.234,50 €"; French with no-break spaces, "1 234,50 €").
std::string currency(const InvoiceRecord& invoice, double value);
// The same for a value held as text: a decimal number, blanks around it allowed, is shown
// as money; empty text or anything that is not a number shows as the symbol and "0.00".
std::string currency(const InvoiceRecord& invoice, std::string_view value);

// The business logo a document shows: the record's logo path, trimmed, when something
// exists there; nothing for an empty path or one that names nothing. Whether the file is a
// readable image is for each writer to find out. Never fails.
std::optional<std::filesystem::path> resolve_logo(const InvoiceRecord& invoice);

// The shortest decimal text that reads back as the same double: positional with at least
// one digit after the point for 0 and for magnitudes from 0.0001 to below 10^16
// ("150.0", "8.25"), exponent form otherwise ("1e-05", "1.5e+16").
std::string plain_number_text(double value);
// A total or balance: the clamped whole-number zero is "0", any other value as above.
std::string plain_number_text(ClampedAmount value);

// A number as the documents read a value that may be missing: a zero of either sign is 0,
// so a negative zero never shows as "-0".
constexpr double number_or_zero(double value) { return value == 0.0 ? 0.0 : value; }

// Text with every malformed UTF-8 sequence replaced by U+FFFD, so that a document whose
// format requires UTF-8 (XML parts, JSON) stays readable whatever bytes a record holds.
// Well-formed text, a leading byte-order mark included, comes back unchanged.
std::string valid_utf8(std::string_view text);

// Reads text as a decimal number (optional sign, digits with an optional point, optional
// exponent; blanks around it allowed). Nothing when the text is anything else.
std::optional<double> read_decimal(std::string_view text);

// Refuses, with the window's sentence "The amounts are too large to add up.", an invoice
// that a document could only show as infinity: an amount of the record or of a line that is
// not a finite number, or lines, tax, discount and payment whose products and sums are not.
void require_finite_amounts(const InvoiceRecord& invoice, const std::vector<LineItem>& items);
// The same for the amounts of the listed invoices.
void require_finite_amounts(const std::vector<InvoiceSummary>& invoices);

}  // namespace tallyforge::exporters

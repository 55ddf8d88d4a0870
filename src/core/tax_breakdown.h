// The one arithmetic of an invoice with VAT groups: line nets, one group per (category,
// rate), allowances and charges before tax, the VAT of each group rounded once, and the
// invoice's subtotal, tax, total and balance. The window's live totals, the store, every
// document and every e-invoice take their figures from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoice_rules.h"
#include "records.h"
#include "vat_lines.h"

namespace tallyforge::tax {

// The value rounded to the cent, halves away from zero, read through its six-decimal text so
// that 1.005 (held as 1.00499999...) rounds as the 1.005 that was typed. Nothing when the
// value is not finite or its cents would not stay exact in a double (1e11 and beyond).
std::optional<std::int64_t> to_cents(double value);
// The largest amount, in cents, that to_cents gives (99,999,999,999.99).
inline constexpr std::int64_t AMOUNT_LIMIT_CENTS = 9'999'999'999'999;

// A line's rate and category once the invoice's defaults are applied.
struct LineGroupKey {
    std::string vat_category;
    double tax_rate = 0.0;
    bool operator==(const LineGroupKey&) const = default;
};

// One VAT group: every line, allowance and charge of one (category, rate).
struct VatGroup {
    std::string vat_category;
    double tax_rate = 0.0;
    std::string exemption_reason;  // the first one given by a line of the group
    std::int64_t line_net_cents = 0;
    std::int64_t allowance_cents = 0;
    std::int64_t charge_cents = 0;
    std::int64_t taxable_cents = 0;  // line nets - allowances + charges
    std::int64_t tax_cents = 0;      // round(taxable x rate / 100), once
    // The figures the invoice shows and stores: the cents above, except on the unrounded
    // path (see TaxBreakdown::rounded), where they are today's unrounded subtotal and tax.
    double taxable = 0.0;
    double tax = 0.0;
};

// One allowance or charge as it lands in one group: an entry on the whole invoice with more
// than one group becomes one part per group; the parts add up exactly to the whole.
struct AllowanceChargePart {
    std::size_t entry = 0;  // its position in InvoiceVat::allowances_charges
    std::size_t group = 0;  // its position in TaxBreakdown::groups
    bool charge = false;
    std::int64_t amount_cents = 0;
    // The base and percent an e-invoice may carry with the amount: set only when the amount
    // was reckoned from the percent and is not a share of a split.
    std::optional<std::int64_t> base_cents;
    std::optional<double> percent;
    std::string reason;
    std::string reason_code;
};

struct TaxBreakdown {
    // False on the path of an invoice with one group and no allowance or charge: its figures
    // are exactly the unrounded ones of invoice_rules::compute_totals. True otherwise: every
    // figure comes from the cents.
    bool rounded = false;
    // False when an amount is beyond AMOUNT_LIMIT_CENTS: the cents are then not to be used,
    // and on the rounded path the totals are infinite (require_finite refuses them).
    bool within_limit = true;
    // Which figures passed it: an allowance's or charge's amount, a group's VAT.
    bool entries_within_limit = true;
    bool tax_within_limit = true;
    std::vector<LineGroupKey> line_keys;  // per item
    std::vector<std::int64_t> line_net_cents;
    std::vector<double> line_totals;  // unrounded product, or the rounded net on the rounded path
    std::vector<std::size_t> line_group;  // per item, its position in `groups`
    std::vector<VatGroup> groups;         // in order of first use: lines, then allowances/charges
    std::size_t line_group_count = 0;     // the first groups, those that have lines
    std::vector<AllowanceChargePart> parts;
    std::int64_t allowance_cents = 0;
    std::int64_t charge_cents = 0;
    // subtotal (sum of line totals), tax (sum of group VAT), total = subtotal - allowances +
    // charges + tax - discount after tax, balance = total - amount paid; both clamped at 0.
    invoice_rules::InvoiceTotals totals;
    double allowances = 0.0;
    double charges = 0.0;

    // True when documents show one row per group: more than one group or any allowance or
    // charge.
    bool shows_groups() const { return groups.size() > 1 || !parts.empty(); }
};

// Reckons the invoice. `items` give the unit prices and quantities (their line_total is not
// read); `invoice` gives the default rate, the after-tax discount and the amount paid;
// `zero_rate_category` is the category of a line at rate 0 that names none (the invoice's
// e-invoice category; may be empty). Call check_vat first: entries it refuses are reckoned
// in some way but not a meaningful one.
TaxBreakdown compute_breakdown(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                               const InvoiceVat& vat, std::string_view zero_rate_category = {});
// The same from amounts alone, for the window's live pass (rows that do not parse are left
// out by the caller; `vat.lines` must then run parallel to `unit_prices`).
TaxBreakdown compute_breakdown(const std::vector<double>& unit_prices,
                               const std::vector<double>& quantities, double tax_rate,
                               double discount, double amount_paid, const InvoiceVat& vat,
                               std::string_view zero_rate_category = {});

// Refuses, with a sentence for the user (UserError), the first of: an unknown category, a
// negative rate, a rate above 100, a category that contradicts its rate (S at 0, any other
// above 0), an invalid unit code, an allowance or charge with neither amount nor percent, a
// negative amount or percent, a percent with no base whose group no line has. `item_count`
// is the number of lines; data for lines beyond it are refused too.
void check_vat(const InvoiceVat& vat, std::size_t item_count, double invoice_tax_rate,
               std::string_view zero_rate_category = {});

// The data without what only repeats the defaults: a line's rate equal to the invoice's, a
// category that its rate takes anyway, the unit C62 (which prints no unit). A line at the
// invoice's rate then follows it, and an invoice whose lines all do uses no new data. The
// store keeps data in this form.
InvoiceVat without_defaults(InvoiceVat vat, double invoice_tax_rate,
                            std::string_view zero_rate_category = {});

// Writes the breakdown into the records, as an import or render with recomputing does: each
// item's line_total, the invoice's subtotal, tax_amount, total, balance_due and status (the
// status rule on the new total).
void apply_breakdown(const TaxBreakdown& breakdown, InvoiceRecord& invoice,
                     std::vector<LineItem>& items);

}  // namespace tallyforge::tax

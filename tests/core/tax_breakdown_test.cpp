/*
 * Tests for the VAT breakdown that `compute_breakdown` reckons from an invoice record, its line
 * items and per-line VAT data. An invoice with two or more groups of category and rate, or with
 * any allowance or charge before tax, takes the rounded path: line nets in cents, tax rounded once
 * per group, and whole-invoice entries split over the groups by largest remainder. Other invoices
 * must match `compute_totals` exactly. `apply_breakdown` writes a breakdown back into the record
 * and items. The later tests cover `to_cents` rounding, the sentences `check_vat` refuses bad data
 * with, unit labels, and `without_defaults`, which strips what only repeats the invoice's
 * defaults.
 */
#include "core/tax_breakdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "core/errors.h"

namespace tax = tallyforge::tax;
namespace ir = tallyforge::invoice_rules;
using tallyforge::AllowanceCharge;
using tallyforge::InvoiceRecord;
using tallyforge::InvoiceVat;
using tallyforge::LineItem;
using tallyforge::LineVat;
using tallyforge::UserError;

namespace {

// Only price and quantity are set; `line_total` stays at its default, so every figure the tests
// check comes from the breakdown.
LineItem item(double price, double quantity) {
    LineItem line;
    line.description = "Item";
    line.unit_price = price;
    line.quantity = quantity;
    return line;
}

// A record with the fields `set` gives, the others at their defaults.
template <typename Record, typename Set>
Record with(Set set) {
    // `set` gets the record by reference, so one lambda sets just the fields a case is about.
    Record record;
    set(record);
    return record;
}

// An empty category leaves the line on the invoice's category, as the default-zero case in
// CheckVat relies on.
LineVat at(double rate, const char* category = "") {
    LineVat line;
    line.tax_rate = rate;
    line.vat_category = category;
    return line;
}

InvoiceRecord invoice_at(double rate, double discount = 0, double paid = 0) {
    InvoiceRecord r;
    r.tax_rate = rate;
    r.discount = discount;
    r.amount_paid = paid;
    return r;
}

// Returns the `UserError` message, or "(no error)" when `check_vat` accepts, so each case compares
// one string. Any other exception escapes and fails the test. "E" is the invoice's category, which
// lines naming none take.
std::string check_error(const InvoiceVat& vat, std::size_t items, double rate = 19) {
    try {
        tax::check_vat(vat, items, rate, "E");
    } catch (const UserError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(TaxBreakdown, WorkedExampleTwoGroupsAndADiscountBeforeTax) {
    InvoiceVat vat;
    vat.lines = {at(19, "S"), at(7, "S")};
    AllowanceCharge discount;
    discount.amount = 10.0;
    discount.reason = "Discount";
    discount.reason_code = "95";
    discount.vat_category = "S";
    discount.tax_rate = 19;
    vat.allowances_charges = {discount};
    // Line nets: 49.99 x 2 = 99.98 and 12.35 x 3 = 37.05. The 10.00 discount names (S, 19), so it
    // lands on that group alone.
    const auto b = tax::compute_breakdown(invoice_at(19), {item(49.99, 2), item(12.35, 3)}, vat);

    ASSERT_TRUE(b.rounded);
    EXPECT_EQ(b.line_net_cents, (std::vector<std::int64_t>{9998, 3705}));
    EXPECT_EQ(b.line_totals, (std::vector<double>{99.98, 37.05}));
    ASSERT_EQ(b.groups.size(), 2u);
    EXPECT_EQ(b.groups[0].vat_category, "S");
    EXPECT_EQ(b.groups[0].tax_rate, 19.0);
    // 9998 - 1000 = 8998 cents; 19 % of that is 1709.62, which rounds to 1710.
    EXPECT_EQ(b.groups[0].taxable_cents, 8998);
    EXPECT_EQ(b.groups[0].tax_cents, 1710);
    EXPECT_EQ(b.groups[1].tax_rate, 7.0);
    EXPECT_EQ(b.groups[1].taxable_cents, 3705);
    // 7 % of 3705 is 259.35, so 259.
    EXPECT_EQ(b.groups[1].tax_cents, 259);
    ASSERT_EQ(b.parts.size(), 1u);
    EXPECT_EQ(b.parts[0].group, 0u);
    EXPECT_EQ(b.parts[0].amount_cents, 1000);
    EXPECT_EQ(b.parts[0].reason_code, "95");
    // The subtotal is the line nets before the discount; the total is 137.03 - 10.00 + 17.10 +
    // 2.59 = 146.72.
    EXPECT_EQ(b.totals.subtotal, 137.03);
    EXPECT_EQ(b.allowances, 10.0);
    EXPECT_EQ(b.totals.tax, 19.69);
    EXPECT_EQ(b.totals.total.value(), 146.72);
    EXPECT_EQ(b.totals.balance.value(), 146.72);
    EXPECT_TRUE(b.shows_groups());
}

TEST(TaxBreakdown, VatIsRoundedOncePerGroupNotPerLine) {
    // Two lines of 1 x 1.24 at 10 %: 0.124 twice is 0.248, so 0.25 and a total of 2.73.
    const std::vector<LineItem> items = {item(1.24, 1), item(1.24, 1)};
    InvoiceVat one_group;
    one_group.lines = {at(10), at(10)};
    const auto b = tax::compute_breakdown(invoice_at(10), items, one_group);
    ASSERT_EQ(b.groups.size(), 1u);
    // One group, one rounding: 10 % of 248 cents is 24.8, so 25.
    EXPECT_EQ(b.groups[0].tax_cents, 25);
    EXPECT_EQ(ir::money_text("$", b.totals.tax), "$0.25");
    EXPECT_EQ(ir::money_text("$", b.totals.total.value()), "$2.73");

    // The same lines beside an exempt one: the rounded path gives the same figures exactly.
    InvoiceVat two_groups;
    // The exempt line adds a second group, which sends the invoice down the rounded path.
    two_groups.lines = {at(10), at(10), at(0, "E")};
    auto with_exempt = items;
    with_exempt.push_back(item(5, 1));
    const auto r = tax::compute_breakdown(invoice_at(10), with_exempt, two_groups);
    ASSERT_TRUE(r.rounded);
    EXPECT_EQ(r.totals.tax, 0.25);
    // 2.48 + 5.00 + 0.25 = 7.73.
    EXPECT_EQ(r.totals.total.value(), 7.73);
    EXPECT_EQ(r.groups[1].vat_category, "E");
    EXPECT_EQ(r.groups[1].tax_cents, 0);
}

// An invoice without the new data, or with one group and nothing before tax, gets today's
// unrounded figures bit for bit, clamps included.
TEST(TaxBreakdown, OneRateInvoicesKeepTodaysUnroundedFigures) {
    const struct {
        const char* name;
        std::vector<LineItem> items;
        double rate, discount, paid;
    } cases[] = {
        {"plain", {item(100, 1)}, 7.5, 0, 0},
        {"fractions of a cent", {item(0.10, 1), item(0.20, 1)}, 0, 0, 0.30},
        {"thirds", {item(10, 1.0 / 3), item(0.333, 3)}, 19, 0, 0},
        {"per-line rounding would differ", {item(1.24, 1), item(1.24, 1)}, 10, 0, 0},
        {"discount above total", {item(100, 1)}, 0, 150, 0},
        {"paid more than total", {item(100, 1)}, 10, 5, 500},
        {"partial", {item(100, 1)}, 0, 0, 40},
        {"zero price", {item(0, 3)}, 19, 0, 0},
        {"no lines", {}, 19, 0, 0},
        {"rate above 100", {item(12.5, 4)}, 250, 0, 0},
        {"beyond the cents limit", {item(1e15, 3)}, 19, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> line_totals;
        for (const LineItem& i : c.items)
            line_totals.push_back(ir::line_total(i.unit_price, i.quantity));
        // `want` comes straight from the unrounded helpers, so any drift in the breakdown's
        // fallback shows up here.
        const ir::InvoiceTotals want = ir::compute_totals(line_totals, c.rate, c.discount, c.paid);
        InvoiceVat explicit_rate;
        for (std::size_t i = 0; i < c.items.size(); ++i) explicit_rate.lines.push_back(at(c.rate));
        // No VAT data and one entry per line at the invoice's rate with no category must both stay
        // unrounded.
        for (const InvoiceVat& vat : {InvoiceVat{}, explicit_rate}) {
            const auto b =
                tax::compute_breakdown(invoice_at(c.rate, c.discount, c.paid), c.items, vat, "Z");
            EXPECT_FALSE(b.rounded);
            EXPECT_FALSE(b.shows_groups());
            EXPECT_EQ(b.line_totals, line_totals);
            EXPECT_EQ(b.totals.subtotal, want.subtotal);
            EXPECT_EQ(b.totals.tax, want.tax);
            // `total` and `balance` compare as whole values, clamped zero included.
            EXPECT_EQ(b.totals.total, want.total);  // whole zero included
            EXPECT_EQ(b.totals.balance, want.balance);
        }
    }
}

TEST(TaxBreakdown, AWholeInvoiceEntrySplitsByLargestRemainder) {
    InvoiceVat vat;
    // Three groups: no category at 19, no category at 7, and Z at 0.
    vat.lines = {at(19), at(7), at(0, "Z")};
    // With neither category nor rate, the entry applies to the whole invoice and is split over
    // every group.
    AllowanceCharge ten_cents;
    ten_cents.amount = 0.10;
    AllowanceCharge five_percent;
    five_percent.percent = 5;
    five_percent.charge = true;
    vat.allowances_charges = {ten_cents, five_percent};
    // Nets 1.00, 1.00, 1.00: ten cents is 3.33... each, the first group takes the odd cent.
    // Five percent of 3.00 is 0.15: 5 each.
    const auto b =
        tax::compute_breakdown(invoice_at(19), {item(1, 1), item(1, 1), item(1, 1)}, vat);
    // Two whole-invoice entries times three groups gives six parts, entry by entry, groups in
    // order.
    ASSERT_EQ(b.parts.size(), 6u);
    const std::vector<std::int64_t> want = {4, 3, 3, 5, 5, 5};
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.parts[i].amount_cents, want[i]);
        EXPECT_EQ(b.parts[i].group, i % 3);
        EXPECT_FALSE(b.parts[i].percent);  // a share carries no base and percent of its own
    }
    // The totals keep each entry's whole amount: the 10-cent allowance and 5 % of 300 cents = 15.
    EXPECT_EQ(b.allowance_cents, 10);
    EXPECT_EQ(b.charge_cents, 15);

    // Nets 33.33 and 66.67, 5 % of 100.00 = 5.00: 166.65 and 333.35 cents, the larger
    // remainder takes the odd cent.
    InvoiceVat percent;
    percent.lines = {at(19), at(7)};
    percent.allowances_charges = {five_percent};
    // The same 5 % entry, made an allowance, on a two-group invoice.
    percent.allowances_charges[0].charge = false;
    const auto p =
        tax::compute_breakdown(invoice_at(19), {item(33.33, 1), item(66.67, 1)}, percent);
    ASSERT_EQ(p.parts.size(), 2u);
    EXPECT_EQ(p.parts[0].amount_cents, 167);
    EXPECT_EQ(p.parts[1].amount_cents, 333);
    // 3333 - 167 = 3166; 19 % is 601.54, so 602.
    EXPECT_EQ(p.groups[0].taxable_cents, 3166);
    EXPECT_EQ(p.groups[0].tax_cents, 602);  // 6.0154
    // 6667 - 333 = 6334; 7 % is 443.38, so 443.
    EXPECT_EQ(p.groups[1].taxable_cents, 6334);
    EXPECT_EQ(p.groups[1].tax_cents, 443);  // 4.4338
    // Taxable 3166 + 6334 = 95.00, plus tax 6.02 + 4.43 = 10.45.
    EXPECT_EQ(p.totals.total.value(), 95.0 + 10.45);
}

TEST(TaxBreakdown, EntriesOnOneGroup) {
    // A percent of its group with the base and percent kept for the e-invoice; a freight
    // charge at a rate no line has makes a group of its own; a one-group invoice with an
    // allowance is on the rounded path.
    InvoiceVat vat;
    // Category S with no rate takes the invoice's 7 %, so this entry is a percent of that group.
    AllowanceCharge rebate;
    rebate.percent = 10;
    rebate.vat_category = "S";  // at the invoice's rate
    // No line is at 19 %, so this charge opens a group that has taxable amount but no line net.
    AllowanceCharge freight;
    freight.charge = true;
    freight.amount = 4.95;
    freight.reason_code = "FC";
    freight.tax_rate = 19;
    vat.allowances_charges = {rebate, freight};
    // The 1.00 discount of the record comes off after tax; 20 has been paid.
    const auto b = tax::compute_breakdown(invoice_at(7, 1.00, 20), {item(12.35, 3)}, vat);
    ASSERT_TRUE(b.rounded);
    ASSERT_EQ(b.groups.size(), 2u);
    // 10 % of 3705 cents is 370.5, which rounds half away from zero to 371.
    EXPECT_EQ(b.parts[0].amount_cents, 371);  // 3.705
    EXPECT_EQ(b.parts[0].base_cents, 3705);
    EXPECT_EQ(b.parts[0].percent, 10.0);
    // 3705 - 371 = 3334 cents.
    EXPECT_EQ(b.groups[0].taxable_cents, 3334);
    EXPECT_EQ(b.groups[0].tax_cents, 233);  // 2.3338
    EXPECT_EQ(b.groups[1].line_net_cents, 0);
    EXPECT_EQ(b.groups[1].taxable_cents, 495);
    EXPECT_EQ(b.groups[1].tax_cents, 94);  // 0.9405
    // 37.05 - 3.71 + 4.95 + 3.27 - 1.00 after tax
    EXPECT_DOUBLE_EQ(b.totals.total.value(), 40.56);
    // 40.56 - 20.00 paid.
    EXPECT_EQ(ir::two_decimal_text(b.totals.balance.value()), "20.56");

    InvoiceRecord r = invoice_at(7, 1.00, 20);
    r.status = "Paid";  // a derived word: the rule replaces it
    std::vector<LineItem> items = {item(12.35, 3)};
    // Writes the breakdown's line totals, subtotal, tax, total and status into the record and
    // items.
    tax::apply_breakdown(b, r, items);
    EXPECT_EQ(items[0].line_total, 37.05);
    EXPECT_EQ(r.subtotal, 37.05);
    EXPECT_EQ(r.tax_amount, b.totals.tax);
    EXPECT_EQ(r.total, b.totals.total);
    // With 20 paid of 40.56, the status the rule gives is Partial.
    EXPECT_EQ(r.status, "Partial");
}

TEST(TaxBreakdown, AllowancesAboveTheTotalClampAtWholeZero) {
    InvoiceVat vat;
    AllowanceCharge all;
    all.amount = 500;
    vat.allowances_charges = {all};
    const auto b = tax::compute_breakdown(invoice_at(19), {item(100, 1)}, vat);
    // 10000 - 50000 cents; the group's taxable amount is left negative.
    EXPECT_EQ(b.groups[0].taxable_cents, -40000);
    // The total and balance do not go below zero; they clamp to the whole zero.
    EXPECT_TRUE(b.totals.total.is_whole_zero());
    EXPECT_TRUE(b.totals.balance.is_whole_zero());
}

TEST(TaxBreakdown, AmountsBeyondTheCentsAreRefusedOnTheRoundedPath) {
    InvoiceVat vat;
    vat.lines = {at(19), at(7)};
    // 1e15 has more cents than the rounded path keeps, so the result is marked out of limit rather
    // than rounded.
    const auto b = tax::compute_breakdown(invoice_at(19), {item(1e15, 1), item(1, 1)}, vat);
    EXPECT_FALSE(b.within_limit);
    try {
        // `require_finite` turns that mark into the sentence the user sees.
        ir::require_finite(b.totals);
        ADD_FAILURE() << "accepted";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), ir::AMOUNTS_TOO_LARGE);
    }
}

TEST(TaxBreakdown, CentsRoundHalfAwayFromZeroAsTyped) {
    const struct {
        double value;
        std::int64_t cents;
    } cases[] = {{1.005, 101}, {2.675, 268},  {-2.675, -268},
                 {0.125, 13},  {0.004999, 0}, {99999999999.99, 9'999'999'999'999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(tax::to_cents(c.value), c.cents);
    }
    // At 1e11 and above, and for NaN, `to_cents` yields no value.
    EXPECT_FALSE(tax::to_cents(1e11));
    EXPECT_FALSE(tax::to_cents(NAN));
}

TEST(CheckVat, RefusesBadDataWithASentence) {
    const auto lines = [](LineVat line) {
        InvoiceVat vat;
        vat.lines = {LineVat{}, line};
        return vat;
    };
    // A valid first allowance makes the tested entry allowance 2, beside lines at (default, 19)
    // and (E, 0).
    const auto entry = [](AllowanceCharge e) {
        InvoiceVat vat;
        vat.lines = {at(19), at(0, "E")};
        vat.allowances_charges = {with<AllowanceCharge>([](auto& e) { e.amount = 1.0; }), e};
        return vat;
    };
    const struct {
        const char* name;
        InvoiceVat vat;
        const char* message;
    } cases[] = {
        {"unknown category", lines(at(19, "X")),
         "VAT category \u201CX\u201D of line 2 is not one of S, Z, E, AE, K, G, O."},
        {"negative rate", lines(at(-1)), "Tax rate of line 2 cannot be negative."},
        {"rate above 100", lines(at(100.5)), "Tax rate of line 2 cannot be above 100."},
        {"S at 0", lines(at(0, "S")), "VAT category S of line 2 needs a tax rate above 0."},
        {"Z at 19", lines(at(19, "Z")), "VAT category Z of line 2 needs a tax rate of 0."},
        {"exempt at the invoice's rate by default",
         lines(with<LineVat>([](auto& e) { e.vat_category = "E"; })), "(no error)"},
        {"bad unit", lines(with<LineVat>([](auto& e) { e.unit_code = "hours"; })),
         "Unit \u201Chours\u201D of line 2 is not a UN/ECE unit code (such as C62, HUR or KGM)."},
        {"neither amount nor percent",
         entry(with<AllowanceCharge>([](auto& e) { e.reason = "Gift"; })),
         "Allowance 2 has neither an amount nor a percent."},
        {"charges count apart", entry(with<AllowanceCharge>([](auto& e) { e.charge = true; })),
         "Charge 1 has neither an amount nor a percent."},
        {"negative amount", entry(with<AllowanceCharge>([](auto& e) { e.amount = -3.0; })),
         "The amount of allowance 2 cannot be negative."},
        {"percent without a base group", entry(with<AllowanceCharge>([](auto& e) {
             // No line is in (S, 7), so a percent of that group has no base.
             e.percent = 5.0;
             e.vat_category = "S";
             e.tax_rate = 7.0;
         })),
         "Allowance 2 is a percent of the lines of VAT category S at 7 %, but no line is in "
         "that group."},
        {"percent of a group that has lines", entry(with<AllowanceCharge>([](auto& e) {
             // The (E, 0) line is the base this percent needs.
             e.percent = 5.0;
             e.vat_category = "E";
         })),
         "(no error)"},
        {"percent with its own base", entry(with<AllowanceCharge>([](auto& e) {
             // A base of its own means no line has to be in the group.
             e.percent = 5.0;
             e.base = 80.0;
             e.tax_rate = 7.0;
         })),
         "(no error)"},
        {"entry's category", entry(with<AllowanceCharge>([](auto& e) {
             // Entries get the same category and rate checks as lines.
             e.amount = 1.0;
             e.vat_category = "S";
             e.tax_rate = 0.0;
         })),
         "VAT category S of allowance 2 needs a tax rate above 0."},
    };
    // Each case is checked against an invoice of two items.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check_error(c.vat, 2), c.message);
    }
    // Three VAT lines for two items is refused even though each line is valid.
    InvoiceVat too_many;
    too_many.lines = {at(19), at(19), at(19)};
    EXPECT_EQ(check_error(too_many, 2), "There are VAT data for 3 lines, but the invoice has 2.");
    // A line at 0 that names no category takes the invoice's, so a percent of (E, 0) finds it.
    InvoiceVat default_zero;
    // A line at 0 that names no category takes the invoice's E, so a percent of (E, 0) finds it.
    default_zero.lines = {at(0)};
    default_zero.allowances_charges = {with<AllowanceCharge>([](auto& e) {
        e.percent = 5.0;
        e.vat_category = "E";
    })};
    EXPECT_EQ(check_error(default_zero, 1), "(no error)");
    // S without a rate at an invoice rate of 0 contradicts itself.
    EXPECT_EQ(check_error(lines(with<LineVat>([](auto& e) { e.vat_category = "S"; })), 2, 0),
              "VAT category S of line 2 needs a tax rate above 0.");
}

TEST(VatLines, UnitsAndNewData) {
    // An empty code and C62 both give no label; a known code gives its word; an unknown one comes
    // back as typed.
    EXPECT_EQ(tallyforge::unit_label(""), "");
    EXPECT_EQ(tallyforge::unit_label("C62"), "");
    EXPECT_EQ(tallyforge::unit_label("HUR"), "hour");
    EXPECT_EQ(tallyforge::unit_label("XPP"), "XPP");
    InvoiceVat vat;
    vat.lines = {LineVat{}, LineVat{}};
    // Default lines carry no new data; one unit code is enough to count.
    EXPECT_FALSE(vat.uses_new_data());
    vat.lines[1].unit_code = "HUR";
    EXPECT_TRUE(vat.uses_new_data());
    // Past the end, `line` gives an empty line rather than failing.
    EXPECT_TRUE(vat.line(5).empty());
}

}  // namespace

namespace {

// What only repeats the defaults goes; what changes a line's group stays.
TEST(WithoutDefaults, KeepsOnlyWhatChangesALinesGroup) {
    const struct {
        const char* name;
        LineVat line;
        LineVat kept;
    } cases[] = {
        {"the invoice's rate and S", at(19, "S"), LineVat{}},
        {"the invoice's rate alone", at(19), LineVat{}},
        {"another rate", at(7, "S"), at(7)},
        {"exempt at 0", at(0, "E"), with<LineVat>([](auto& l) { l.vat_category = "E"; })},
        {"0 in the invoice's zero-rate category", at(0, "Z"),
         with<LineVat>([](auto& l) { l.vat_category = "Z"; })},
        {"unit C62", with<LineVat>([](auto& l) { l.unit_code = "C62"; }), LineVat{}},
        {"unit HUR", with<LineVat>([](auto& l) { l.unit_code = "HUR"; }),
         with<LineVat>([](auto& l) { l.unit_code = "HUR"; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceVat vat;
        vat.lines = {c.line, at(7)};  // a second line that keeps the list as long
        // Strips against an invoice rate of 19 and category Z, the same defaults the two
        // breakdowns below use.
        const InvoiceVat kept = tax::without_defaults(vat, 19, "Z");
        ASSERT_EQ(kept.lines.size(), 2u);
        EXPECT_EQ(kept.lines[0], c.kept);
        // The groups are the same either way.
        const auto before =
            tax::compute_breakdown(invoice_at(19), {item(1, 1), item(1, 1)}, vat, "Z");
        const auto after =
            tax::compute_breakdown(invoice_at(19), {item(1, 1), item(1, 1)}, kept, "Z");
        // Equal line keys mean stripping never moved a line into another group.
        EXPECT_EQ(before.line_keys, after.line_keys);
    }
    InvoiceVat all_default;
    all_default.lines = {at(19, "S"), at(19)};
    // Lines that only repeat the rate and S leave nothing, so the invoice counts as one without
    // new data.
    EXPECT_FALSE(tax::without_defaults(all_default, 19).uses_new_data());
}

}  // namespace

// Line nets in cents, VAT groups, allowances and charges split by largest remainder, each
// group's VAT rounded once; and the unrounded path that keeps a one-rate invoice as it was.
#include "tax_breakdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "errors.h"

namespace tallyforge::tax {

namespace {

// Amounts this large lose their cents in a double.
constexpr double AMOUNT_LIMIT = 1e11;

// A line's or an entry's group once the defaults apply: a category without a rate is at the
// invoice's rate for S and at 0 for the others; a rate without a category is S above 0 and
// the invoice's category at 0.
LineGroupKey resolve_key(const std::string& category, const std::optional<double>& rate,
                         double invoice_rate, std::string_view zero_rate_category) {
    // Applies the invoice's defaults. For example, with an invoice rate of 20, a line naming
    // nothing gets S at 20, and a line naming Z without a rate gets Z at 0. At invoice rate 0, a
    // line naming nothing gets zero_rate_category, which may be empty.
    LineGroupKey key;
    if (!category.empty()) {
        key.vat_category = category;
        key.tax_rate = rate ? *rate : category == "S" ? invoice_rate : 0.0;
    } else {
        key.tax_rate = rate ? *rate : invoice_rate;
        key.vat_category = key.tax_rate > 0 ? "S" : std::string(zero_rate_category);
    }
    // -0 and 0 are one group.
    if (key.tax_rate == 0) key.tax_rate = 0.0;
    return key;
}

// Matches on exact category and exact double rate, scanning linearly. A new key is appended rather
// than inserted, so group indexes already stored in line_group and in parts stay valid, and groups
// keep their order of first use.
std::size_t group_of(TaxBreakdown& b, const LineGroupKey& key) {
    for (std::size_t g = 0; g < b.groups.size(); ++g)
        if (b.groups[g].vat_category == key.vat_category && b.groups[g].tax_rate == key.tax_rate)
            return g;
    VatGroup group;
    group.vat_category = key.vat_category;
    group.tax_rate = key.tax_rate;
    b.groups.push_back(std::move(group));
    return b.groups.size() - 1;
}

// An amount to_cents refuses counts as 0 cents and clears within_limit. The flag is never set back
// here, so one bad amount marks the whole breakdown.
std::int64_t cents_or_flag(double value, TaxBreakdown& b) {
    const std::optional<std::int64_t> cents = to_cents(value);
    if (!cents) b.within_limit = false;
    return cents.value_or(0);
}

// Shares are products of an amount in cents and a weight in cents. Each can reach about 1e13, so
// the product needs more than 64 bits.
__extension__ typedef __int128 wide;

// `whole` shared in proportion to `weights` (each >= 0), the parts adding up to it exactly:
// each takes the floor of its share and the cents left over go one each to the largest
// remainders, the earlier group first on a tie. All weights 0: everything to the first.
std::vector<std::int64_t> split_largest_remainder(std::int64_t whole,
                                                  const std::vector<std::int64_t>& weights) {
    std::vector<std::int64_t> parts(weights.size(), 0);
    if (weights.empty()) return parts;
    const wide sum = std::accumulate(weights.begin(), weights.end(), wide{0});
    if (sum == 0) {
        parts.front() = whole;
        return parts;
    }
    // The split works on the magnitude, so the floors and remainders are of non-negative numbers.
    // A negative whole is split as its positive mirror and the signs are flipped at the end.
    const bool negative = whole < 0;
    const wide magnitude = negative ? -wide{whole} : wide{whole};
    std::vector<wide> remainders(weights.size());
    wide handed_out = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const wide share = magnitude * weights[i];
        parts[i] = static_cast<std::int64_t>(share / sum);
        remainders[i] = share % sum;
        handed_out += parts[i];
    }
    // For example, 100 cents over weights 1, 1, 1: each floor is 33 with remainder 1, and one cent
    // is left. The strict ">" picks the earliest of the equal remainders, giving 34, 33, 33.
    // Setting the remainder to -1 keeps a part from taking a second cent. Fewer cents are left
    // than there are weights, so the loop always ends.
    for (wide left = magnitude - handed_out; left > 0; --left) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < weights.size(); ++i)
            if (remainders[i] > remainders[best]) best = i;
        ++parts[best];
        remainders[best] = -1;
    }
    if (negative)
        for (std::int64_t& p : parts) p = -p;
    return parts;
}

void add_entry(TaxBreakdown& b, const AllowanceCharge& entry, std::size_t position,
               double invoice_rate, std::string_view zero_rate_category) {
    // The groups the entry lands in: its own, or every group that has lines.
    std::vector<std::size_t> targets;
    // An entry on the whole invoice spreads over the groups that have lines. With no lines at all,
    // it lands in the group that a line naming nothing would take.
    if (entry.on_whole_invoice()) {
        for (std::size_t g = 0; g < b.line_group_count; ++g) targets.push_back(g);
        if (targets.empty())
            targets.push_back(group_of(b, resolve_key({}, {}, invoice_rate, zero_rate_category)));
    } else {
        targets.push_back(group_of(
            b, resolve_key(entry.vat_category, entry.tax_rate, invoice_rate, zero_rate_category)));
    }
    // The sum of the target groups' line nets is the base a percent uses when the entry gives no
    // base of its own.
    std::int64_t lines_cents = 0;
    for (std::size_t g : targets) lines_cents += b.groups[g].line_net_cents;

    std::int64_t amount = 0;
    std::optional<std::int64_t> base;
    // within_limit is set to true for this entry alone, so entries_within_limit records only an
    // overflow in this entry's amount or base. The earlier state is then combined back in.
    const bool before = b.within_limit;
    b.within_limit = true;
    if (entry.amount) {
        amount = cents_or_flag(*entry.amount, b);
    } else if (entry.percent) {
        base = entry.base ? cents_or_flag(*entry.base, b) : lines_cents;
        // The base is in cents, so base × percent / 10000 is the amount in whole units, which
        // to_cents then rounds. For example, 12345 cents at 10 % gives 12.345, which becomes 1235
        // cents.
        amount = cents_or_flag(static_cast<double>(*base) * *entry.percent / 10000.0, b);
    }
    if (!b.within_limit) b.entries_within_limit = false;
    b.within_limit = before && b.within_limit;
    const std::vector<std::int64_t> shares = [&] {
        if (targets.size() == 1) return std::vector<std::int64_t>{amount};
        std::vector<std::int64_t> weights;
        for (std::size_t g : targets)
            weights.push_back(std::max<std::int64_t>(0, b.groups[g].line_net_cents));
        return split_largest_remainder(amount, weights);
    }();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        AllowanceChargePart part;
        part.entry = position;
        part.group = targets[i];
        part.charge = entry.charge;
        part.amount_cents = shares[i];
        // Only an unsplit amount carries its base and percent. A share of a split would not equal
        // base × percent.
        if (targets.size() == 1 && base) {
            part.base_cents = base;
            part.percent = entry.percent;
        }
        part.reason = entry.reason;
        part.reason_code = entry.reason_code;
        VatGroup& group = b.groups[targets[i]];
        (entry.charge ? group.charge_cents : group.allowance_cents) += shares[i];
        (entry.charge ? b.charge_cents : b.allowance_cents) += shares[i];
        b.parts.push_back(std::move(part));
    }
}

// Any result at or below 0, negative ones included, becomes ClampedAmount::whole_zero().
ClampedAmount clamped(double value) {
    return value <= 0.0 ? ClampedAmount::whole_zero() : ClampedAmount(value);
}

double from_cents(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

}  // namespace

// Returns nothing when the value is not finite or its magnitude reaches 1e11. Rounding works on
// the magnitude and the sign is put back last, so halves go away from zero.
std::optional<std::int64_t> to_cents(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= AMOUNT_LIMIT) return std::nullopt;
    char buf[64];
    // For example, 1.005 prints as "1.005000". That gives 1 × 100 + (5000 + 5000) / 10000 = 101
    // cents, even though the double itself lies just below 1.005.
    std::snprintf(buf, sizeof buf, "%.6f", std::fabs(value));
    const std::string text = buf;
    const std::size_t point = text.find('.');
    // Whole units and the six decimals apart: below the limit neither leaves 64 bits.
    const std::int64_t cents = std::stoll(text.substr(0, point)) * 100 +
                               (std::stoll(text.substr(point + 1)) + 5000) / 10000;
    // A value just under 1e11 can still round up past the limit. For example, 99999999999.999
    // becomes 10000000000000 cents and is refused.
    if (cents > AMOUNT_LIMIT_CENTS) return std::nullopt;
    return value < 0 ? -cents : cents;
}

TaxBreakdown compute_breakdown(const std::vector<double>& unit_prices,
                               const std::vector<double>& quantities, double tax_rate,
                               double discount, double amount_paid, const InvoiceVat& vat,
                               std::string_view zero_rate_category) {
    TaxBreakdown b;
    // Only as many lines as both vectors have are reckoned; the longer vector's extra entries are
    // ignored.
    const std::size_t count = std::min(unit_prices.size(), quantities.size());
    for (std::size_t i = 0; i < count; ++i) {
        const LineVat& line = vat.line(i);
        b.line_keys.push_back(
            resolve_key(line.vat_category, line.tax_rate, tax_rate, zero_rate_category));
        const std::size_t g = group_of(b, b.line_keys.back());
        b.line_group.push_back(g);
        const double product = unit_prices[i] * quantities[i];
        b.line_totals.push_back(product);
        // line_totals keeps the unrounded product, while the cents are rounded once per line. On
        // the rounded path, line_totals is overwritten with the cents further down.
        b.line_net_cents.push_back(cents_or_flag(product, b));
        VatGroup& group = b.groups[g];
        group.line_net_cents += b.line_net_cents.back();
        // A group keeps the first non-empty exemption reason among its lines.
        if (group.exemption_reason.empty()) group.exemption_reason = line.exemption_reason;
    }
    // This is taken before any entry is added, so the groups an allowance or charge creates come
    // after every line group.
    b.line_group_count = b.groups.size();
    for (std::size_t e = 0; e < vat.allowances_charges.size(); ++e)
        add_entry(b, vat.allowances_charges[e], e, tax_rate, zero_rate_category);

    std::int64_t tax_cents = 0;
    for (VatGroup& group : b.groups) {
        // The taxable amount and the rate give the VAT in whole units, rounded once per group. For
        // example, 10000 cents at 20 gives 20.00, which is 2000 cents.
        group.taxable_cents = group.line_net_cents - group.allowance_cents + group.charge_cents;
        const std::optional<std::int64_t> tax =
            to_cents(static_cast<double>(group.taxable_cents) * group.tax_rate / 10000.0);
        if (!tax) b.within_limit = b.tax_within_limit = false;
        group.tax_cents = tax.value_or(0);
        group.taxable = from_cents(group.taxable_cents);
        group.tax = from_cents(group.tax_cents);
        tax_cents += group.tax_cents;
    }
    b.allowances = from_cents(b.allowance_cents);
    b.charges = from_cents(b.charge_cents);

    // The unrounded path is taken only with at most one group and no allowance or charge, so such
    // invoices keep the figures compute_totals gave.
    b.rounded = b.groups.size() > 1 || !vat.allowances_charges.empty();
    if (!b.rounded) {
        // One rate and nothing before tax: today's unrounded figures, to the last bit.
        const double rate = b.groups.empty() ? tax_rate : b.groups.front().tax_rate;
        b.totals = invoice_rules::compute_totals(b.line_totals, rate, discount, amount_paid);
        if (!b.groups.empty()) {
            b.groups.front().taxable = b.totals.subtotal;
            b.groups.front().tax = b.totals.tax;
        }
        return b;
    }
    // An amount out of range makes every total infinite instead of mixing valid cents with zeros.
    if (!b.within_limit) {
        const double huge = HUGE_VAL;
        b.totals = {huge, huge, ClampedAmount(huge), ClampedAmount(huge)};
        return b;
    }
    std::int64_t subtotal_cents = 0;
    for (std::size_t i = 0; i < b.line_net_cents.size(); ++i) {
        b.line_totals[i] = from_cents(b.line_net_cents[i]);
        subtotal_cents += b.line_net_cents[i];
    }
    b.totals.subtotal = from_cents(subtotal_cents);
    b.totals.tax = from_cents(tax_cents);
    // The discount comes off after tax, in doubles, and the total is clamped at 0 before
    // amount_paid is subtracted.
    b.totals.total = clamped(
        from_cents(subtotal_cents - b.allowance_cents + b.charge_cents + tax_cents) - discount);
    b.totals.balance = clamped(b.totals.total.value() - amount_paid);
    return b;
}

TaxBreakdown compute_breakdown(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                               const InvoiceVat& vat, std::string_view zero_rate_category) {
    std::vector<double> prices, quantities;
    prices.reserve(items.size());
    quantities.reserve(items.size());
    for (const LineItem& item : items) {
        prices.push_back(item.unit_price);
        quantities.push_back(item.quantity);
    }
    return compute_breakdown(prices, quantities, invoice.tax_rate, invoice.discount,
                             invoice.amount_paid, vat, zero_rate_category);
}

namespace {

// Wraps the text in typographic double quotes.
std::string in_quotes(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

// The category and rate of a line or an entry, `where` naming it ("line 2", "allowance 1").
void check_category_and_rate(const std::string& category, const std::optional<double>& rate,
                             double invoice_rate, const std::string& where) {
    // Errors are checked in a fixed order: unknown category, then the rate's own range, then
    // whether the category and rate agree.
    if (!category.empty() && !is_vat_category(category))
        throw UserError("VAT category " + in_quotes(category) + " of " + where +
                        " is not one of S, Z, E, AE, K, G, O.");
    if (rate) {
        if (std::isnan(*rate)) throw UserError("Tax rate of " + where + " is not a number.");
        if (*rate < 0) throw UserError("Tax rate of " + where + " cannot be negative.");
        if (*rate > 100) throw UserError("Tax rate of " + where + " cannot be above 100.");
    }
    if (category.empty()) return;
    // The effective rate follows resolve_key's defaults. An S entry without a rate is therefore
    // refused when the invoice rate is 0.
    const double effective = rate ? *rate : category == "S" ? invoice_rate : 0.0;
    if (category == "S" && !(effective > 0))
        throw UserError("VAT category S of " + where + " needs a tax rate above 0.");
    if (category != "S" && effective != 0)
        throw UserError("VAT category " + category + " of " + where + " needs a tax rate of 0.");
}

void check_amount(const std::optional<double>& value, const std::string& what) {
    if (!value) return;
    if (!std::isfinite(*value)) throw UserError(what + " is not a number.");
    if (*value < 0) throw UserError(what + " cannot be negative.");
}

}  // namespace

void check_vat(const InvoiceVat& vat, std::size_t item_count, double invoice_tax_rate,
               std::string_view zero_rate_category) {
    // Fewer VAT lines than items is allowed; only surplus VAT lines are refused.
    if (vat.lines.size() > item_count)
        throw UserError("There are VAT data for " + std::to_string(vat.lines.size()) +
                        " lines, but the invoice has " + std::to_string(item_count) + ".");
    std::vector<LineGroupKey> keys;
    for (std::size_t i = 0; i < item_count; ++i) {
        const LineVat& line = vat.line(i);
        const std::string where = "line " + std::to_string(i + 1);
        check_category_and_rate(line.vat_category, line.tax_rate, invoice_tax_rate, where);
        if (!line.unit_code.empty() && !is_unit_code(line.unit_code))
            throw UserError("Unit " + in_quotes(line.unit_code) + " of " + where +
                            " is not a UN/ECE unit code (such as C62, HUR or KGM).");
        keys.push_back(
            resolve_key(line.vat_category, line.tax_rate, invoice_tax_rate, zero_rate_category));
    }
    int allowances = 0, charges = 0;
    for (const AllowanceCharge& entry : vat.allowances_charges) {
        const std::string word = entry.charge ? "charge" : "allowance";
        // Allowances and charges are counted separately, so the names run "allowance 1", "charge
        // 1", "allowance 2" in the order of the list.
        const std::string where =
            word + " " + std::to_string(entry.charge ? ++charges : ++allowances);
        std::string capital = where;
        // The name starts with a lowercase ASCII letter, so shifting it gives the capital for
        // sentences that open with it.
        capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
        check_category_and_rate(entry.vat_category, entry.tax_rate, invoice_tax_rate, where);
        if (!entry.amount && !entry.percent)
            throw UserError(capital + " has neither an amount nor a percent.");
        check_amount(entry.amount, "The amount of " + where);
        check_amount(entry.percent, "The percent of " + where);
        check_amount(entry.base, "The base of " + where);
        // An amount, or a percent with its own base, needs no lines to reckon from.
        if (entry.amount || entry.base) continue;
        if (entry.on_whole_invoice()) {
            if (item_count == 0)
                throw UserError(capital + " is a percent of the lines, but the invoice has none.");
            continue;
        }
        const LineGroupKey key =
            resolve_key(entry.vat_category, entry.tax_rate, invoice_tax_rate, zero_rate_category);
        // A percent without a base takes its group's line nets. If no line resolves to that key,
        // the amount has nothing to come from.
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            throw UserError(capital + " is a percent of the lines of VAT category " +
                            key.vat_category + " at " +
                            invoice_rules::general_number_text(key.tax_rate) +
                            " %, but no line is in that group.");
    }
}

InvoiceVat without_defaults(InvoiceVat vat, double invoice_tax_rate,
                            std::string_view zero_rate_category) {
    const auto key = [&](const LineVat& line) {
        return resolve_key(line.vat_category, line.tax_rate, invoice_tax_rate, zero_rate_category);
    };
    for (LineVat& line : vat.lines) {
        // Each field goes when the line's group stays what it was without it.
        LineVat without = line;
        without.tax_rate.reset();
        if (key(without) == key(line)) line.tax_rate.reset();
        without = line;
        without.vat_category.clear();
        if (key(without) == key(line)) line.vat_category.clear();
        if (line.unit_code == "C62") line.unit_code.clear();
    }
    while (!vat.lines.empty() && vat.lines.back().empty()) vat.lines.pop_back();
    return vat;
}

void apply_breakdown(const TaxBreakdown& breakdown, InvoiceRecord& invoice,
                     std::vector<LineItem>& items) {
    // Stops at the shorter of the items and the breakdown's lines, leaving any extra items'
    // line_total as they were.
    for (std::size_t i = 0; i < items.size() && i < breakdown.line_totals.size(); ++i)
        items[i].line_total = breakdown.line_totals[i];
    invoice.subtotal = breakdown.totals.subtotal;
    invoice.tax_amount = breakdown.totals.tax;
    invoice.total = breakdown.totals.total;
    invoice.balance_due = breakdown.totals.balance;
    // The status is worked out again from the new total and the amount paid, starting from the
    // invoice's current status.
    invoice.status =
        invoice_rules::status_rule(invoice.status, invoice.total.value(), invoice.amount_paid);
}

}  // namespace tallyforge::tax

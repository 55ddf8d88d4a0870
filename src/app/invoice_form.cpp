// The invoice form's checks: strict collection for saving, lenient live totals.
#include "app/invoice_form.h"

#include <cmath>

#include "app/date_check.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/tax_breakdown.h"
#include "exporters/vat_rows.h"

namespace tallyforge::app {
namespace {

namespace rules = invoice_rules;

// Conversions between Qt and standard strings; trimmed converts first and then cuts with the
// rules' own trim, so every single-line field is trimmed the same way in the strict pass.
std::string ss(const QString& text) { return text.toStdString(); }
QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string trimmed(const QString& text) { return rules::trim(ss(text)); }

// A typed amount for the live pass: what does not parse counts as 0.
double lenient(const QString& text, const char* field) {
    // Only UserError is caught, so a typed amount that fails to read becomes 0.0; any other
    // exception from read_amount still propagates.
    try {
        return read_amount(text, field);
    } catch (const UserError&) {
        return 0.0;
    }
}

// An empty optional date passes unchecked; a required date goes on to the format check even when
// it is empty.
void check_date(const std::string& value, const char* field, bool required) {
    if (value.empty() && !required) return;
    if (!is_iso_date(value))
        throw UserError(Words::tr("%1 must use YYYY-MM-DD.").arg(Words::tr(field)).toStdString());
}

// A non-finite amount, such as the infinity left by an overflowing sum, shows TOO_LARGE_TEXT in
// place of a figure.
QString figure(const std::string& symbol, double amount) {
    return std::isfinite(amount) ? window_money(symbol, amount)
                                 : Words::tr(TOO_LARGE_TEXT);
}

// "VAT 19 % on €89.98 · €17.10", "VAT 0 % (E) on €40.00 · €0.00": in English the group named
// as the documents name it; in German and French "USt. 7,5 % auf 89,98 € · 6,75 €", the rate
// and the amounts as the window's locale writes them.
QString vat_group_text(const std::string& symbol, const tax::VatGroup& group) {
    QString name;
    if (english_window()) {
        name = qs(exporters::vat_group_name(group));
    } else {
        // A non-finite rate is written as 0 in the name; the shortest form prints 7.5 as "7,5" in
        // German rather than with trailing zeros.
        const double rate = std::isfinite(group.tax_rate) ? group.tax_rate : 0.0;
        name = Words::tr("VAT %1 %")
                   .arg(window_locale().toString(rate, 'g', QLocale::FloatingPointShortest));
        // The category is shown only when it is neither empty nor "S": a group with category "E"
        // reads "VAT 0 % (E)", while an "S" group shows the rate alone.
        if (group.vat_category != "S" && !group.vat_category.empty())
            name += QStringLiteral(" (") + qs(group.vat_category) + QLatin1Char(')');
    }
    return Words::tr("%1 on %2 \u00B7 %3")
        .arg(name, window_money(symbol, group.taxable), window_money(symbol, group.tax));
}

}  // namespace

// Both amounts are read before the description is checked, so a row with an unreadable price and
// no description reports the price. Only the quantity must be positive; the price is not bounded
// here.
LineItem collect_line(const LineTexts& line) {
    LineItem item;
    item.description = trimmed(line.description);
    item.unit_price = read_amount(line.unit_price, "Unit price");
    item.quantity = read_amount(line.quantity, "Quantity");
    if (item.description.empty())
        throw UserError(Words::tr("Every item row must have a description.").toStdString());
    // A quantity of 0 or below is refused; 0.5 passes.
    if (item.quantity <= 0)
        throw UserError(Words::tr("Item quantity must be greater than zero.").toStdString());
    item.line_total = rules::line_total(item.unit_price, item.quantity);
    item.receipt_number = trimmed(line.receipt);
    return item;
}

CollectedInvoice collect_form(const FormValues& v, const std::vector<LineTexts>& lines,
                              const std::optional<SettingsRecord>& settings, const InvoiceVat& vat,
                              std::string_view zero_rate_category) {
    CollectedInvoice out;
    InvoiceRecord& r = out.record;
    r.invoice_date = trimmed(v.invoice_date);
    // The invoice date is required and must be an ISO date; the due date may be left empty.
    check_date(r.invoice_date, "Invoice date", true);
    r.due_date = trimmed(v.due_date);
    check_date(r.due_date, "Due date", false);
    r.business_name = trimmed(v.business_name);
    if (r.business_name.empty())
        throw UserError(Words::tr("Business name is required.").toStdString());
    r.invoice_number = trimmed(v.invoice_number);
    if (r.invoice_number.empty())
        throw UserError(Words::tr("Invoice number is required.").toStdString());
    r.customer_name = trimmed(v.customer_name);
    if (r.customer_name.empty())
        throw UserError(Words::tr("Customer name is required.").toStdString());

    // Rows are collected in order, and the first failing row stops the whole pass with its
    // sentence; an empty row list yields no items without an error.
    for (const auto& line : lines) out.items.push_back(collect_line(line));
    r.tax_rate = read_amount(v.tax_rate, "Tax rate");
    r.discount = read_amount(v.discount, "Discount");
    r.amount_paid = read_amount(v.amount_paid, "Amount paid");
    // The VAT data is checked only after every row and amount has been read, against the number of
    // collected rows and the tax rate just read.
    tax::check_vat(vat, out.items.size(), r.tax_rate, zero_rate_category);
    const tax::TaxBreakdown breakdown =
        tax::compute_breakdown(r, out.items, vat, zero_rate_category);
    const auto& totals = breakdown.totals;
    // Applied to the totals before any of them is copied into the record.
    rules::require_finite(totals);
    // Only VAT groups round the lines' nets; one rate keeps each product as it is.
    if (breakdown.rounded)
        for (std::size_t i = 0; i < out.items.size(); ++i)
            out.items[i].line_total = breakdown.line_totals[i];
    out.vat = vat;
    r.subtotal = totals.subtotal;
    r.tax_amount = totals.tax;
    r.total = totals.total;
    r.balance_due = totals.balance;
    // The status comes from the status rule applied to the typed status word, the total and the
    // amount paid.
    r.status = rules::status_rule(ss(v.status), totals.total, r.amount_paid);

    // Without settings the contact fields keep the record's own defaults; the currency symbol is
    // still set below in either case.
    if (settings) {
        r.business_address = settings->business_address;
        r.business_phone = settings->business_phone;
        r.business_email = settings->business_email;
        r.business_website = settings->website;
    }
    r.currency_symbol = currency_symbol_of(settings);
    r.logo_path = trimmed(v.logo_path);
    // These multi-line fields use QString::trimmed, which cuts whitespace only at both ends and
    // keeps the inner line breaks.
    r.customer_address = ss(v.customer_address.trimmed());
    r.customer_phone = trimmed(v.customer_phone);
    r.customer_email = trimmed(v.customer_email);
    r.notes = ss(v.notes.trimmed());
    r.payment_terms = ss(v.payment_terms.trimmed());
    // A draft kept before languages came has none: English, as every invoice was then.
    if (!v.document_language.isEmpty()) r.document_language = ss(v.document_language);
    return out;
}

// Unlike collect_line, there is no quantity check here, so a zero or negative quantity still gives
// a product; either amount failing gives nothing.
std::optional<double> live_line_total(const LineTexts& line) {
    try {
        const double price = read_amount(line.unit_price, "Unit price");
        const double quantity = read_amount(line.quantity, "Quantity");
        return rules::line_total(price, quantity);
    } catch (const UserError&) {
        return std::nullopt;
    }
}

QString line_total_text(const LineTexts& line, const QString& symbol) {
    const auto total = live_line_total(line);
    return total ? figure(ss(symbol), *total) : Words::tr("Invalid");
}

LiveSummary live_summary(const FormValues& v, const std::vector<LineTexts>& lines,
                         const QString& symbol, const InvoiceVat& vat,
                         std::string_view zero_rate_category) {
    // The rows that parse, with their VAT data beside them; the others count for nothing.
    std::vector<double> prices;
    // prices and quantities stay parallel because both are pushed only after both amounts of a row
    // parse.
    std::vector<double> quantities;
    InvoiceVat parsed;
    // Allowances and charges belong to the whole invoice and are copied whole, whichever rows
    // parse.
    parsed.allowances_charges = vat.allowances_charges;
    prices.reserve(lines.size());
    quantities.reserve(lines.size());
    const bool with_lines = !vat.lines.empty();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            const double price = rules::parse_number(typed_amount(lines[i].unit_price), "Unit price");
            const double quantity = rules::parse_number(typed_amount(lines[i].quantity), "Quantity");
            prices.push_back(price);
            quantities.push_back(quantity);
            if (with_lines) parsed.lines.push_back(vat.line(i));
        } catch (const UserError&) {
        }
    }
    // The same lenient paid amount feeds both the breakdown and the status rule below.
    const double paid = lenient(v.amount_paid, "Amount paid");
    const tax::TaxBreakdown breakdown =
        tax::compute_breakdown(prices, quantities, lenient(v.tax_rate, "Tax rate"),
                               lenient(v.discount, "Discount"), paid, parsed, zero_rate_category);
    const auto& totals = breakdown.totals;
    const std::string sym = ss(symbol);
    LiveSummary out;
    // Group texts appear only when the breakdown shows groups and its figures are within the
    // limit; otherwise vat_groups stays empty.
    if (breakdown.shows_groups() && breakdown.within_limit)
        for (const tax::VatGroup& group : breakdown.groups)
            out.vat_groups.push_back(vat_group_text(sym, group));
    out.subtotal = figure(sym, totals.subtotal);
    out.tax = figure(sym, totals.tax);
    out.total = figure(sym, totals.total);
    out.balance = figure(sym, totals.balance);
    const std::string status = ss(v.status);
    // A status the user chose is shown as typed; any other status word is replaced by what the
    // status rule derives from the live total and the amount paid.
    out.status = rules::is_chosen_status(status)
                     ? v.status
                     : qs(rules::status_rule(status, totals.total, paid));
    return out;
}

}  // namespace tallyforge::app

// The invoice form as typed text and the checks that turn it into a record: the strict
// collection that a save and every export run, and the lenient live pass of the summary.
// Nothing here knows a widget; the workspace reads its fields into these values.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>
#include <optional>
#include <vector>

#include "core/records.h"
#include "core/vat_lines.h"

namespace tallyforge::app {

// Every field of the form as text, in the order in which a caller fills them.
struct FormValues {
    QString business_name;
    QString logo_path;
    QString invoice_number;
    QString invoice_date;
    QString due_date;
    QString customer_name;
    QString customer_phone;
    QString customer_email;
    QString customer_address;
    QString tax_rate;
    QString discount;
    QString amount_paid;
    QString status = "Unpaid";
    QString notes;
    QString payment_terms;
    // The document language's code: "en", "de" or "fr".
    QString document_language = QStringLiteral("en");

    bool operator==(const FormValues&) const = default;
};

// One line-item row as typed.
struct LineTexts {
    QString description;
    QString unit_price;
    QString quantity;
    QString receipt;

    bool operator==(const LineTexts&) const = default;
};

struct CollectedInvoice {
    InvoiceRecord record;
    std::vector<LineItem> items;
    InvoiceVat vat;  // the lines' rates and units, allowances and charges, if any
};

// The strict line: throws UserError with the first failing sentence.
LineItem collect_line(const LineTexts& line);

// The strict pass, in the fixed order of checks (dates, business name, number, customer,
// rows, amounts, sums); throws UserError with the first sentence. The business's contact
// details and the currency symbol come from `settings`. The lines' rates, allowances and
// charges of `vat` are checked after the amounts, and the figures reckoned with them;
// `zero_rate_category` is the e-invoice's category for lines at rate 0 that name none.
CollectedInvoice collect_form(const FormValues& values, const std::vector<LineTexts>& lines,
                              const std::optional<SettingsRecord>& settings,
                              const InvoiceVat& vat = {}, std::string_view zero_rate_category = {});

// The unit price times the quantity, or nothing when either fails to parse.
std::optional<double> live_line_total(const LineTexts& line);
// What a row shows as its line total: the amount, "Invalid" for text that is no number,
// or the save's own words when the product is too large to be a number.
QString line_total_text(const LineTexts& line, const QString& symbol);

// The live summary: the four figures as shown and the status word after the status rule.
struct LiveSummary {
    QString subtotal;
    QString tax;
    QString total;
    QString balance;
    QString status;
    // With more than one VAT group or any allowance or charge: one text per group,
    // "VAT 19 % on €89.98 · €17.10"; otherwise empty.
    QStringList vat_groups;
};
// Rows and amounts that do not parse count as 0. A figure that is no finite number shows
// what a save would say about it instead.
LiveSummary live_summary(const FormValues& values, const std::vector<LineTexts>& lines,
                         const QString& symbol, const InvoiceVat& vat = {},
                         std::string_view zero_rate_category = {});

// Shown in place of a figure too large to be a number.
inline constexpr const char* TOO_LARGE_TEXT = QT_TRANSLATE_NOOP("Words", "Too large to add up");

}  // namespace tallyforge::app

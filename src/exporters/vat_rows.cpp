// Labels of the VAT rows the documents print.
#include "exporters/vat_rows.h"

#include <algorithm>

#include "core/invoice_rules.h"
#include "exporters/common.h"
#include "exporters/document_formats.h"
#include "exporters/document_words.h"

namespace tallyforge::exporters {
namespace {

// Finds the reason code by exact match in the charge table when `charge` is set, else in the
// allowance table, and returns that entry's name as document_code_word words it for the language.
// An unknown or empty code gives an empty string, so allowance_charge_label falls back to the
// plain word.
std::string code_name(std::string_view code, bool charge, std::string_view language) {
    const auto find = [&](const auto& codes) -> std::string {
        const auto it = std::find_if(codes.begin(), codes.end(),
                                     [&](const CodeName& c) { return c.code == code; });
        return it == codes.end()
                   ? std::string()
                   : document_code_word(language, it->name,
                                        charge ? "charge reason" : "allowance reason");
    };
    return charge ? find(CHARGE_REASON_CODES) : find(ALLOWANCE_REASON_CODES);
}

}  // namespace

std::string vat_rate_text(double rate, std::string_view language) {
    return document_number(language, number_or_zero(rate)) + " %";
}

// Category "S" and an empty category both print the rate alone. Any other category goes in front
// of the rate text, so category "E" at rate 0 gives "E " followed by vat_rate_text(0).
std::string line_vat_text(const tax::LineGroupKey& key, std::string_view language) {
    if (key.vat_category == "S" || key.vat_category.empty())
        return vat_rate_text(key.tax_rate, language);
    return key.vat_category + " " + vat_rate_text(key.tax_rate, language);
}

std::string vat_group_name(const tax::VatGroup& group, std::string_view language) {
    std::string name = document_sentence(language, QT_TRANSLATE_NOOP("Document", "VAT %1"),
                                         {vat_rate_text(group.tax_rate, language)});
    // Same category rule as line_vat_text, but the category goes in parentheses after the name.
    if (group.vat_category != "S" && !group.vat_category.empty())
        name += " (" + group.vat_category + ")";
    return name;
}

std::string vat_group_label(const InvoiceRecord& invoice, const tax::VatGroup& group) {
    return document_sentence(
        invoice.document_language, QT_TRANSLATE_NOOP("Document", "%1 on %2"),
        {vat_group_name(group, invoice.document_language), currency(invoice, group.taxable)});
}

std::string allowance_charge_label(const tax::TaxBreakdown& breakdown,
                                   const tax::AllowanceChargePart& part,
                                   std::string_view language) {
    // Trimming first means a reason of only spaces counts as empty and falls through to the code's
    // name.
    std::string label = invoice_rules::trim(part.reason);
    if (label.empty()) label = code_name(part.reason_code, part.charge, language);
    if (label.empty())
        label = part.charge ? document_text(language, QT_TRANSLATE_NOOP("Document", "Charge"))
                            : document_text(language, QT_TRANSLATE_NOOP("Document", "Allowance"));
    // The suffix appears only when there are at least two groups. A part.group outside the list
    // adds nothing instead of indexing past the vector.
    if (breakdown.groups.size() > 1 && part.group < breakdown.groups.size())
        label += " (" + vat_group_name(breakdown.groups[part.group], language) + ")";
    return label;
}

std::string quantity_text(double quantity, const LineVat& line, std::string_view language) {
    std::string text = document_number(language, number_or_zero(quantity));
    const std::string unit = unit_label(line.unit_code);
    if (!unit.empty())
        text += " " + (unit == line.unit_code ? unit : document_code_word(language, unit, "unit"));
    return text;
}

}  // namespace tallyforge::exporters

// Labels of the VAT rows the documents print.
#include "exporters/vat_rows.h"

#include <algorithm>

#include "core/invoice_rules.h"
#include "exporters/common.h"

namespace tallyforge::exporters {
namespace {

std::string code_name(std::string_view code, bool charge) {
    const auto find = [&](const auto& codes) -> std::string {
        const auto it = std::find_if(codes.begin(), codes.end(),
                                     [&](const CodeName& c) { return c.code == code; });
        return it == codes.end() ? std::string() : std::string(it->name);
    };
    return charge ? find(CHARGE_REASON_CODES) : find(ALLOWANCE_REASON_CODES);
}

}  // namespace

std::string vat_rate_text(double rate) {
    return invoice_rules::general_number_text(number_or_zero(rate)) + " %";
}

std::string line_vat_text(const tax::LineGroupKey& key) {
    if (key.vat_category == "S" || key.vat_category.empty()) return vat_rate_text(key.tax_rate);
    return key.vat_category + " " + vat_rate_text(key.tax_rate);
}

std::string vat_group_name(const tax::VatGroup& group) {
    std::string name = "VAT " + vat_rate_text(group.tax_rate);
    if (group.vat_category != "S" && !group.vat_category.empty())
        name += " (" + group.vat_category + ")";
    return name;
}

std::string vat_group_label(const InvoiceRecord& invoice, const tax::VatGroup& group) {
    return vat_group_name(group) + " on " + currency(invoice, group.taxable);
}

std::string allowance_charge_label(const tax::TaxBreakdown& breakdown,
                                   const tax::AllowanceChargePart& part) {
    std::string label = invoice_rules::trim(part.reason);
    if (label.empty()) label = code_name(part.reason_code, part.charge);
    if (label.empty()) label = part.charge ? "Charge" : "Allowance";
    if (breakdown.groups.size() > 1 && part.group < breakdown.groups.size())
        label += " (" + vat_group_name(breakdown.groups[part.group]) + ")";
    return label;
}

std::string quantity_text(double quantity, const LineVat& line) {
    std::string text = invoice_rules::general_number_text(number_or_zero(quantity));
    const std::string unit = unit_label(line.unit_code);
    if (!unit.empty()) text += " " + unit;
    return text;
}

}  // namespace tallyforge::exporters

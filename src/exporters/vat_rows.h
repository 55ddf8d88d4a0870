// The words the documents use for an invoice's VAT groups, allowances and charges: the VAT
// column of a line, the row of each group in the totals and the row of each allowance or
// charge, so that the PDF, the workbook and the CSV file say the same thing.
#pragma once

#include <string>
#include <string_view>

#include "core/records.h"
#include "core/tax_breakdown.h"
#include "core/vat_lines.h"

namespace tallyforge::exporters {

// A rate as the documents print it: "19 %", "7.5 %".
std::string vat_rate_text(double rate, std::string_view language = "en");
// A line's VAT as its column shows it: "19 %" for the standard category, "E 0 %" otherwise.
std::string line_vat_text(const tax::LineGroupKey& key, std::string_view language = "en");
// The group's row label without its base: "VAT 19 %", "VAT 0 % (E)"; "USt. 19 %" in German.
std::string vat_group_name(const tax::VatGroup& group, std::string_view language = "en");
// The group's row label in the totals: "VAT 19 % on $89.98", in the invoice's language.
std::string vat_group_label(const InvoiceRecord& invoice, const tax::VatGroup& group);
// An allowance's or charge's label: its reason, else the name of its reason code, else
// "Allowance" or "Charge"; with the group it lands in when the invoice has more than one
// ("Discount (VAT 19 %)").
std::string allowance_charge_label(const tax::TaxBreakdown& breakdown,
                                   const tax::AllowanceChargePart& part,
                                   std::string_view language = "en");
// The quantity column's text: the number, then the line's unit when it prints one ("3 hour").
std::string quantity_text(double quantity, const LineVat& line, std::string_view language = "en");

}  // namespace tallyforge::exporters

// An invoice's VAT data in JSON: the optional keys of each item ("tax_rate", "vat_category",
// "exemption_reason", "unit_code"), the "allowances_charges" list and the "vat_breakdown"
// that show prints. An invoice without the data is written exactly as before.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/credit_notes.h"
#include "core/records.h"
#include "core/tax_breakdown.h"
#include "core/vat_lines.h"
#include "json_reader.h"
#include "json_writer.h"

namespace tallyforge::exporters {

// The items as an array: each with its five keys, then those of its VAT data that are set.
void write_items_json(JsonWriter& json, const std::vector<LineItem>& items, const InvoiceVat& vat);
void write_json(JsonWriter& json, const AllowanceCharge& entry);
// [{"vat_category", "tax_rate", "taxable", "tax"}, ...], one object per group.
void write_vat_breakdown(JsonWriter& json, const tax::TaxBreakdown& breakdown);
// The members after "items": "allowances_charges" when there is any, "vat_breakdown" when the
// breakdown shows groups (more than one, or any allowance or charge).
void write_vat_members(JsonWriter& json, const InvoiceVat& vat, const tax::TaxBreakdown& breakdown);

// The JSON invoice file, the one writer of it: with VAT data the items' keys and the
// "allowances_charges" list, and a credit note's "document" object when `credit` is given. An
// invoice without either is written exactly as before they existed.
std::string invoice_file_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                              const InvoiceVat& vat, std::string_view generated_at,
                              const std::optional<database::CreditLink>& credit = std::nullopt);

// Reads the VAT data of an invoice file's root object (its "items" already checked to be a
// list of objects) and checks them with tax::check_vat against the invoice's rate and
// `zero_rate_category`. Throws UserError with a sentence that says what and where.
InvoiceVat read_vat_json(const JsonValue& root, double invoice_tax_rate,
                         std::string_view zero_rate_category);

}  // namespace tallyforge::exporters

// The XLSX documents: one invoice as a workbook with live formulas, and a list of invoices
// as a register.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/progress.h"
#include "core/credit_notes.h"
#include "core/records.h"
#include "core/vat_lines.h"

namespace tallyforge::exporters {

// One sheet "Invoice" laid out like the printed invoice, whose line totals, subtotal, tax,
// total and balance are formulas over the prices, quantities, tax rate, discount and
// payment. Each formula carries its computed result, so viewers that do not calculate still
// show the right figures. An unreadable business logo is left out. Throws
// std::system_error or std::runtime_error with the system's or the library's message.
void export_invoice_excel(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                          const std::filesystem::path& output_path);
// The same for an invoice or, with `credit`, a credit note: titled "CREDIT NOTE", its number
// "Credit note #", with the line naming the invoice it corrects under the title.
void export_document_excel(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                           const std::filesystem::path& output_path,
                           const std::optional<database::CreditLink>& credit);
// The same for an invoice with VAT data, and a credit note's heading with `credit`. With VAT
// groups (more than one, or any allowance or charge) each line's net is rounded to the cent and
// its rate and category stand in columns F and G; the totals carry one row per allowance or
// charge and one per group, whose taxable amount (SUMIFS over the lines) and VAT (rounded
// once) are formulas. Otherwise exactly as above.
void export_invoice_excel_with_vat(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                   const InvoiceVat& vat, const std::filesystem::path& output_path,
                                   const std::optional<database::CreditLink>& credit = std::nullopt);

// One sheet "Invoice Register": a header row and one row per invoice, in the order given,
// amounts shown with `currency_symbol` exactly as passed. `progress` hears the rows laid
// out (then all of them, while the file is written); a Cancelled thrown by it before that
// leaves no file.
void export_invoice_register(const std::vector<InvoiceSummary>& invoices,
                             const std::filesystem::path& output_path,
                             const std::string& currency_symbol = "$",
                             const ProgressCallback& progress = {});

}  // namespace tallyforge::exporters

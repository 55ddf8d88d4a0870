// The CSV invoice: header fields, the line table and the amounts, one row each, for
// spreadsheets and accounting tools.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/credit_notes.h"
#include "core/records.h"
#include "core/vat_lines.h"

namespace tallyforge::exporters {

// The whole file: UTF-8 with byte-order mark, CR LF after every row, 19 + n rows.
// An invoice that uses VAT data (InvoiceVat::uses_new_data) gets four more columns in its
// line table (VAT Category, VAT Rate, Exemption Reason, Unit) and, after the notes, a table of
// its VAT groups and one of its allowances and charges. A credit note (`credit` given) has
// "Document,Credit note", its number and its reference in place of the invoice number's row.
// Any other invoice is written as it always was.
std::string invoice_csv_text(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                             const InvoiceVat& vat = {},
                             const std::optional<database::CreditLink>& credit = std::nullopt);
std::string invoice_csv_text(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                             const std::optional<database::CreditLink>& credit);

// Writes the file (parent folders created, an existing file replaced). Throws
// std::filesystem::filesystem_error or std::system_error with the system's message.
void export_invoice_csv(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                        const std::filesystem::path& output_path);
void export_invoice_csv(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                        const std::filesystem::path& output_path,
                        const std::optional<database::CreditLink>& credit);
void export_invoice_csv_with_vat(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                 const InvoiceVat& vat, const std::filesystem::path& output_path,
                                 const std::optional<database::CreditLink>& credit = std::nullopt);

}  // namespace tallyforge::exporters

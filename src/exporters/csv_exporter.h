// The CSV invoice: header fields, the line table and the amounts, one row each, for
// spreadsheets and accounting tools.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/credit_notes.h"
#include "core/records.h"

namespace tallyforge::exporters {

// The whole file: UTF-8 with byte-order mark, CR LF after every row, 19 + n rows. A credit note
// (`credit` given) has "Document,Credit note", its number and its reference in place of the
// invoice number's row; an invoice's file is as it always was.
std::string invoice_csv_text(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                             const std::optional<database::CreditLink>& credit = std::nullopt);

// Writes the file (parent folders created, an existing file replaced). Throws
// std::filesystem::filesystem_error or std::system_error with the system's message.
void export_invoice_csv(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                        const std::filesystem::path& output_path);
void export_invoice_csv(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                        const std::filesystem::path& output_path,
                        const std::optional<database::CreditLink>& credit);

}  // namespace tallyforge::exporters

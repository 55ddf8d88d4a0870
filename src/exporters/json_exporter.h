// The JSON invoice: the collected record and its lines under a small envelope that names
// the program and the time of writing.
#pragma once

#include <filesystem>
#include <vector>

#include "core/credit_notes.h"
#include "core/records.h"
#include "core/vat_lines.h"

namespace tallyforge::exporters {

// Writes the file (parent folders created, an existing file replaced). Throws
// std::filesystem::filesystem_error or std::system_error with the system's message.
// A credit note (`credit` given) carries "document": {"type": "credit_note", "corrects": {...}}
// after its items; an invoice's file is as it always was.
void export_invoice_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                         const std::filesystem::path& output_path);
// The same with the invoice's VAT data: the items' VAT keys and the allowances and charges,
// written only when the invoice uses them.
void export_invoice_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                         const InvoiceVat& vat, const std::filesystem::path& output_path,
                         const std::optional<database::CreditLink>& credit = std::nullopt);
void export_invoice_json(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                         const std::filesystem::path& output_path,
                         const std::optional<database::CreditLink>& credit);

}  // namespace tallyforge::exporters

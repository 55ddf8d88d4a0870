// Writing one invoice as a document file, the writer chosen by the file's extension:
// .pdf, .xlsx, .csv or .json in any letter case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/credit_notes.h"
#include "core/document_settings.h"
#include "core/records.h"
#include "core/vat_lines.h"
#include "exporters/payment_code.h"

namespace tallyforge::cli {

enum class DocumentKind { pdf, xlsx, csv, json };

// The extension of `path` with its point, in lower case (".pdf").
std::string lower_extension(const std::filesystem::path& path);

// The kind that the extension of `path` names, or nothing for any other extension.
std::optional<DocumentKind> document_kind(const std::filesystem::path& path);

// Writes `invoice` and `items` to `path` with the writer of `kind`, a PDF's pages on `paper`,
// with the invoice's VAT data (line rates and units, allowances and charges), the payment code
// beside the totals when one is given, and a credit note's `credit`, the invoice it corrects.
void write_invoice_document(DocumentKind kind, const InvoiceRecord& invoice,
                            const std::vector<LineItem>& items, const InvoiceVat& vat,
                            const std::filesystem::path& path, PaperSize paper,
                            const exporters::PaymentCode* payment_code = nullptr,
                            const std::optional<database::CreditLink>& credit = std::nullopt);

}  // namespace tallyforge::cli

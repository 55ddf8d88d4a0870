// The Factur-X / ZUGFeRD invoice (profile EN 16931): the PDF invoice as an archival PDF/A-3b
// file that carries the same invoice as CII XML, for people and programs alike.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/credit_notes.h"
#include "core/document_settings.h"
#include "core/records.h"
#include "core/vat_lines.h"

namespace tallyforge::exporters {

// The invoice PDF, its pages on `paper`, as PDF/A-3b with `cii_xml` embedded as factur-x.xml.
// Parent folders are created. Throws as export_invoice_pdf does, and std::runtime_error when
// the embedded fonts are missing. The drawn pages show the invoice's VAT groups as the PDF does.
void export_invoice_facturx(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                            const std::string& cii_xml, const std::filesystem::path& output_path,
                            PaperSize paper, const InvoiceVat& vat = {},
                            const std::optional<database::CreditLink>& credit = std::nullopt);

// The same document as bytes, the brand logo of the footer taken from `brand_logo`.
std::string invoice_facturx_bytes(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                  const std::string& cii_xml,
                                  const std::filesystem::path& brand_logo,
                                  PaperSize paper = PaperSize::letter,
                                  const InvoiceVat& vat = {},
                                  const std::optional<database::CreditLink>& credit = std::nullopt);

}  // namespace tallyforge::exporters

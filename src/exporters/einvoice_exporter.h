// Writing an invoice as an e-invoice file, after a pre-flight that lists every missing or
// invalid datum: nothing is written unless the list is empty.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document_settings.h"
#include "core/einvoice_data.h"
#include "core/errors.h"
#include "core/records.h"
#include "einvoice_document.h"

namespace tallyforge::exporters {

// The pre-flight's refusal: what() holds one sentence per line, problems() the sentences.
class EinvoiceRefused : public UserError {
public:
    explicit EinvoiceRefused(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

// The kind a name of the command line names ("xrechnung-cii", "xrechnung-ubl",
// "peppol-ubl", "factur-x"), or nothing.
std::optional<EinvoiceKind> einvoice_kind(std::string_view name);
std::string_view einvoice_kind_name(EinvoiceKind kind);
// The file name extension of the kind, with its point: ".xml", or ".pdf" for Factur-X.
std::string_view einvoice_extension(EinvoiceKind kind);

// The XML of a prepared document whose problems list is empty (CII for Factur-X).
std::string einvoice_xml(const EinvoiceDocument& doc);

// Prepares the e-invoice and writes it to `output_path` (Factur-X as the invoice PDF that
// carries the CII XML, its pages on `paper`), as a credit note of `corrects` when given; throws EinvoiceRefused (and writes
// nothing) when the pre-flight lists anything.
void export_einvoice(EinvoiceKind kind, const InvoiceRecord& invoice,
                     const std::vector<LineItem>& items, const EinvoiceSettings& seller,
                     const EinvoiceDetails& details, const std::filesystem::path& output_path,
                     PaperSize paper = PaperSize::letter,
                     const std::optional<CorrectedInvoice>& corrects = std::nullopt);
// The same for an invoice with VAT data: one VAT breakdown per group, the allowances and
// charges, each line's category, rate and unit.
void export_einvoice(EinvoiceKind kind, const InvoiceRecord& invoice,
                     const std::vector<LineItem>& items, const InvoiceVat& vat,
                     const EinvoiceSettings& seller, const EinvoiceDetails& details,
                     const std::filesystem::path& output_path, PaperSize paper = PaperSize::letter,
                     const std::optional<CorrectedInvoice>& corrects = std::nullopt);

}  // namespace tallyforge::exporters

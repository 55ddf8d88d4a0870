// Dispatch from a file extension to the invoice writers of the exporters.
#include "invoice_documents.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "exporters/csv_exporter.h"
#include "exporters/document_writers.h"
#include "exporters/json_exporter.h"

namespace tallyforge::cli {

// Only the last extension counts, and it keeps its point: "q1.Invoice.PDF" gives ".pdf", and a
// name without one gives the empty string.
std::string lower_extension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Bytes are passed to std::tolower as unsigned char, because a negative char value is not a
    // valid argument to it.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Lowering the extension first makes ".PDF" and ".pdf" the same kind. An empty or unlisted
// extension yields nothing, so the caller can turn down the path before choosing a writer.
std::optional<DocumentKind> document_kind(const std::filesystem::path& path) {
    const std::string extension = lower_extension(path);
    const auto is = [&](const char* e) { return extension == e; };
    if (is(".pdf")) return DocumentKind::pdf;
    if (is(".xlsx")) return DocumentKind::xlsx;
    if (is(".csv")) return DocumentKind::csv;
    if (is(".json")) return DocumentKind::json;
    return std::nullopt;
}

void write_invoice_document(DocumentKind kind, const InvoiceRecord& invoice,
                            const std::vector<LineItem>& items, const InvoiceVat& vat,
                            const std::filesystem::path& path, PaperSize paper,
                            const exporters::PaymentCode* payment_code,
                            const std::optional<database::CreditLink>& credit) {
    // Each case returns at once. A kind outside the four enumerators falls out of the switch and
    // writes nothing.
    switch (kind) {
        case DocumentKind::pdf:
            // With a payment code, the code's PDF writer is used and `credit` is not passed on.
            // Without one, the plain PDF writer receives `credit`.
            if (payment_code)
                exporters::document_writers().export_invoice_pdf_with_code(
                    invoice, items, vat, path, paper, *payment_code);
            else
                exporters::document_writers().export_invoice_pdf(invoice, items, vat, path, paper,
                                                                 credit);
            return;
        // The spreadsheet goes through the same document_writers() object as the PDF, while CSV
        // and JSON use free exporter functions. All three receive `credit`.
        case DocumentKind::xlsx:
            exporters::document_writers().export_invoice_excel(invoice, items, vat, path, credit);
            return;
        case DocumentKind::csv:
            exporters::export_invoice_csv_with_vat(invoice, items, vat, path, credit);
            return;
        case DocumentKind::json:
            exporters::export_invoice_json(invoice, items, vat, path, credit);
            return;
    }
}

}  // namespace tallyforge::cli

// The e-invoice kinds and the one function that writes any of them.
#include "einvoice_exporter.h"

#include "einvoice_xml.h"
#include "exporters/document_writers.h"
#include "output_file.h"

namespace tallyforge::exporters {
namespace {

// Joins the sentences with a line feed between each pair and none at the end, which is how
// EinvoiceRefused's what() text holds one sentence per line.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

struct KindName {
    EinvoiceKind kind;
    std::string_view name;
};
// The one table both lookups below read, so a kind's command line name and the kind it maps back
// to always agree.
constexpr KindName KIND_NAMES[] = {
    {EinvoiceKind::xrechnung_cii, "xrechnung-cii"},
    {EinvoiceKind::xrechnung_ubl, "xrechnung-ubl"},
    {EinvoiceKind::peppol_ubl, "peppol-ubl"},
    {EinvoiceKind::factur_x, "factur-x"},
};

}  // namespace

EinvoiceRefused::EinvoiceRefused(std::vector<std::string> problems)
    : UserError(joined(problems)), problems_(std::move(problems)) {}

std::optional<EinvoiceKind> einvoice_kind(std::string_view name) {
    for (const KindName& k : KIND_NAMES)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

// Yields an empty view for a kind the table does not list.
std::string_view einvoice_kind_name(EinvoiceKind kind) {
    for (const KindName& k : KIND_NAMES)
        if (k.kind == kind) return k.name;
    return {};
}

std::string_view einvoice_extension(EinvoiceKind kind) {
    return kind == EinvoiceKind::factur_x ? ".pdf" : ".xml";
}

std::string einvoice_xml(const EinvoiceDocument& doc) {
    // Factur-X embeds CII, so it shares the CII writer; both UBL kinds go to the UBL writer.
    const bool cii = doc.kind == EinvoiceKind::xrechnung_cii || doc.kind == EinvoiceKind::factur_x;
    return cii ? cii_invoice_xml(doc) : ubl_invoice_xml(doc);
}

void export_einvoice(EinvoiceKind kind, const InvoiceRecord& invoice,
                     const std::vector<LineItem>& items, const EinvoiceSettings& seller,
                     const EinvoiceDetails& details, const std::filesystem::path& output_path,
                     PaperSize paper, const std::optional<CorrectedInvoice>& corrects) {
    // Delegates with an empty InvoiceVat, so both overloads run the same preparation and writing
    // path.
    export_einvoice(kind, invoice, items, InvoiceVat{}, seller, details, output_path, paper,
                    corrects);
}

void export_einvoice(EinvoiceKind kind, const InvoiceRecord& invoice,
                     const std::vector<LineItem>& items, const InvoiceVat& vat,
                     const EinvoiceSettings& seller, const EinvoiceDetails& details,
                     const std::filesystem::path& output_path, PaperSize paper,
                     const std::optional<CorrectedInvoice>& corrects) {
    EinvoiceDocument doc = prepare_einvoice(kind, invoice, items, vat, seller, details);
    // Set before any XML is produced, so the written document names the corrected invoice;
    // prepare_einvoice is not given it, so its problems list says nothing about it.
    doc.corrects = corrects;
    // The refusal is thrown before either writer runs, so nothing is written to output_path for a
    // refused invoice.
    if (!doc.problems.empty()) throw EinvoiceRefused(doc.problems);
    if (kind == EinvoiceKind::factur_x)
        document_writers().export_invoice_facturx(
            invoice, items, einvoice_xml(doc), output_path, paper, vat,
            // The drawn pages are a credit note's too.
            corrects ? std::optional(database::CreditLink{0, corrects->number, corrects->date, {}})
                     : std::nullopt);
    else
        write_output_file(output_path, einvoice_xml(doc));
}

}  // namespace tallyforge::exporters

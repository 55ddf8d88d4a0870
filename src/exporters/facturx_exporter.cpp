// Factur-X: the invoice drawn with fonts embedded as subsets of its characters, then finished as
// PDF/A-3b with the CII XML attached as the document's alternative form and the Factur-X XMP schema
// naming it.
#include "exporters/facturx_exporter.h"

#include "core/app_paths.h"
#include "exporters/output_file.h"
#include "exporters/pdf_document.h"
#include "exporters/pdf_exporter.h"
#include "exporters/pdfa_file.h"

namespace tallyforge::exporters {
namespace {

// The extension schema that tells a reader which attachment holds the invoice data and at
// which profile (Factur-X 1.0, the same schema ZUGFeRD 2.x uses).
pdf::XmpExtensionSchema facturx_schema() {
    return {"Factur-X PDFA Extension Schema",
            "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#",
            "fx",
            {{"DocumentFileName", "The name of the embedded XML document", "factur-x.xml"},
             {"DocumentType", "The type of the hybrid document in capital letters, e.g. INVOICE or ORDER",
              "INVOICE"},
             {"Version", "The actual version of the standard applying to the embedded XML document",
              "1.0"},
             {"ConformanceLevel", "The conformance level of the embedded XML document", "EN 16931"}}};
}

}  // namespace

std::string invoice_facturx_bytes(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                  const std::string& cii_xml,
                                  const std::filesystem::path& brand_logo, PaperSize paper,
                                  const InvoiceVat& vat,
                                  const std::optional<database::CreditLink>& credit) {
    const std::string drawn = invoice_pdf_bytes(invoice, items, brand_logo,
                                                pdf::FontSource::embedded, paper, nullptr, vat,
                                                credit);
    const pdf::AssociatedFile xml{"factur-x.xml", "text/xml", "Alternative",
                                  "Factur-X invoice data (CII)", cii_xml};
    std::vector<pdf::PrecompressedFont> fonts;
    for (const pdf::SharedFontProgram& program : pdf::shared_font_programs())
        fonts.push_back({program.name_prefix, *program.deflated, program.length});
    return pdf::pdfa3b_with_associated_file(drawn, xml, {facturx_schema()}, fonts);
}

void export_invoice_facturx(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                            const std::string& cii_xml, const std::filesystem::path& output_path,
                            PaperSize paper, const InvoiceVat& vat,
                            const std::optional<database::CreditLink>& credit) {
    create_parent_folder(output_path);
    write_output_file(output_path,
                      invoice_facturx_bytes(invoice, items, cii_xml, app_paths::default_logo(),
                                            paper, vat, credit));
}

}  // namespace tallyforge::exporters

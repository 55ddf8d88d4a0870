/*
 * Makes the files an invoice keeps when it is issued, and copies them back out on export.
 * kept_file_maker reads all the inputs from the database at once and returns a maker. The maker's
 * make callback, given the final number, renders the PDF and, when the seller's settings are
 * complete, the e-invoice XML. The maker also carries the revision and update time read with the
 * invoice. write_kept_file later writes the stored bytes of one kind to a path.
 */
#include "kept_documents.h"

#include "core/app_paths.h"
#include "core/credit_notes.h"
#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "core/vat_store.h"
#include "exporters/document_writers.h"
#include "exporters/einvoice_exporter.h"
#include "exporters/output_file.h"
#include "exporters/payment_code.h"

namespace tallyforge::exporters {

database::KeptFileMaker kept_file_maker(std::int64_t invoice_id) {
    const StoredInvoiceWithItems stored = database::get_invoice(invoice_id);
    database::KeptFileMaker maker;
    maker.revision = stored.invoice.revision;
    maker.updated_at = stored.invoice.updated_at;
    const PaperSize paper = paper_size_of(database::load_document_settings());
    const EinvoiceSettings seller = database::load_einvoice_settings();
    const EinvoiceDetails details = database::load_invoice_einvoice(invoice_id);
    const InvoiceVat vat = database::load_invoice_vat(invoice_id);
    const std::optional<database::CreditLink> credit = database::load_credit_link(invoice_id);
    // The lambda captures all its data by value, so make() reads nothing more from the database
    // and needs only the final number.
    maker.make = [record = stored.invoice.record, items = stored.items, vat, credit, paper, seller,
                  details](const std::string& final_number) {
        InvoiceRecord invoice = record;
        invoice.invoice_number = final_number;
        EinvoiceDocument doc = prepare_einvoice(KEPT_EINVOICE, invoice, items, vat, seller, details);
        // A credit note's e-invoice names the number and date of the invoice it corrects.
        if (credit) doc.corrects = CorrectedInvoice{credit->corrects_number, credit->corrects_date};
        const bool einvoice = seller_settings_complete(doc);
        // Problems stop the issue only when the e-invoice would be made. With incomplete seller
        // settings, the issue goes on with the PDF alone.
        if (einvoice && !doc.problems.empty()) {
            std::string sentences;
            for (const std::string& problem : doc.problems) sentences += "\n" + problem;
            throw UserError("its e-invoice (" + kept_kind(KEPT_EINVOICE) +
                            "), which is kept with it, cannot be made:" + sentences);
        }
        std::vector<database::KeptFile> files;
        // The PDF as it is sent: with the payment code for the balance at issue, where one is due.
        // A credit note asks for no payment.
        const std::optional<PaymentCode> code =
            credit ? std::nullopt : book_payment_code(invoice);
        files.push_back({database::KEPT_PDF, document_writers().invoice_pdf_bytes(
                                                 invoice, items, app_paths::default_logo(),
                                                 pdf::FontSource::standard, paper,
                                                 code ? &*code : nullptr, vat, credit)});
        // Stored under the kept_kind name, the name write_kept_file is later asked for.
        if (einvoice) files.push_back({kept_kind(KEPT_EINVOICE), einvoice_xml(doc)});
        return files;
    };
    return maker;
}

std::string kept_kind(EinvoiceKind kind) { return std::string(einvoice_kind_name(kind)); }

bool write_kept_file(std::int64_t invoice_id, const std::string& kind,
                     const std::filesystem::path& path) {
    const std::optional<database::KeptFile> kept = database::load_kept_file(invoice_id, kind);
    // Returns false without touching the path when nothing of this kind was kept.
    if (!kept) return false;
    write_output_file(path, kept->bytes);
    return true;
}

}  // namespace tallyforge::exporters

/*
 * Decides between credit note and invoice by whether the document's corrects field holds a value,
 * and every function here tests only that field. The two name tables are function-local statics
 * built once, so ubl_names can hand out references that stay valid for the whole program. The two
 * reference writers return at once for an invoice, so a serializer can call them on every
 * document.
 */
#include "einvoice_credit.h"

namespace tallyforge::exporters {

const char* document_type_code(const EinvoiceDocument& doc) { return doc.corrects ? "381" : "380"; }

const UblNames& ubl_names(const EinvoiceDocument& doc) {
    static const UblNames INVOICE = {
        "Invoice", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2", "cbc:InvoiceTypeCode",
        "cac:InvoiceLine", "cbc:InvoicedQuantity"};
    static const UblNames CREDIT_NOTE = {
        "CreditNote", "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2",
        "cbc:CreditNoteTypeCode", "cac:CreditNoteLine", "cbc:CreditedQuantity"};
    // Both tables name the same five elements, so a UBL writer can emit either document from one
    // code path by reading the fields of whichever table comes back.
    return doc.corrects ? CREDIT_NOTE : INVOICE;
}

void write_ubl_billing_reference(XmlWriter& xml, const EinvoiceDocument& doc) {
    if (!doc.corrects) return;
    xml.open("cac:BillingReference");
    xml.open("cac:InvoiceDocumentReference");
    xml.element("cbc:ID", doc.corrects->number);
    xml.optional_element("cbc:IssueDate", doc.corrects->date);
    xml.close();
    xml.close();
}

void write_cii_invoice_reference(XmlWriter& xml, const EinvoiceDocument& doc) {
    if (!doc.corrects) return;
    xml.open("ram:InvoiceReferencedDocument");
    xml.element("ram:IssuerAssignedID", doc.corrects->number);
    // The date is optional: with no BT-26 date only the IssuerAssignedID is written, rather than
    // an empty date element.
    if (!doc.corrects->date.empty()) {
        xml.open("ram:FormattedIssueDateTime");
        // Format 102 is the date-only form CCYYMMDD, so the ISO date loses its hyphens: 2024-03-15
        // becomes 20240315.
        xml.element("qdt:DateTimeString", compact_date_text(doc.corrects->date),
                    {{"format", "102"}});
        xml.close();
    }
    xml.close();
}

}  // namespace tallyforge::exporters

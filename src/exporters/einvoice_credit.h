// What makes an e-invoice a credit note (UNTDID 1001 type 381): the document's type code, the
// UBL CreditNote's root and line element names, and the reference to the corrected invoice
// (BT-25 number, BT-26 date) in either syntax. An invoice's document is unchanged by them.
#pragma once

#include "einvoice_document.h"
#include "xml_writer.h"

namespace tallyforge::exporters {

// "381" for a credit note, "380" for an invoice.
const char* document_type_code(const EinvoiceDocument& doc);

// The UBL document's element names: Invoice or CreditNote.
struct UblNames {
    const char* root;
    const char* root_namespace;
    const char* type_code;
    const char* line;
    const char* quantity;
};
const UblNames& ubl_names(const EinvoiceDocument& doc);

// UBL: cac:BillingReference/cac:InvoiceDocumentReference (ID, IssueDate) of a credit note;
// nothing for an invoice. Stands after the invoice period, before the attachments.
void write_ubl_billing_reference(XmlWriter& xml, const EinvoiceDocument& doc);
// CII: ram:InvoiceReferencedDocument (IssuerAssignedID, FormattedIssueDateTime) of a credit
// note; nothing for an invoice. Stands after the settlement's monetary summation.
void write_cii_invoice_reference(XmlWriter& xml, const EinvoiceDocument& doc);

}  // namespace tallyforge::exporters

// A credit note's e-invoice: the type 381 and the reference to the corrected invoice in either
// syntax, UBL's CreditNote names, and an invoice's XML untouched by any of it.
#include <gtest/gtest.h>

#include <string>

#include "exporters/einvoice_exporter.h"
#include "read_bytes.h"
#include "support/einvoice_samples.h"
#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

using testing::einvoice_record;
using testing::line;

// Checks that a credit note differs from an invoice only where it must. prepare_einvoice builds
// one document, and einvoice_xml writes it once as an invoice and once more after its corrects
// field is set; the two strings are then compared. For the UBL kinds the credit note switches to
// CreditNote element names, type 381 and a BillingReference. For the CII kinds it keeps its
// element names but writes type 381 and an InvoiceReferencedDocument. In every kind the plain
// invoice keeps type 380 and carries no reference, and a last test checks that export_einvoice
// passes its CorrectedInvoice through to the file it writes.
struct Written {
    std::string invoice;
    std::string credit_note;
};

// Both strings come from one prepared document, so any difference between them comes from corrects
// alone. Peppol gets peppol_seller, as elsewhere, so that the empty-problems expectation holds for
// it too.
Written both(EinvoiceKind kind) {
    const std::vector<LineItem> items = {line("Logo design", 75.0, 2.0, "R-17")};
    const InvoiceRecord record = einvoice_record(items, 19.0);
    const EinvoiceSettings seller = kind == EinvoiceKind::peppol_ubl
                                        ? testing::peppol_seller(testing::sample_seller())
                                        : testing::sample_seller();
    EinvoiceDocument doc = prepare_einvoice(kind, record, items, seller, testing::sample_buyer());
    EXPECT_TRUE(doc.problems.empty());
    Written out;
    out.invoice = einvoice_xml(doc);
    // Set only after the invoice string is written; setting it earlier would make both strings
    // credit notes and the invoice-side checks meaningless.
    doc.corrects = CorrectedInvoice{"INV-2024-0042", "2024-02-15"};
    out.credit_note = einvoice_xml(doc);
    return out;
}

bool contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

TEST(EinvoiceCreditNote, UblWritesACreditNoteReferringToTheInvoice) {
    for (const EinvoiceKind kind : {EinvoiceKind::xrechnung_ubl, EinvoiceKind::peppol_ubl}) {
        SCOPED_TRACE(std::string(einvoice_kind_name(kind)));
        const Written w = both(kind);
        const std::string& x = w.credit_note;
        EXPECT_TRUE(contains(x,
                             "<CreditNote xmlns=\"urn:oasis:names:specification:ubl:schema:"
                             "xsd:CreditNote-2\""));
        EXPECT_TRUE(contains(x, "<cbc:CreditNoteTypeCode>381</cbc:CreditNoteTypeCode>"));
        EXPECT_TRUE(contains(x,
                             "<cac:BillingReference>\n    <cac:InvoiceDocumentReference>\n      "
                             "<cbc:ID>INV-2024-0042</cbc:ID>\n      <cbc:IssueDate>2024-02-15"
                             "</cbc:IssueDate>"))
            << x;
        EXPECT_TRUE(contains(x, "<cac:CreditNoteLine>"));
        EXPECT_TRUE(contains(x, "<cbc:CreditedQuantity unitCode=\"C62\">2</cbc:CreditedQuantity>"))
            << x;
        // A credit note writes no due date, and none of the invoice-only UBL names may survive the
        // switch to CreditNote.
        EXPECT_FALSE(contains(x, "<cbc:DueDate>"));
        for (const char* name : {"<Invoice", "InvoiceLine", "InvoiceTypeCode", "InvoicedQuantity"})
            EXPECT_FALSE(contains(x, name)) << name;
        EXPECT_TRUE(contains(w.invoice, "<cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>"));
        EXPECT_FALSE(contains(w.invoice, "BillingReference"));
    }
}

TEST(EinvoiceCreditNote, CiiWritesType381WithTheReferencedInvoice) {
    for (const EinvoiceKind kind : {EinvoiceKind::xrechnung_cii, EinvoiceKind::factur_x}) {
        SCOPED_TRACE(std::string(einvoice_kind_name(kind)));
        const Written w = both(kind);
        EXPECT_TRUE(contains(w.credit_note, "<ram:TypeCode>381</ram:TypeCode>"));
        // The reference must come directly after the closing monetary summation, and its date is
        // written as bare digits under format 102 rather than with dashes.
        EXPECT_TRUE(contains(w.credit_note,
                             "</ram:SpecifiedTradeSettlementHeaderMonetarySummation>\n      "
                             "<ram:InvoiceReferencedDocument>\n        <ram:IssuerAssignedID>"
                             "INV-2024-0042</ram:IssuerAssignedID>\n        "
                             "<ram:FormattedIssueDateTime>\n          <qdt:DateTimeString "
                             "format=\"102\">20240215</qdt:DateTimeString>"))
            << w.credit_note;
        EXPECT_FALSE(contains(w.invoice, "InvoiceReferencedDocument"));
        EXPECT_TRUE(contains(w.invoice, "<ram:TypeCode>380</ram:TypeCode>"));
    }
}

TEST(EinvoiceCreditNote, ExportWritesTheCreditNoteItIsGiven) {
    testing::TempHome home;
    const std::vector<LineItem> items = {line("Logo design", 75.0, 2.0)};
    const auto path = home.root() / "credit.xml";
    // The CorrectedInvoice is the last argument, after the paper size; the written file is read
    // back to see that it produced a credit note.
    export_einvoice(EinvoiceKind::xrechnung_ubl, einvoice_record(items, 19.0), items,
                    testing::sample_seller(), testing::sample_buyer(), path, PaperSize::letter,
                    CorrectedInvoice{"INV-1", "2024-02-15"});
    EXPECT_TRUE(contains(testing::read_bytes(path), "<cbc:CreditNoteTypeCode>381"));
}

}  // namespace
}  // namespace tallyforge::exporters

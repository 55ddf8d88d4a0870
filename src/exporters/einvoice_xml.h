// The two XML syntaxes of an e-invoice, written from a prepared document whose problems
// list is empty: UN/CEFACT Cross Industry Invoice (D16B) and UBL 2.1 Invoice.
#pragma once

#include <string>

#include "document_words.h"
#include "einvoice_document.h"

namespace tallyforge::exporters {

inline constexpr const char* XRECHNUNG_GUIDELINE =
    "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
inline constexpr const char* PEPPOL_GUIDELINE =
    "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0";
inline constexpr const char* EN16931_GUIDELINE = "urn:cen.eu:en16931:2017";
inline constexpr const char* PEPPOL_PROCESS = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";

// A line's receipt number as its note says it ("Receipt R-7"), in the document's language.
inline std::string receipt_note(const EinvoiceDocument& doc, const EinvoiceLine& line) {
    return document_sentence(doc.invoice.document_language,
                             QT_TRANSLATE_NOOP("Document", "Receipt %1"), {line.note});
}

std::string cii_invoice_xml(const EinvoiceDocument& doc);
std::string ubl_invoice_xml(const EinvoiceDocument& doc);

}  // namespace tallyforge::exporters

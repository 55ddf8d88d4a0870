// The two XML syntaxes of an e-invoice, written from a prepared document whose problems
// list is empty: UN/CEFACT Cross Industry Invoice (D16B) and UBL 2.1 Invoice.
#pragma once

#include <string>

#include "einvoice_document.h"

namespace tallyforge::exporters {

inline constexpr const char* XRECHNUNG_GUIDELINE =
    "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
inline constexpr const char* PEPPOL_GUIDELINE =
    "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0";
inline constexpr const char* EN16931_GUIDELINE = "urn:cen.eu:en16931:2017";
inline constexpr const char* PEPPOL_PROCESS = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";

std::string cii_invoice_xml(const EinvoiceDocument& doc);
std::string ubl_invoice_xml(const EinvoiceDocument& doc);

}  // namespace tallyforge::exporters

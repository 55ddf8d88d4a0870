// The words that head a document: an invoice's ("INVOICE", "Invoice #") or a credit note's
// ("CREDIT NOTE", "Credit note #" and the line naming the invoice it corrects). Every writer
// takes them from here, so an invoice's documents stay exactly as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/credit_notes.h"

namespace tallyforge::exporters {

struct DocumentHeading {
    std::string title;         // "INVOICE" or "CREDIT NOTE"
    std::string number_label;  // "Invoice #" or "Credit note #"
    std::string corrects;      // "Corrects invoice NUMBER of DATE"; empty for an invoice
};

// In the document's language ("RECHNUNG", "Rechnungsnr."); English by default.
DocumentHeading document_heading(const std::optional<database::CreditLink>& credit,
                                 std::string_view language = "en");

}  // namespace tallyforge::exporters

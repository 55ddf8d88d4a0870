/*
 * Picks the words that head a document in the document's language. With no credit link it returns
 * the invoice's title and number label and an empty corrects line. A credit note also gets a
 * sentence naming the invoice it corrects.
 */
#include "document_heading.h"

#include "document_formats.h"
#include "document_words.h"

namespace tallyforge::exporters {

DocumentHeading document_heading(const std::optional<database::CreditLink>& credit,
                                 std::string_view language) {
    if (!credit)
        return {document_text(language, QT_TRANSLATE_NOOP("Document", "INVOICE")),
                document_text(language, QT_TRANSLATE_NOOP("Document", "Invoice #")),
                {}};
    // The corrected invoice's date goes through document_date, so a stored YYYY-MM-DD becomes the
    // locale's short date in German or French. document_sentence fills %1 and %2 in one pass.
    return {document_text(language, QT_TRANSLATE_NOOP("Document", "CREDIT NOTE")),
            document_text(language, QT_TRANSLATE_NOOP("Document", "Credit note #")),
            document_sentence(
                language, QT_TRANSLATE_NOOP("Document", "Corrects invoice %1 of %2"),
                {credit->corrects_number, document_date(language, credit->corrects_date)})};
}

}  // namespace tallyforge::exporters

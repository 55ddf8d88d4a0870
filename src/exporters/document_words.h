// The words of a document in the document's language. Each word is marked in the writers
// with QT_TRANSLATE_NOOP("Document", "…"), its English the source text; the German and French
// come from translations/tallyforge_documents_{de,fr}.ts, built into the program.
#pragma once

#include <QtGlobal>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/records.h"

namespace tallyforge::exporters {

// True for English and for any language documents are not written in: such a document keeps
// its English words and formats exactly.
bool english_document(std::string_view language);

// `source` (an English document word) in `language`: unchanged in English, and unchanged
// where a translation is missing. Safe to call from any thread; needs no application object.
std::string document_text(std::string_view language, const char* source);
// The same in the invoice's document language.
inline std::string document_text(const InvoiceRecord& invoice, const char* source) {
    return document_text(invoice.document_language, source);
}
// A name of the core's code lists (a unit, a reason code's name), marked there with
// WINDOW_WORD and its kind ("unit", "allowance reason", "charge reason"), in `language`.
std::string document_code_word(std::string_view language, std::string_view name, const char* kind);
// A status word of the program's own ("Paid", "Unpaid", …) in `language`; any other status
// text as the user wrote it.
std::string document_status(std::string_view language, const std::string& status);
// A sentence with %1, %2, … filled in, each placeholder once, whatever the texts hold.
std::string document_sentence(std::string_view language, const char* source,
                              std::initializer_list<std::string_view> values);

}  // namespace tallyforge::exporters

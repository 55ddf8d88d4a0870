// An invoice as a document: a draft (what every invoice was before, editable and deletable), an
// issued invoice (final: its number assigned from the numbering scheme, frozen by the engines)
// or a cancelled one (an issued invoice that a credit note cancels in full). Drafts have no row
// of their own; an issue writes one, in the same transaction as the number and the event.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "book_sql.h"

namespace tallyforge::database {

inline constexpr const char* DRAFT = "draft";
inline constexpr const char* ISSUED = "issued";
inline constexpr const char* CANCELLED = "cancelled";

struct DocumentRecord {
    std::string state = DRAFT;
    std::string issued_at;       // YYYY-MM-DDTHH:MM:SS; empty for a draft
    std::string number_pattern;  // the scheme that numbered it; empty for a draft
};

// The invoice's document state; a draft for an invoice without one (also an unknown id).
DocumentRecord load_document(std::int64_t invoice_id);
// The state of every invoice that is not a draft, by id.
std::map<std::int64_t, std::string> document_states();

// "Invoice NUMBER was issued on DATE and can no longer be changed. Correct it with a credit
// note."
std::string issued_sentence(const std::string& number, const std::string& issued_at);
// Throws UserError with issued_sentence when the invoice is not a draft. The engines' triggers
// refuse the change anyway; this gives the reason in a sentence first.
void refuse_if_issued(std::int64_t invoice_id);

struct KeptFileMaker;

// Issues a draft in one transaction: checks it (a customer, at least one line, a valid invoice
// date), assigns the final number from the numbering scheme (the default scheme keeps the
// draft's number), keeps the files that `kept_files` makes (with their hashes in the event),
// freezes it and records the event. Returns the final number. Throws UserError with a sentence
// for an invoice that fails a check, a number taken, a scheme that cannot make one, or files
// that cannot be made; nothing of the issue is then kept.
std::string issue_invoice(std::int64_t invoice_id, const KeptFileMaker* kept_files = nullptr);

// Every issued or cancelled invoice's number and the SHA-256 of what its issue froze (the
// invoice's fixed fields and its lines), by id: what the trail's issue events are checked against.
struct IssuedContent {
    std::string number;
    std::string content_hash;
};
std::map<std::int64_t, IssuedContent> issued_contents(BookSql& sql);

}  // namespace tallyforge::database

// The version of the book's tables: which one this program writes, and the rule for a book
// that a newer version wrote (it opens, reads, and refuses every change with one sentence).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tallyforge::database {

// The version of the tables this program makes and reads. A book that records none is an
// older one (version 1, before the version was recorded); the start-up check upgrades it in
// one transaction. 2: invoice revisions, the recorded version itself. 3: invoices as documents
// (state, numbering, the trail) and the engine's rules that keep what is issued final.
// 4: the files kept at an issue, VAT per line with allowances and charges, the payments
// ledger, credit notes (an older program would save an invoice without their rows).
inline constexpr std::int64_t BOOK_VERSION = 4;

// The sentence for the book `book` whose recorded version is newer than BOOK_VERSION;
// `written_by` is the program version that wrote it, when the book records one.
std::string newer_book_sentence(const std::string& book, std::int64_t version,
                                const std::string& written_by = {});

// What the start-up check found at `location` (a server's connection string or a file's
// path): the sentence for a newer book, or nothing, which lets changes through again.
void remember_newer_book(const std::string& location, std::optional<std::string> sentence);

// Throws UserError with the sentence when the books in use were found newer at start-up.
// Every change to the book (save, delete, mark paid, settings, restore) calls it first.
void refuse_if_newer_book();

}  // namespace tallyforge::database

// The languages of documents in the book, on both engines: an invoice's and a customer's, one
// row each for those not in English. No row stands for English, so a book whose documents are
// all English holds nothing here and reads as it did before languages came.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "book_sql.h"
#include "records.h"

namespace tallyforge::database {

namespace document_language_sql {

inline constexpr const char* INVOICE_TABLE = "invoice_languages";
inline constexpr const char* CUSTOMER_TABLE = "customer_languages";

// The local file's tables, IF NOT EXISTS; run before the document rules, which name the
// invoices' table.
const std::string& local_script();
// The names of what local_script makes, for the start-up's look.
const std::vector<std::string>& local_object_names();

// The server's tables, IF NOT EXISTS; run before the document rules.
const std::string& server_script();
// One row "t" when the server book has both tables.
const std::string& server_complete_query();

}  // namespace document_language_sql

// Throws UserError naming the languages when `language` is not one of DOCUMENT_LANGUAGES.
void refuse_unknown_document_language(const std::string& language);

// Writes the language of an invoice or a customer inside the caller's transaction: English
// removes the row, any other language replaces it.
void keep_invoice_language(BookSql& sql, std::int64_t invoice_id, const std::string& language);
void keep_customer_language(BookSql& sql, std::int64_t customer_id, const std::string& language);

// Both of a save: the invoice's and, when the invoice names one, its customer's, whose language
// follows its latest invoice as its phone does.
void keep_document_languages(BookSql& sql, std::int64_t invoice_id,
                             std::optional<std::int64_t> customer_id, const std::string& language);

// The invoice's language; English when it has none, also in a book from before languages that
// a run which only reads opens without upgrading it.
std::string invoice_language(BookSql& sql, std::int64_t invoice_id);
// The same for a batch of invoices read together (the absent ones skipped).
void fill_invoice_languages(BookSql& sql,
                            std::vector<std::optional<StoredInvoiceWithItems>>& invoices);
// Sets each customer's document_language from the book.
void fill_customer_languages(BookSql& sql, std::vector<CustomerRecord>& customers);

}  // namespace tallyforge::database

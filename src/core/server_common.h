// Pieces the shared-books engine's units share among themselves on one open connection;
// nothing outside the engine reaches them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "book_sql.h"
#include "records.h"
#include "server_connection.h"

namespace tallyforge::database::server {

// The customer that saving `invoice` (normalised) updates: by e-mail, else phone, else name.
std::optional<std::int64_t> find_customer_id(ServerConnection& conn, const InvoiceRecord& invoice);

// The sentence for a book that a newer version of the program wrote, or nothing.
std::optional<std::string> newer_book(ServerConnection& conn, const std::string& location);

// True when the e-invoice tables are all there.
bool has_einvoice_tables(ServerConnection& conn);
// Creates the e-invoice tables that are missing; runs inside the schema check's transaction,
// after the book's own tables, which they refer to.
void create_einvoice_tables(ServerConnection& conn);

// The statements of the capabilities written once for both engines, through `conn`, inside
// the caller's transaction.
std::unique_ptr<BookSql> book_sql_over(ServerConnection& conn);

}  // namespace tallyforge::database::server

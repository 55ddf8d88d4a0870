// The shared books' index for the history's search: as on the local file (search_index.h),
// each invoice's fields in folded form in a table beside the book's, kept by the store in the
// transaction that writes the invoice, and a pg_trgm index over their joined text where the
// server offers pg_trgm.
#pragma once

#include <cstdint>
#include <string>

#include "server_connection.h"

namespace tallyforge::database::server {

// Makes the table (and its trigram index where it can), and fills it anew in one
// transaction when it does not hold the book's invoices as they are. A server that refuses
// (a user who may only read) keeps the book as it is; the search then folds as it reads.
void ensure_search_table(ServerConnection& conn);

// Writes the folded row of invoice `id` from its stored fields, inside the caller's
// transaction.
void write_search_row(ServerConnection& conn, std::int64_t id);

// Fills the table anew from every invoice, inside the caller's transaction.
void rebuild_search_rows(ServerConnection& conn);

// The FROM and WHERE of the history list for a folded pattern ($1, which it always names),
// with the invoices as `i`.
std::string search_source(ServerConnection& conn, const std::string& pattern);

}  // namespace tallyforge::database::server

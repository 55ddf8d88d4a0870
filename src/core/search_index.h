// The local book's index for the history's search: beside the four tables, each invoice's
// number, customer, date and status in folded form (search_fold.h), and an FTS5 trigram
// index over them that answers "%text%" matches without reading every invoice. The store
// writes or deletes an invoice's folded row in the transaction that writes or deletes the
// invoice. A book written by another program is noticed by the highest id and the latest
// updated_at of its invoices: it is searched without the index until the next start, which
// indexes it anew.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sqlite_connection.h"

namespace tallyforge::database {

// Writes the folded row of invoice `id` from its stored fields (inside the caller's
// transaction). Nothing when the book has no index yet: the next start builds it.
void write_search_row(Connection& conn, std::int64_t id);
void delete_search_row(Connection& conn, std::int64_t id);

// True when the index is there and holds exactly the book's invoices as they are now.
bool search_index_current(Connection& conn);

// Makes the index, or makes it anew, when it is missing or out of step, in one transaction.
// A book that can only be read is left as it is.
void ensure_search_index(Connection& conn);

// The rows of the history list that match a folded pattern: the SQL's FROM and WHERE parts
// (a WHERE is always there), with the pattern as parameter ?1, the trigram query (when there
// is one) as ?6 and the invoices as `i`. An empty
// search, a short one (fewer than three characters in a row) or one that most invoices match
// walks the list in its order; any other asks the trigram index for the few invoices that
// hold its rarest letters. Without a current index, every invoice is folded as it is read.
struct SearchSource {
    std::string sql;
    bool uses_pattern = true;   // false for an empty search and for one that nothing matches
    std::string trigram_query;  // empty: no ?6
};
// `paged`: the list is read a page at a time (with a LIMIT), not as a whole.
SearchSource search_source(Connection& conn, const std::string& pattern, bool paged);

}  // namespace tallyforge::database

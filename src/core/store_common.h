// Pieces shared by the store's units: the connection to the live file and the schema script.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database.h"
#include "records.h"
#include "sqlite_connection.h"

namespace tallyforge::database {

// A connection to the live database file (the program's own, or the one set by
// set_database_path); read-only when the run only reads (set_reading_only). While the thread
// has a store transaction open, the connection of that transaction.
Connection open_live();
// The connection of the thread's open store transaction on the local file, or nothing.
Connection* store_transaction_connection();

// The start-up check: looks in the catalogue and the recorded version first; a complete book
// of this version is only read. Otherwise creates the tables, indexes and settings row 1 that
// are missing and records the version, in one transaction. A book of a newer version is left
// as it is: its version is returned.
std::optional<std::int64_t> run_schema_script(Connection& conn);

// The book's recorded version (PRAGMA user_version); 1 for a book that records none.
std::int64_t book_version(Connection& conn);

// Part of the start-up check: creates the e-invoice tables that are not among `present`
// (the catalogue's names, in lower case).
void run_einvoice_schema(Connection& conn, const std::set<std::string>& present);
// Whether every e-invoice and documents' table and each column that came after it is there.
bool einvoice_schema_complete(Connection& conn, const std::set<std::string>& present);

// save_invoice's writing of the invoice, its lines and its customer, without the checks that
// the whole save adds around it (invoice_save.cpp).
std::int64_t write_invoice(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                           std::optional<std::int64_t> invoice_id, const InvoiceReading& read,
                           InvoiceReading* saved);

// The customer that saving `invoice` updates (by e-mail, else phone, else name), if any.
std::optional<std::int64_t> find_customer_id(Connection& conn, const InvoiceRecord& invoice);

// A sentence naming the first table or column that the program reads and the book has in
// another form ("Its "customers" is a view, not a table."), or nothing. Missing tables are
// no fault: the start-up check makes them.
std::optional<std::string> missing_book_part(Connection& conn);

}  // namespace tallyforge::database

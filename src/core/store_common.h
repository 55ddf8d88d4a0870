// Pieces shared by the store's units: the connection to the live file and the schema script.
#pragma once

#include <cstdint>
#include <optional>

#include "records.h"
#include "sqlite_connection.h"

namespace tallyforge::database {

// A connection to the live database file (the program's own, or the one set by
// set_database_path).
Connection open_live();

// Creates every missing table, index and settings row 1; each statement takes effect alone.
void run_schema_script(Connection& conn);

// The tables of the e-invoice details, run by run_schema_script after the book's own.
void run_einvoice_schema(Connection& conn);

// The customer that saving `invoice` updates (by e-mail, else phone, else name), if any.
std::optional<std::int64_t> find_customer_id(Connection& conn, const InvoiceRecord& invoice);

}  // namespace tallyforge::database

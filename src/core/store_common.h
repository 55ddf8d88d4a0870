// Pieces shared by the store's units: the connection to the live file and the schema script.
#pragma once

#include "sqlite_connection.h"

namespace tallyforge::database {

// A connection to the live database file (the program's own, or the one set by
// set_database_path).
Connection open_live();

// Creates every missing table, index and settings row 1; each statement takes effect alone.
void run_schema_script(Connection& conn);

}  // namespace tallyforge::database

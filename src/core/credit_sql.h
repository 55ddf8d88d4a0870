// The tables of credit notes, for both engines: the link from a credit note (an invoice row) to
// the invoice it corrects, what it credits of that invoice (line quantities or an amount per VAT
// group), and the numbering scheme of credit notes.
#pragma once

#include <string>
#include <vector>

namespace tallyforge::database::credit_sql {

// The local file's tables and index, every statement IF NOT EXISTS.
const std::string& local_script();
// The names (lower case) of every object local_script makes, for the start-up's look.
const std::vector<std::string>& local_object_names();

// The server's tables, run inside the schema check's transaction.
const std::string& server_script();
// True when the server book has every table of server_script: a query giving one row "t".
const std::string& server_complete_query();

// The tables in an order that keeps the foreign keys.
inline constexpr const char* TABLES[] = {"credit_notes", "credit_note_parts",
                                         "credit_note_settings"};

}  // namespace tallyforge::database::credit_sql

// The payments' table on both engines: what the start-up makes, and what it looks for to tell
// that a book has it.
#pragma once

#include <string>
#include <vector>

namespace tallyforge::database::payment_sql {

// The local file's table and indexes, every statement IF NOT EXISTS.
const std::string& local_script();
// The names (lower case) of every object local_script makes.
const std::vector<std::string>& local_object_names();

// The server's table and indexes, run inside the schema check's transaction.
const std::string& server_script();
// True when the server book has everything of server_script: a query giving one row "t".
const std::string& server_complete_query();

}  // namespace tallyforge::database::payment_sql

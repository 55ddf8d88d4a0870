// The table of the files kept at an issue (the PDF, the e-invoice): their bytes, as base64 text,
// and their SHA-256, one row per invoice and kind, on both engines. The rules that freeze them
// with their invoice are the document rules' (document_sql).
#pragma once

#include <string>
#include <vector>

namespace tallyforge::database::kept_files_sql {

inline constexpr const char* TABLE = "issued_files";

// The local file's table, IF NOT EXISTS.
const std::string& local_script();
// The names of what local_script makes, for the start-up's look.
const std::vector<std::string>& local_object_names();

// The server's table, IF NOT EXISTS; run before the document rules, which name it.
const std::string& server_script();
// One row "t" when the server book has the table.
const std::string& server_complete_query();

}  // namespace tallyforge::database::kept_files_sql

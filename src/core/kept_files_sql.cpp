/*
 * Builds the CREATE TABLE text for the kept-files table, for the local file and for the server,
 * plus the list of what the local script makes and a query that asks whether the server has the
 * table. Both scripts come from one generator. They differ only in the integer type and in the "C"
 * collation the server gives to text columns.
 */
#include "kept_files_sql.h"

namespace tallyforge::database::kept_files_sql {
namespace {

// The primary key (invoice_id, kind) allows one file per kind per invoice, and ON DELETE CASCADE
// removes an invoice's files with it.
std::string table(bool server) {
    const std::string integer = server ? "BIGINT" : "INTEGER";
    const std::string text = server ? "TEXT COLLATE \"C\"" : "TEXT";
    return std::string("CREATE TABLE IF NOT EXISTS ") + TABLE + " (\n    invoice_id " + integer +
           " NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,\n    kind " + text +
           " NOT NULL,\n    sha256 " + text + " NOT NULL,\n    content " + text +
           " NOT NULL,\n    PRIMARY KEY (invoice_id, kind)\n);\n";
}

}  // namespace

const std::string& local_script() {
    // The function-local static builds the script on the first call and hands out the same string
    // after that.
    static const std::string script = table(false);
    return script;
}

const std::vector<std::string>& local_object_names() {
    static const std::vector<std::string> names = {TABLE};
    return names;
}

const std::string& server_script() {
    static const std::string script = table(true);
    return script;
}

// Only current_schema() is searched, so a table of the same name in another schema does not count
// as present.
const std::string& server_complete_query() {
    static const std::string query =
        std::string(
            "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = "
            "current_schema() AND tablename = '") +
        TABLE + "')";
    return query;
}

}  // namespace tallyforge::database::kept_files_sql

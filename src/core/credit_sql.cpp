/*
 * Builds the credit-note tables' creation script for the local SQLite file and for the PostgreSQL
 * server from one template, and the server query that tells whether all of those tables exist.
 * tables() differs between the engines only in column types. Each script, name list and query is
 * built once, on first use, in a function-local static and returned by reference.
 * local_object_names lists TABLES plus the one index, and server_complete_query counts the names
 * of TABLES found in the current schema.
 */
#include "credit_sql.h"

namespace tallyforge::database::credit_sql {
namespace {

// A credit note's own row in credit_notes and its parts hang off its invoice row and go with a
// draft that is deleted; the corrected invoice is issued, so it is never deleted under them.
std::string tables(bool server) {
    // The server gets 64-bit integers, text with the "C" collation (byte-wise comparison) and
    // doubles; the local file gets SQLite's INTEGER, TEXT and REAL.
    const std::string integer = server ? "BIGINT" : "INTEGER";
    const std::string text = server ? "TEXT COLLATE \"C\"" : "TEXT";
    const std::string real = server ? "DOUBLE PRECISION" : "REAL";
    // The CHECK on credit_type admits the three kinds a CreditLink names. CHECK (id = 1) keeps the
    // settings table to a single row. A credit note's parts are keyed by (invoice_id, part), so
    // each part number occurs once per credit note.
    return "CREATE TABLE IF NOT EXISTS credit_notes (\n"
           "    invoice_id " +
           integer +
           " PRIMARY KEY REFERENCES invoices(id) ON DELETE CASCADE,\n"
           "    corrects_id " +
           integer +
           " NOT NULL REFERENCES invoices(id),\n"
           "    corrects_number " +
           text +
           " NOT NULL,\n"
           "    corrects_date " +
           text +
           " NOT NULL,\n"
           "    credit_type " +
           text +
           " NOT NULL CHECK (credit_type IN ('full', 'lines', "
           "'amounts'))\n);\n"
           "CREATE INDEX IF NOT EXISTS idx_credit_notes_corrects ON credit_notes(corrects_id);\n"
           "CREATE TABLE IF NOT EXISTS credit_note_parts (\n"
           "    invoice_id " +
           integer +
           " NOT NULL REFERENCES credit_notes(invoice_id) ON DELETE "
           "CASCADE,\n"
           "    part " +
           integer +
           " NOT NULL,\n"
           "    line_position " +
           integer +
           " NOT NULL,\n"
           "    vat_group " +
           text +
           " NOT NULL,\n"
           "    quantity " +
           real +
           " NOT NULL,\n"
           "    net_amount " +
           real +
           " NOT NULL,\n"
           "    PRIMARY KEY (invoice_id, part)\n);\n"
           "CREATE TABLE IF NOT EXISTS credit_note_settings (\n"
           "    id " +
           integer +
           " PRIMARY KEY CHECK (id = 1),\n"
           "    credit_note_pattern " +
           text + " NOT NULL\n);\n";
}

// Single quotes for the IN list below; it is applied only to the fixed names of TABLES.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

const std::string& local_script() {
    static const std::string script = tables(false);
    return script;
}

const std::vector<std::string>& local_object_names() {
    static const std::vector<std::string> names = [] {
        // The TABLES names come first, then the index, which is the only non-table object the
        // script makes.
        std::vector<std::string> out(std::begin(TABLES), std::end(TABLES));
        out.emplace_back("idx_credit_notes_corrects");
        return out;
    }();
    return names;
}

const std::string& server_script() {
    static const std::string script = tables(true);
    return script;
}

const std::string& server_complete_query() {
    static const std::string query = [] {
        std::string names;
        // For the three TABLES this gives "'credit_notes', 'credit_note_parts',
        // 'credit_note_settings'", and the query compares the count with 3, so it is true only
        // when every one of them exists.
        for (const char* t : TABLES) names += (names.empty() ? "" : ", ") + quoted(t);
        return "SELECT (SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = "
               "current_schema() AND tablename IN (" +
               names + ")) = " + std::to_string(std::size(TABLES));
    }();
    return query;
}

}  // namespace tallyforge::database::credit_sql

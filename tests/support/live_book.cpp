/*
 * Drives the test's book either through a PostgreSQL server named by TALLYFORGE_TEST_DATABASE or
 * through the store's local SQLite file. Each SQL helper opens and closes its own connection,
 * apart from the store's. use_test_book must run first so the local path or server location is in
 * force.
 */
#include "support/live_book.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "core/database.h"

namespace tallyforge::testing {
namespace {

using ServerHandle = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using ResultHandle = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Opens a fresh connection per call. Throws with the library's message if the connection fails or
// the result is neither a command nor rows. The returned result outlives the connection.
ResultHandle server_exec(const std::string& location, const std::string& sql) {
    ServerHandle conn(PQconnectdb(location.c_str()), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn.get()));
    ResultHandle result(PQexec(conn.get(), sql.c_str()), PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(result.get()));
    return result;
}

}  // namespace

std::optional<std::string> test_server_location() {
    const char* v = std::getenv("TALLYFORGE_TEST_DATABASE");
    return v && *v ? std::optional<std::string>(v) : std::nullopt;
}

void use_test_book() {
    database::set_database_path({});
    if (const auto server = test_server_location()) {
        // IF EXISTS tolerates a fresh server, CASCADE removes dependents, and the warning level
        // hides notices. The store is pointed at the server only after the drop.
        server_exec(*server,
                    "SET client_min_messages = warning;"
                    "DROP TABLE IF EXISTS look_settings, invoice_search_text, invoice_einvoice, "
                    "customer_einvoice, einvoice_settings, document_settings, invoice_revisions, "
                    "book_version, invoice_documents, number_counters, numbering_settings, "
                    "audit_events, issued_files, invoice_line_vat, invoice_allowances_charges, "
                    "invoice_vat_breakdown, invoice_vat_options, payments, credit_notes, credit_note_parts, credit_note_settings, "
                    "invoice_languages, customer_languages, invoice_items, invoices, "
                    "customers, settings CASCADE");
        database::set_database_location(*server);
    }
}

void live_exec(const std::string& sql) {
    if (const auto server = test_server_location()) {
        server_exec(*server, sql);
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_open(database::database_path().c_str(), &db);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases it. The throw comes after the close, so
    // the handle is not left open.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(message);
}

std::int64_t live_number(const std::string& sql) {
    if (const auto server = test_server_location())
        return std::atoll(PQgetvalue(server_exec(*server, sql).get(), 0, 0));
    sqlite3* db = nullptr;
    sqlite3_open(database::database_path().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    // Gives -1 when the query returns no row.
    const std::int64_t value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

}  // namespace tallyforge::testing

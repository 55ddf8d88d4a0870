// Moving a whole book between the server and a SQLite file: the backup writes the same file
// as the local engine's backup, the restore fills the server from such a file.
#include <functional>

#include "document_settings.h"
#include "einvoice_data.h"
#include "errors.h"
#include "server_common.h"
#include "server_connection.h"
#include "server_search_index.h"
#include "server_store.h"
#include "server_tables.h"

namespace tallyforge::database::server {
namespace {

constexpr const char* NOT_A_BACKUP = "The selected file is not a valid Zelvio invoice backup.";

std::string column_list(const Table& t) {
    std::string out;
    for (const Column& c : t.columns) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

bool has_table(Connection& book, const char* name) {
    Statement st = book.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    st.bind(1, std::string_view(name));
    return st.step();
}

// Sends the rows that `next_row` adds, a few hundred per statement.
void insert_rows(ServerConnection& conn, const Table& t,
                 const std::function<bool(ServerParams&)>& next_row) {
    constexpr int ROWS_PER_STATEMENT = 500;
    const std::string head =
        std::string("INSERT INTO ") + t.name + " (" + column_list(t) + ") VALUES ";
    const int width = static_cast<int>(t.columns.size());
    for (bool more = true; more;) {
        ServerParams p;
        std::string sql = head;
        int rows = 0;
        while (rows < ROWS_PER_STATEMENT && (more = next_row(p))) {
            sql += rows ? ", (" : "(";
            for (int c = 0; c < width; ++c)
                sql += (c ? ", $" : "$") + std::to_string(rows * width + c + 1);
            sql += ")";
            ++rows;
        }
        if (rows) conn.exec(sql, p);
    }
}

// The first row of `sql` on the book as text, or nothing.
std::optional<std::string> first_of(Connection& book, const std::string& sql) {
    Statement st = book.prepare(sql);
    if (!st.step()) return std::nullopt;
    return st.text(0);
}

// Throws UserError naming the table and what the server would refuse in the book: a row
// whose reference leads nowhere, a text holding a NUL character (the server cannot keep one),
// a key or invoice number twice, a number column holding text.
void refuse_unfit_book(Connection& book) {
    if (const auto table = first_of(book, "SELECT \"table\" FROM pragma_foreign_key_check"))
        throw UserError(std::string(NOT_A_BACKUP) + " Its table \"" + *table +
                        "\" has a row whose reference leads to no row.");
    for (const Table& t : book_tables()) {
        if (!has_table(book, t.name)) continue;
        const std::string from = std::string(" FROM ") + t.name;
        const std::string table = std::string(" Its table \"") + t.name + "\" ";
        for (const Column& c : t.columns) {
            const std::string col = c.name;
            const std::string found =
                c.kind == Kind::Text
                    ? "SELECT 1" + from + " WHERE instr(CAST(" + col + " AS BLOB), x'00') > 0"
                : c.kind == Kind::Integer
                    ? "SELECT 1" + from + " WHERE typeof(" + col + ") NOT IN ('integer', 'null')"
                    : "SELECT 1" + from + " WHERE typeof(" + col +
                          ") NOT IN ('integer', 'real', 'null')";
            if (first_of(book, found + " LIMIT 1"))
                throw UserError(
                    std::string(NOT_A_BACKUP) + table + "has a " +
                    (c.kind == Kind::Text ? "NUL character" : "value that is no number") +
                    " in its column \"" + col + "\".");
        }
        // The key, and the invoice number, once each: compared byte for byte as the server does.
        const std::string key = key_columns(t);
        for (const char* unique : {key.c_str(), "invoice_number"}) {
            if (std::string_view(unique) == "invoice_number" &&
                std::string_view(t.name) != "invoices")
                continue;
            const std::string twice = std::string("SELECT 1") + from + " GROUP BY " + unique +
                                      " COLLATE BINARY HAVING count(*) > 1 LIMIT 1";
            if (first_of(book, twice))
                throw UserError(std::string(NOT_A_BACKUP) + table + "holds one " + unique +
                                " twice.");
        }
    }
}

}  // namespace

void copy_book_to(const std::string& location, Connection& book) {
    ServerConnection conn(location);
    // The tables a newer version added would be left out of the copy without a word.
    if (auto newer = newer_book(conn, location))
        throw UserError(*newer +
                        " Back it up with that version: this one would leave out what "
                        "it added.");
    // One snapshot of the whole book, however many desks write meanwhile.
    conn.exec_script("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    Transaction tx(book);
    book.exec("DELETE FROM settings");
    for (const Table& t : book_tables()) {
        const ServerResult rows =
            conn.exec(std::string("SELECT ") + column_list(t) + " FROM " + t.name + " ORDER BY " +
                      t.columns.front().name);
        std::string sql = std::string("INSERT INTO ") + t.name + " (" + column_list(t) + ") VALUES (";
        for (std::size_t c = 0; c < t.columns.size(); ++c)
            sql += (c ? ", ?" : "?") + std::to_string(c + 1);
        Statement ins = book.prepare(sql + ")");
        for (int r = 0; r < rows.rows(); ++r) {
            for (std::size_t c = 0; c < t.columns.size(); ++c) {
                const int col = static_cast<int>(c);
                if (rows.is_null(r, col)) {
                    ins.bind_null(col + 1);
                    continue;
                }
                switch (t.columns[c].kind) {
                case Kind::Integer: ins.bind(col + 1, rows.integer(r, col)); break;
                case Kind::Real: ins.bind(col + 1, rows.real(r, col)); break;
                case Kind::Text: ins.bind(col + 1, rows.text_view(r, col)); break;
                }
            }
            ins.run();
            ins.reset();
        }
        // Ids of deleted rows are not handed out again, in the copy either.
        if (t.identity) {
            // A role that may only read the tables may not read the sequence either: its
            // copy then continues after the highest id it holds.
            const std::string sequence =
                std::string("pg_get_serial_sequence('") + t.name + "', 'id')";
            const ServerResult last = conn.exec(
                "SELECT CASE WHEN has_sequence_privilege(" + sequence +
                ", 'SELECT, USAGE') THEN pg_sequence_last_value(" + sequence + "::regclass) END");
            if (!last.is_null(0, 0)) {
                const std::int64_t seq = last.integer(0, 0);
                book.prepare("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1")
                    .bind(1, std::string_view(t.name)).bind(2, seq).run();
                if (book.changes() == 0)
                    book.prepare("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)")
                        .bind(1, std::string_view(t.name)).bind(2, seq).run();
            }
        }
    }
    tx.commit();
    conn.exec_script("COMMIT");
}

void copy_book_from(const std::string& location, Connection& book) {
    // Everything the server would refuse is looked for first: a refusal halfway through the
    // copy undoes the rows but not the sequences' moves, and costs the other desks their wait.
    refuse_unfit_book(book);
    ServerConnection conn(location);
    ServerTransaction tx(conn);
    // Other desks wait for the whole exchange instead of seeing a half-filled book.
    // Emptied in one TRUNCATE, which the row rules on issued invoices and on the trail do not
    // see: the restore replaces the whole book, trail included, with one that was checked.
    // CASCADE takes the folded search rows with their invoices; they are made again below.
    conn.exec_script(
        "LOCK TABLE settings, customers, invoices, invoice_items, invoice_revisions, "
        "einvoice_settings, invoice_einvoice, customer_einvoice, document_settings, "
        "invoice_documents, number_counters, numbering_settings, audit_events, issued_files, "
        "credit_notes, credit_note_parts, credit_note_settings, invoice_languages, "
        "customer_languages IN ACCESS EXCLUSIVE MODE;"
        "TRUNCATE invoice_documents, issued_files, number_counters, numbering_settings, "
        "audit_events, credit_note_parts, credit_notes, credit_note_settings, "
        "invoice_einvoice, customer_einvoice, einvoice_settings, document_settings, "
        "invoice_languages, customer_languages, invoice_revisions, invoice_items, invoices, "
        "customers, settings CASCADE;");
    for (const Table& t : book_tables()) {
        if (!has_table(book, t.name)) continue;
        std::optional<Statement> rows;
        try {
            rows.emplace(book.prepare(std::string("SELECT ") + column_list(t) + " FROM " + t.name));
        } catch (const DatabaseError&) {
            // A table without the columns the program reads makes no book.
            throw UserError(NOT_A_BACKUP);
        }
        insert_rows(conn, t, [&](ServerParams& p) {
            if (!rows->step()) return false;
            for (std::size_t c = 0; c < t.columns.size(); ++c) {
                const int col = static_cast<int>(c);
                if (rows->is_null(col)) {
                    p.add_null();
                    continue;
                }
                switch (t.columns[c].kind) {
                case Kind::Integer: p.add(rows->integer(col)); break;
                case Kind::Real: p.add(rows->real(col)); break;
                case Kind::Text: p.add(rows->text_view(col)); break;
                }
            }
            return true;
        });
        // New rows continue after the highest id the file ever handed out, as they would
        // in the file itself, and never below what the server has handed out: a sequence's
        // move outlives a rollback, so a lowered one would clash with the rows kept then.
        if (t.identity) {
            std::int64_t next = 0;
            if (has_table(book, "sqlite_sequence")) {
                Statement seq = book.prepare("SELECT seq FROM sqlite_sequence WHERE name = ?1");
                seq.bind(1, std::string_view(t.name));
                if (seq.step()) next = seq.integer(0);
            }
            const std::string sequence =
                std::string("pg_get_serial_sequence('") + t.name + "', 'id')";
            conn.exec("SELECT setval(" + sequence + ", GREATEST((SELECT MAX(id) FROM " + t.name +
                          "), $1::bigint, COALESCE(pg_sequence_last_value(" + sequence +
                          "::regclass), 0)) + 1, false)",
                      ServerParams().add(next));
        }
    }
    rebuild_search_rows(conn);
    conn.exec_script(
        "INSERT INTO settings (id) VALUES (1) ON CONFLICT DO NOTHING; NOTIFY tallyforge_invoices;");
    tx.commit();
}

}  // namespace tallyforge::database::server

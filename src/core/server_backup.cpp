// Moving a whole book between the server and a SQLite file: the backup writes the same file
// as the local engine's backup, the restore fills the server from such a file.
#include <functional>
#include <span>

#include "einvoice_data.h"
#include "errors.h"
#include "server_connection.h"
#include "server_search_index.h"
#include "server_store.h"

namespace tallyforge::database::server {
namespace {

enum class Kind { Integer, Real, Text };

struct Column {
    const char* name;
    Kind kind;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
    bool identity;  // its id comes from a sequence that must follow the copied ids
};

// An e-invoice table: its key, then every field of `keys` up to `count` as text.
template <typename Record>
Table einvoice_table(const char* name, const char* key, std::span<const FieldKey<Record>> keys) {
    Table t{name, {{key, Kind::Integer}}, false};
    // The key names are the columns' and literals, so their data ends in a null.
    for (const FieldKey<Record>& k : keys) t.columns.push_back({k.name.data(), Kind::Text});
    return t;
}

// The book's tables in an order that satisfies the foreign keys, with every column.
const std::vector<Table>& book_tables() {
    using K = Kind;
    static const std::vector<Table> tables = {
        {"settings",
         {{"id", K::Integer}, {"business_name", K::Text}, {"business_address", K::Text},
          {"business_phone", K::Text}, {"business_email", K::Text}, {"website", K::Text},
          {"logo_path", K::Text}, {"default_tax_rate", K::Real}, {"default_due_days", K::Integer},
          {"currency_symbol", K::Text}, {"payment_terms", K::Text}, {"theme", K::Text}},
         false},
        {"customers",
         {{"id", K::Integer}, {"name", K::Text}, {"address", K::Text}, {"phone", K::Text},
          {"email", K::Text}, {"created_at", K::Text}, {"updated_at", K::Text}},
         true},
        {"invoices",
         {{"id", K::Integer}, {"invoice_number", K::Text}, {"invoice_date", K::Text},
          {"due_date", K::Text}, {"business_name", K::Text}, {"business_address", K::Text},
          {"business_phone", K::Text}, {"business_email", K::Text},
          {"business_website", K::Text}, {"logo_path", K::Text}, {"customer_name", K::Text},
          {"customer_address", K::Text}, {"customer_phone", K::Text},
          {"customer_email", K::Text}, {"currency_symbol", K::Text}, {"subtotal", K::Real},
          {"tax_rate", K::Real}, {"tax_amount", K::Real}, {"discount", K::Real},
          {"total", K::Real}, {"amount_paid", K::Real}, {"balance_due", K::Real},
          {"status", K::Text}, {"notes", K::Text}, {"payment_terms", K::Text},
          {"created_at", K::Text}, {"updated_at", K::Text}},
         true},
        {"invoice_items",
         {{"id", K::Integer}, {"invoice_id", K::Integer}, {"description", K::Text},
          {"unit_price", K::Real}, {"quantity", K::Real}, {"line_total", K::Real},
          {"receipt_number", K::Text}, {"position", K::Integer}},
         true},
        einvoice_table<EinvoiceSettings>("einvoice_settings", "id", EINVOICE_SETTING_KEYS),
        einvoice_table<EinvoiceDetails>("invoice_einvoice", "invoice_id", EINVOICE_DETAIL_KEYS),
        einvoice_table<EinvoiceDetails>(
            "customer_einvoice", "customer_id",
            std::span(EINVOICE_DETAIL_KEYS).first(BUYER_KEY_COUNT)),
    };
    return tables;
}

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

}  // namespace

void copy_book_to(const std::string& location, Connection& book) {
    ServerConnection conn(location);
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
            const ServerResult last = conn.exec(
                std::string("SELECT pg_sequence_last_value(pg_get_serial_sequence('") + t.name +
                "', 'id')::regclass)");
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
    ServerConnection conn(location);
    ServerTransaction tx(conn);
    // Other desks wait for the whole exchange instead of seeing a half-filled book.
    conn.exec_script(
        "LOCK TABLE settings, customers, invoices, invoice_items, einvoice_settings, "
        "invoice_einvoice, customer_einvoice IN ACCESS EXCLUSIVE MODE;"
        "DELETE FROM invoice_einvoice; DELETE FROM customer_einvoice; DELETE FROM einvoice_settings;"
        "DELETE FROM invoice_items; DELETE FROM invoices; DELETE FROM customers;"
        "DELETE FROM settings;");
    for (const Table& t : book_tables()) {
        if (!has_table(book, t.name)) continue;
        std::optional<Statement> rows;
        try {
            rows.emplace(book.prepare(std::string("SELECT ") + column_list(t) + " FROM " + t.name));
        } catch (const DatabaseError&) {
            // A table without the columns the program reads makes no book.
            throw UserError("The selected file is not a valid Zelvio invoice backup.");
        }
        insert_rows(conn, t, [&](ServerParams& p) {
            if (!rows->step()) return false;
            for (std::size_t c = 0; c < t.columns.size(); ++c) {
                const int col = static_cast<int>(c);
                switch (t.columns[c].kind) {
                case Kind::Integer: p.add(rows->integer(col)); break;
                case Kind::Real: p.add(rows->real(col)); break;
                case Kind::Text: p.add(rows->text_view(col)); break;
                }
            }
            return true;
        });
        // New rows continue after the highest id the file ever handed out, as they would
        // in the file itself.
        if (t.identity) {
            std::int64_t next = 0;
            if (has_table(book, "sqlite_sequence")) {
                Statement seq = book.prepare("SELECT seq FROM sqlite_sequence WHERE name = ?1");
                seq.bind(1, std::string_view(t.name));
                if (seq.step()) next = seq.integer(0);
            }
            conn.exec(std::string("SELECT setval(pg_get_serial_sequence('") + t.name +
                          "', 'id'), GREATEST((SELECT MAX(id) FROM " + t.name +
                          "), $1::bigint, 0) + 1, false)",
                      ServerParams().add(next));
        }
    }
    rebuild_search_rows(conn);
    conn.exec_script(
        "INSERT INTO settings (id) VALUES (1) ON CONFLICT DO NOTHING; NOTIFY tallyforge_invoices;");
    tx.commit();
}

}  // namespace tallyforge::database::server

// The local file's side of BookSql, and the choice between the engines.
#include "book_sql.h"

#include <charconv>
#include <memory>

#include "book_version.h"
#include "search_index.h"
#include "server_engine.h"
#include "store_common.h"
#include "store_location.h"

namespace tallyforge::database {
namespace {

// Lets unique_ptr finalize the prepared statement on every way out of query, including when
// conn_.raise() throws in the middle of stepping.
struct StatementDone {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};

// Borrows a Connection that must outlive it, and never begins or ends a transaction, so every
// statement runs inside whatever transaction the caller holds.
class LocalBookSql final : public BookSql {
public:
    explicit LocalBookSql(Connection& conn) : conn_(conn) {}
    BookEngine engine() const override { return BookEngine::local; }

    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* raw = nullptr;
        // The explicit length means the string_view need not end in NUL.
        if (sqlite3_prepare_v2(conn_.handle(), sql.data(), static_cast<int>(sql.size()), &raw,
                               nullptr) != SQLITE_OK)
            conn_.raise();
        const std::unique_ptr<sqlite3_stmt, StatementDone> st(raw);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // Values are bound by the name "$N". A value whose number does not appear in the
            // statement gets index 0 and is skipped, not reported.
            const int at = sqlite3_bind_parameter_index(raw, ("$" + std::to_string(i + 1)).c_str());
            if (at == 0) continue;
            const SqlValue& v = params[i];
            // SQLITE_TRANSIENT makes SQLite keep its own copy of the text, so the binding does not
            // depend on the caller's string afterwards.
            if (const auto* text = std::get_if<std::string>(&v))
                sqlite3_bind_text(raw, at, text->data(), static_cast<int>(text->size()),
                                  SQLITE_TRANSIENT);
            else if (const auto* whole = std::get_if<std::int64_t>(&v))
                sqlite3_bind_int64(raw, at, *whole);
            else if (const auto* real = std::get_if<double>(&v))
                sqlite3_bind_double(raw, at, *real);
            else
                sqlite3_bind_null(raw, at);
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int rc = sqlite3_step(raw);
            if (rc == SQLITE_DONE) break;
            // Any result other than a row or done throws from the connection's error, and the
            // unique_ptr still finalizes the statement.
            if (rc != SQLITE_ROW) conn_.raise();
            SqlRow& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(raw); ++c) {
                switch (sqlite3_column_type(raw, c)) {
                    case SQLITE_NULL:
                        row.emplace_back();
                        break;
                    case SQLITE_FLOAT:
                        // Reals go through exact_real instead of SQLite's own text conversion, so
                        // a real reads back in the same spelling as on the server.
                        row.emplace_back(exact_real(sqlite3_column_double(raw, c)));
                        break;
                    // Integers, text and blobs are all read as their text bytes, with the length
                    // taken from column_bytes; for example, integer 12 becomes "12".
                    default: {
                        const auto* text =
                            reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                        row.emplace_back(std::string(
                            text, static_cast<std::size_t>(sqlite3_column_bytes(raw, c))));
                    }
                }
            }
        }
        return rows;
    }

    bool has_table(std::string_view name) override {
        return !query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1",
                      {std::string(name)})
                    .empty();
    }

    std::int64_t changes() const override { return conn_.changes(); }
    void write_search_row(std::int64_t invoice_id) override {
        database::write_search_row(conn_, invoice_id);
    }

private:
    Connection& conn_;
};

}  // namespace

std::unique_ptr<BookSql> book_sql_over(Connection& conn) {
    return std::make_unique<LocalBookSql>(conn);
}

// std::to_chars with no precision writes the shortest text that reads back as the same double,
// such as 0.1 as "0.1". 32 characters hold any double's shortest form.
std::string exact_real(double value) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end.ptr);
}

// Only writing work checks for a newer book first. Shared books go to the server engine, and the
// local book opens its own connection for each call.
void run_book_work(bool writing, const BookWork& work) {
    if (writing) refuse_if_newer_book();
    if (const std::string* server = server_location())
        return server_engine().run_book_work(*server, writing, work);
    Connection conn = open_live();
    LocalBookSql sql(conn);
    // The commit is reached only when work returns. A throw leaves tx uncommitted, and the
    // exception passes on to the caller.
    if (writing) {
        Transaction tx(conn);
        work(sql);
        tx.commit();
        return;
    }
    // One deferred transaction that only reads; an error closes the connection, which ends it.
    // Inside the thread's store transaction the work reads what that transaction holds.
    const bool own = !conn.in_transaction();
    if (own) conn.exec("BEGIN");
    work(sql);
    if (own) conn.exec("COMMIT");
}

}  // namespace tallyforge::database

// The server's side of BookSql: the statements of the capabilities written once for both engines,
// run through the kept connection inside one transaction.
#include "book_sql.h"
#include "server_common.h"
#include "server_connection.h"
#include "server_kept_connection.h"
#include "server_search_index.h"
#include "server_store.h"

namespace tallyforge::database::server {
namespace {

// Runs the shared BookSql statements on one server connection, which the caller owns and which
// must outlive this object.
class ServerBookSql final : public BookSql {
public:
    explicit ServerBookSql(ServerConnection& conn) : conn_(conn) {}
    BookEngine engine() const override { return BookEngine::server; }

    // Each parameter goes to the server as text: strings, 64-bit integers and doubles as
    // themselves, any other alternative as NULL. Each result cell comes back as its text, or as a
    // default-constructed value when it is NULL.
    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params) override {
        ServerParams p;
        for (const SqlValue& v : params) {
            if (const auto* text = std::get_if<std::string>(&v))
                p.add(*text);
            else if (const auto* whole = std::get_if<std::int64_t>(&v))
                p.add(*whole);
            else if (const auto* real = std::get_if<double>(&v))
                p.add(*real);
            else
                p.add_null();
        }
        const ServerResult result = conn_.exec(sql, p);
        // Kept for changes(): the row count from the server's command tag, or 0 when the tag
        // carries none.
        changes_ = result.affected();
        std::vector<SqlRow> rows(static_cast<std::size_t>(result.rows()));
        for (int r = 0; r < result.rows(); ++r) {
            SqlRow& row = rows[static_cast<std::size_t>(r)];
            for (int c = 0; c < result.columns(); ++c) {
                if (result.is_null(r, c))
                    row.emplace_back();
                else
                    row.emplace_back(result.text(r, c));
            }
        }
        return rows;
    }

    bool has_table(std::string_view name) override {
        // to_regclass yields NULL rather than an error for an unknown name, and the server writes
        // a true boolean as "t".
        return conn_.exec("SELECT to_regclass($1) IS NOT NULL", ServerParams().add(name))
                   .text_view(0, 0) == "t";
    }

    std::int64_t changes() const override { return changes_; }
    void write_search_row(std::int64_t invoice_id) override {
        server::write_search_row(conn_, invoice_id);
    }

private:
    ServerConnection& conn_;
    std::int64_t changes_ = 0;
};

}  // namespace

std::unique_ptr<BookSql> book_sql_over(ServerConnection& conn) {
    return std::make_unique<ServerBookSql>(conn);
}

void run_book_work(const std::string& location, bool writing, const BookWork& work) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    ServerBookSql sql(conn);
    // The transaction is committed only when the work returns. If the work throws, the
    // transaction's destructor rolls it back, or rolls back to its savepoint when the kept
    // connection was already inside a transaction.
    if (writing) {
        ServerTransaction tx(conn);
        work(sql);
        tx.commit();
        return;
    }
    // One snapshot for everything the work reads.
    ServerReadSnapshot snapshot(conn);
    work(sql);
    snapshot.end();
}

}  // namespace tallyforge::database::server

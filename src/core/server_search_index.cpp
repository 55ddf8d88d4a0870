// The shared books' search table: made at the start, filled anew when out of step, one row
// written with each save.
#include "server_search_index.h"

#include <algorithm>
#include <vector>

#include "errors.h"
#include "search_fold.h"

namespace tallyforge::database::server {
namespace {

// Collation "C": the folded texts are compared as they are, character by character.
constexpr const char* TEXT_TABLE = R"sql(CREATE TABLE IF NOT EXISTS invoice_search_text (
    id BIGINT PRIMARY KEY REFERENCES invoices(id) ON DELETE CASCADE,
    invoice_number TEXT COLLATE "C" NOT NULL,
    customer_name TEXT COLLATE "C" NOT NULL,
    invoice_date TEXT COLLATE "C" NOT NULL,
    status TEXT COLLATE "C" NOT NULL,
    search_text TEXT COLLATE "C" NOT NULL,
    updated_at TEXT COLLATE "C" NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_invoice_search_updated ON invoice_search_text(updated_at);
)sql";

constexpr const char* PRESENT = "SELECT to_regclass('invoice_search_text') IS NOT NULL";

constexpr const char* IN_STEP = R"sql(SELECT
    (SELECT count(*) FROM invoices) = (SELECT count(*) FROM invoice_search_text)
    AND (SELECT max(updated_at) FROM invoices) IS NOT DISTINCT FROM
        (SELECT max(updated_at) FROM invoice_search_text))sql";

constexpr const char* SAME_LATEST = R"sql(SELECT
    (SELECT max(id) FROM invoices) IS NOT DISTINCT FROM (SELECT max(id) FROM invoice_search_text)
    AND (SELECT max(updated_at) FROM invoices) IS NOT DISTINCT FROM
        (SELECT max(updated_at) FROM invoice_search_text))sql";

constexpr const char* TRIGRAM_SCHEMA =
    "SELECT quote_ident(n.nspname) FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n "
    "ON n.oid = e.extnamespace WHERE e.extname = 'pg_trgm'";

constexpr const char* SOURCE_FIELDS =
    "SELECT id, invoice_number, customer_name, invoice_date, status, updated_at FROM invoices";

// Same key as the schema check's: two desks' first starts take turns.
constexpr const char* SCHEMA_LOCK = "SELECT pg_advisory_xact_lock(7193541)";

constexpr const char* FIELD_MATCH =
    "(t.invoice_number LIKE $1 ESCAPE '' OR t.customer_name LIKE $1 ESCAPE '' OR "
    "t.invoice_date LIKE $1 ESCAPE '' OR t.status LIKE $1 ESCAPE '')";

bool in_step(ServerConnection& conn) {
    return conn.exec(PRESENT).text_view(0, 0) == "t" && conn.exec(IN_STEP).text_view(0, 0) == "t";
}

// The trigram index over the joined text, where pg_trgm is installed or may be installed.
// Its match only preselects rows: the server checks each against the LIKE itself.
void add_trigram_index(ServerConnection& conn) {
    if (conn.exec("SELECT to_regclass('idx_invoice_search_trgm') IS NOT NULL").text_view(0, 0) ==
        "t")
        return;
    try {
        ServerTransaction tx(conn);
        if (conn.exec(TRIGRAM_SCHEMA).rows() == 0) {
            if (conn.exec("SELECT 1 FROM pg_catalog.pg_available_extensions WHERE name = 'pg_trgm'")
                    .rows() == 0)
                return;
            conn.exec("CREATE EXTENSION IF NOT EXISTS pg_trgm");
        }
        const std::string schema = conn.exec(TRIGRAM_SCHEMA).text(0, 0);
        conn.exec(
            "CREATE INDEX IF NOT EXISTS idx_invoice_search_trgm ON invoice_search_text "
            "USING gin (search_text " +
            schema + ".gin_trgm_ops)");
        tx.commit();
    } catch (const DatabaseError&) {
        // Refused by the server: the search reads the folded table without it.
    }
}

struct FoldedRow {
    std::int64_t id;
    std::string number, customer, date, status, updated_at;
};

void insert_rows(ServerConnection& conn, const std::vector<FoldedRow>& rows) {
    constexpr std::size_t CHUNK = 500;
    for (std::size_t start = 0; start < rows.size(); start += CHUNK) {
        const std::size_t end = std::min(rows.size(), start + CHUNK);
        std::string sql =
            "INSERT INTO invoice_search_text (id, invoice_number, customer_name, invoice_date, "
            "status, search_text, updated_at) VALUES ";
        ServerParams p;
        int n = 1;
        for (std::size_t i = start; i < end; ++i) {
            const FoldedRow& r = rows[i];
            sql += i == start ? "(" : ", (";
            for (int k = 0; k < 7; ++k) sql += (k ? ", $" : "$") + std::to_string(n++);
            sql += ")";
            p.add(r.id)
                .add(r.number)
                .add(r.customer)
                .add(r.date)
                .add(r.status)
                .add(r.number + '\n' + r.customer + '\n' + r.date + '\n' + r.status)
                .add(r.updated_at);
        }
        conn.exec(sql, p);
    }
}

std::vector<FoldedRow> folded_rows(const ServerResult& st) {
    std::vector<FoldedRow> rows;
    rows.reserve(static_cast<std::size_t>(st.rows()));
    for (int i = 0; i < st.rows(); ++i)
        rows.push_back({st.integer(i, 0), search_fold(st.text_view(i, 1)),
                        search_fold(st.text_view(i, 2)), search_fold(st.text_view(i, 3)),
                        search_fold(st.text_view(i, 4)), st.text(i, 5)});
    return rows;
}

}  // namespace

void ensure_search_table(ServerConnection& conn) {
    if (!in_step(conn)) {
        try {
            ServerTransaction tx(conn);
            conn.exec(SCHEMA_LOCK);
            if (conn.exec(PRESENT).text_view(0, 0) != "t") conn.exec_script(TEXT_TABLE);
            if (conn.exec(IN_STEP).text_view(0, 0) != "t") rebuild_search_rows(conn);
            tx.commit();
        } catch (const DatabaseError&) {
            return;  // a user who may only read: the search folds as it reads
        }
    }
    add_trigram_index(conn);
}

void write_search_row(ServerConnection& conn, std::int64_t id) {
    if (conn.exec(PRESENT).text_view(0, 0) != "t") return;
    conn.exec("DELETE FROM invoice_search_text WHERE id = $1", ServerParams().add(id));
    insert_rows(conn, folded_rows(conn.exec(std::string(SOURCE_FIELDS) + " WHERE id = $1",
                                            ServerParams().add(id))));
}

void rebuild_search_rows(ServerConnection& conn) {
    if (conn.exec(PRESENT).text_view(0, 0) != "t") return;
    conn.exec("DELETE FROM invoice_search_text");
    insert_rows(conn, folded_rows(conn.exec(SOURCE_FIELDS)));
}

std::string search_source(ServerConnection& conn, const std::string& pattern) {
    if (pattern == "%%") return "invoices i WHERE $1 = '%%'";  // every invoice, in list order
    // In step: the same highest id and latest change (four index look-ups). A desk still on a
    // version that writes no folded rows leaves the table behind; until the next start the
    // search then folds as it reads.
    if (conn.exec(PRESENT).text_view(0, 0) == "t" && conn.exec(SAME_LATEST).text_view(0, 0) == "t")
        return std::string(
                   "invoices i JOIN invoice_search_text t ON t.id = i.id WHERE "
                   "t.search_text LIKE $1 ESCAPE '' AND ") +
               FIELD_MATCH;
    // No table (the book was never opened by a user who may write it), or one out of step:
    // folded as read, by the server's own NFKC and lower-casing.
    return "invoices i WHERE (lower(normalize(i.invoice_number, NFKC)) LIKE $1 ESCAPE '' OR "
           "lower(normalize(i.customer_name, NFKC)) LIKE $1 ESCAPE '' OR "
           "lower(normalize(i.invoice_date, NFKC)) LIKE $1 ESCAPE '' OR "
           "lower(normalize(i.status, NFKC)) LIKE $1 ESCAPE '')";
}

}  // namespace tallyforge::database::server

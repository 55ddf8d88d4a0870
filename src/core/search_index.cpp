// The local book's search index: its tables, keeping it in step, and choosing how a search
// reads it.
#include "search_index.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "search_fold.h"

namespace tallyforge::database {
namespace {

// The folded texts, and all four joined by line breaks as the text the trigram index holds
// (a "%text%" that matches one field matches the joined text, so the index misses nothing;
// the per-field match then drops what only spans two fields). updated_at is the invoice's,
// so that a change made by another program shows as a difference. No foreign key ties a row
// to its invoice: a cascade would reach into the trigram index from any statement that
// deletes invoices, and a program that drops or rebuilds the invoices table would find it
// locked by the index's own statements.
constexpr const char* TEXT_TABLE = R"sql(CREATE TABLE invoice_search_text (
    id INTEGER PRIMARY KEY,
    invoice_number TEXT NOT NULL,
    customer_name TEXT NOT NULL,
    invoice_date TEXT NOT NULL,
    status TEXT NOT NULL,
    search_text TEXT NOT NULL,
    updated_at TEXT NOT NULL
))sql";
constexpr const char* UPDATED_INDEX =
    "CREATE INDEX idx_invoice_search_updated ON invoice_search_text(updated_at)";
// The trigram index reads its texts from the table above (external content), and follows
// it by these triggers, which use nothing but the engine's own statements. The texts come
// folded, so the tokenizer keeps them as they are.
constexpr const char* TRIGRAM_TABLE =
    "CREATE VIRTUAL TABLE invoice_search USING fts5(search_text, content = 'invoice_search_text', "
    "content_rowid = 'id', tokenize = 'trigram case_sensitive 1')";
constexpr const char* INSERT_TRIGGER = R"sql(CREATE TRIGGER invoice_search_text_insert
AFTER INSERT ON invoice_search_text BEGIN
    INSERT INTO invoice_search (rowid, search_text) VALUES (new.id, new.search_text);
END)sql";
constexpr const char* DELETE_TRIGGER = R"sql(CREATE TRIGGER invoice_search_text_delete
AFTER DELETE ON invoice_search_text BEGIN
    INSERT INTO invoice_search (invoice_search, rowid, search_text)
        VALUES ('delete', old.id, old.search_text);
END)sql";

constexpr const char* DROP_ALL = R"sql(
DROP TRIGGER IF EXISTS invoice_search_text_insert;
DROP TRIGGER IF EXISTS invoice_search_text_delete;
DROP TABLE IF EXISTS invoice_search;
DROP TABLE IF EXISTS invoice_search_text;
)sql";

constexpr const char* SOURCE_FIELDS =
    "SELECT id, invoice_number, customer_name, invoice_date, status, updated_at FROM invoices";
constexpr const char* INSERT_ROW =
    "INSERT INTO invoice_search_text (id, invoice_number, customer_name, invoice_date, status, "
    "search_text, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";

// Same highest id and same latest change: no invoice was added or saved without its row (ids
// are never handed out twice, and every save stamps the time). Two index look-ups, cheap
// enough for every search. An invoice deleted by another program leaves its folded row
// behind, which finds nothing: every search reads the invoices it lists from their table.
constexpr const char* IN_STEP = R"sql(SELECT
    (SELECT max(id) FROM invoices) IS (SELECT max(id) FROM invoice_search_text)
    AND (SELECT max(updated_at) FROM invoices) IS (SELECT max(updated_at) FROM invoice_search_text))sql";

// Matches a field of the folded row `t`.
constexpr const char* FIELD_MATCH =
    "(t.invoice_number LIKE ?1 OR t.customer_name LIKE ?1 OR t.invoice_date LIKE ?1 OR "
    "t.status LIKE ?1)";

// Every three characters in a row between the pattern's wildcards, once each.
std::vector<std::string> trigrams(std::string_view pattern) {
    std::vector<std::string> out;
    std::vector<std::size_t> starts;  // where the characters of the current run begin
    const auto take_run = [&](std::size_t end) {
        starts.push_back(end);
        for (std::size_t k = 0; k + 3 < starts.size(); ++k) {
            std::string t(pattern.substr(starts[k], starts[k + 3] - starts[k]));
            if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(std::move(t));
        }
        starts.clear();
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const auto c = static_cast<unsigned char>(pattern[i]);
        if (c == '%' || c == '_')
            take_run(i);
        else if ((c & 0xC0) != 0x80)  // the first byte of a character
            starts.push_back(i);
    }
    take_run(pattern.size());
    return out;
}

// A trigram as a phrase of the index's query language.
std::string phrase(const std::string& trigram) {
    std::string out = "\"";
    for (const char c : trigram) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Candidates beyond this many are read faster by walking the list in its order, where a page
// fills after a few thousand rows, than by collecting and sorting them all.
constexpr std::int64_t MANY_CANDIDATES = 10000;
// The index is asked for the invoices that hold the rarest trigrams of the pattern; two of
// them narrow almost as well as all, and cost far less where the others are common. A
// trigram's invoices are counted up to this many: beyond it, it is common.
constexpr std::size_t TRIGRAMS_ASKED = 2;
constexpr std::int64_t COMMON = 1000;

// How many invoices the trigram query holds, counted up to `up_to` + 1.
std::int64_t candidates(Statement& count, const std::string& query, std::int64_t up_to) {
    count.bind(1, query).bind(2, up_to + 1);
    const std::int64_t n = count.step() ? count.integer(0) : 0;
    count.reset();
    return n;
}

bool has_index(Connection& conn) {
    Statement st = conn.prepare(
        "SELECT count(*) FROM sqlite_master WHERE name IN ('invoice_search', "
        "'invoice_search_text', 'invoice_search_text_insert', 'invoice_search_text_delete')");
    return st.step() && st.integer(0) == 4;
}

void insert_row(Statement& ins, std::int64_t id, std::string_view number, std::string_view customer,
                std::string_view date, std::string_view status, std::string_view updated_at) {
    const std::string n = search_fold(number), c = search_fold(customer), d = search_fold(date),
                      s = search_fold(status);
    ins.bind(1, id).bind(2, n).bind(3, c).bind(4, d).bind(5, s);
    ins.bind(6, n + '\n' + c + '\n' + d + '\n' + s).bind(7, updated_at);
    ins.run();
    ins.reset();
}

void fold_function(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text) return sqlite3_result_null(context);
    try {
        const std::string folded = search_fold(
            std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))));
        sqlite3_result_text64(context, folded.data(), folded.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

}  // namespace

void write_search_row(Connection& conn, std::int64_t id) {
    if (!has_index(conn)) return;
    conn.prepare("DELETE FROM invoice_search_text WHERE id = ?1").bind(1, id).run();
    Statement src = conn.prepare(std::string(SOURCE_FIELDS) + " WHERE id = ?1");
    src.bind(1, id);
    if (!src.step()) return;
    Statement ins = conn.prepare(INSERT_ROW);
    insert_row(ins, id, src.text_view(1), src.text_view(2), src.text_view(3), src.text_view(4),
               src.text_view(5));
}

void delete_search_row(Connection& conn, std::int64_t id) {
    if (!has_index(conn)) return;
    conn.prepare("DELETE FROM invoice_search_text WHERE id = ?1").bind(1, id).run();
}

bool search_index_current(Connection& conn) {
    if (!has_index(conn)) return false;
    Statement st = conn.prepare(IN_STEP);
    return st.step() && st.integer(0) == 1;
}

void ensure_search_index(Connection& conn) {
    if (conn.is_read_only() || search_index_current(conn)) return;
    Transaction tx(conn);
    // Looked at again under the write lock: another program may have built it meanwhile.
    if (search_index_current(conn)) return;
    conn.exec(DROP_ALL);
    conn.exec(TEXT_TABLE);
    {
        Statement src = conn.prepare(SOURCE_FIELDS);
        Statement ins = conn.prepare(INSERT_ROW);
        while (src.step())
            insert_row(ins, src.integer(0), src.text_view(1), src.text_view(2), src.text_view(3),
                       src.text_view(4), src.text_view(5));
    }
    conn.exec(UPDATED_INDEX);
    conn.exec(TRIGRAM_TABLE);
    conn.exec("INSERT INTO invoice_search (invoice_search) VALUES ('rebuild')");
    conn.exec(INSERT_TRIGGER);
    conn.exec(DELETE_TRIGGER);
    tx.commit();
}

SearchSource search_source(Connection& conn, const std::string& pattern, bool paged) {
    if (pattern == "%%") return {"invoices i WHERE 1", false, {}};
    if (!search_index_current(conn)) {
        // A book this run cannot index (read-only, or changed by another program since the
        // start): the same match, folding each field as it is read.
        if (sqlite3_create_function_v2(conn.handle(), "search_fold", 1,
                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fold_function,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            conn.raise();
        return {
            "invoices i WHERE (search_fold(i.invoice_number) LIKE ?1 OR "
            "search_fold(i.customer_name) LIKE ?1 OR search_fold(i.invoice_date) LIKE ?1 OR "
            "search_fold(i.status) LIKE ?1)",
            true,
            {}};
    }
    Statement count = conn.prepare(
        "SELECT count(*) FROM (SELECT rowid FROM invoice_search WHERE invoice_search MATCH ?1 "
        "LIMIT ?2)");
    std::vector<std::pair<std::int64_t, std::string>> counted;
    for (const std::string& t : trigrams(pattern)) {
        const std::int64_t n = candidates(count, phrase(t), COMMON);
        // A trigram that no invoice holds: nothing matches.
        if (n == 0) return {"invoices i WHERE 0", false, {}};
        counted.emplace_back(n, t);
    }
    std::sort(counted.begin(), counted.end());
    std::string match;
    for (std::size_t k = 0; k < counted.size() && k < TRIGRAMS_ASKED; ++k)
        match += (k ? " AND " : "") + phrase(counted[k].second);
    if (match.empty() || candidates(count, match, MANY_CANDIDATES) > MANY_CANDIDATES) {
        // A page: the invoices in list order from the index that covers the list, each one's
        // folded row found by its id, until the page is full (CROSS JOIN keeps the order of
        // the tables as written). The whole list: the folded rows read in their own order
        // give the matching ids, and the list is walked once against them; looking up every
        // row by id in list order would jump about the table. (The "+" keeps the engine from
        // reading the invoices by those ids and sorting them afterwards.)
        if (paged)
            return {std::string("invoices i CROSS JOIN invoice_search_text t ON t.id = i.id "
                                "WHERE ") +
                        FIELD_MATCH,
                    true,
                    {}};
        return {std::string("invoices i WHERE +i.id IN (SELECT t.id FROM invoice_search_text t "
                            "WHERE ") +
                    FIELD_MATCH + ")",
                true,
                {}};
    }
    return {std::string("(SELECT rowid AS id FROM invoice_search WHERE invoice_search MATCH ?6) c "
                        "CROSS JOIN invoice_search_text t ON t.id = c.id CROSS JOIN invoices i ON "
                        "i.id = c.id WHERE ") +
                FIELD_MATCH,
            true, match};
}

}  // namespace tallyforge::database

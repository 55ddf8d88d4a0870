// The read-only queries behind the history list, the dashboard and the customer lookup.
#include <algorithm>

#include "credit_sql.h"
#include "database.h"
#include "document_language_sql.h"
#include "invoice_rules.h"
#include "search_fold.h"
#include "search_index.h"
#include "server_engine.h"
#include "store_common.h"
#include "store_location.h"

namespace tallyforge::database {
namespace {

// Blanks trimmed, then wrapped in "%": a "%" or "_" the user types keeps its pattern meaning.
std::string search_pattern(const std::string& search) {
    // An empty search gives "%%", which any non-null text matches, so the customer lookup then
    // lists everyone up to its cap.
    return "%" + invoice_rules::trim(search) + "%";
}

}  // namespace

namespace {

// Serves both the whole list and its pages: rows come newest invoice date first, higher id first
// on the same date, and a page continues after the previous page's last row.
std::vector<InvoiceSummary> query_invoices(const std::string& search, const std::string& status,
                                           const std::optional<ListPosition>& after,
                                           std::optional<int> limit) {
    // The server engine runs the same query itself, given the folded pattern.
    if (const std::string* server = server_location())
        return server_engine().query_invoices(*server, folded_search_pattern(search), status,
                                              after, limit);
    // An empty status or "All" means no status filter.
    const bool filter = !status.empty() && status != "All";
    // Letter case and Unicode forms are compared folded: the pattern here, the invoices'
    // fields in the search index (search_index.h).
    const std::string pattern = folded_search_pattern(search);
    Connection conn = open_live();
    // The FROM clause and its search conditions come from search_source; each condition added
    // below starts with AND, so its text ends inside a WHERE clause, and it reports whether ?1 and
    // ?6 appear.
    const SearchSource source = search_source(conn, pattern, limit.has_value());
    std::string sql =
        "SELECT i.id, i.invoice_number, i.invoice_date, i.due_date, i.customer_name, i.total, "
        "i.amount_paid, i.balance_due, i.status, i.updated_at FROM " + source.sql;
    if (filter) sql += " AND i.status = ?2";
    // The row comparison follows the sort order: after a row with id 17 on some date, the page
    // goes on with lower ids on that date, then with earlier dates.
    if (after) sql += " AND (i.invoice_date, i.id) < (?3, ?4)";
    sql += " ORDER BY i.invoice_date DESC, i.id DESC";
    // Each clause keeps its own fixed parameter number, so each bind below happens only when its
    // clause was added.
    if (limit) sql += " LIMIT ?5";

    Statement st = conn.prepare(sql);
    if (source.uses_pattern) st.bind(1, pattern);
    if (!source.trigram_query.empty()) st.bind(6, source.trigram_query);
    if (filter) st.bind(2, status);
    if (after) st.bind(3, after->invoice_date).bind(4, after->id);
    if (limit) st.bind(5, static_cast<std::int64_t>(*limit));
    std::vector<InvoiceSummary> rows;
    // A page bounds its own size; for the whole list the table's size does, and reserving it
    // once spares the growing vector from moving every row again and again on large books.
    if (limit) {
        rows.reserve(static_cast<std::size_t>(*limit));
    } else if (Statement count = conn.prepare("SELECT COUNT(*) FROM invoices"); count.step()) {
        // The count of all invoices, ignoring search and status, is an upper bound on the rows
        // returned.
        rows.reserve(static_cast<std::size_t>(count.integer(0)));
    }
    while (st.step()) {
        InvoiceSummary& s = rows.emplace_back();
        s.id = st.integer(0);
        s.invoice_number = st.text_view(1);
        s.invoice_date = st.text_view(2);
        // This list sets due_date and updated_at; recent_invoices leaves them unset.
        s.due_date.emplace(st.text_view(3));
        s.customer_name = st.text_view(4);
        s.total = st.real(5);
        s.amount_paid = st.real(6);
        s.balance_due = st.real(7);
        s.status = st.text_view(8);
        s.updated_at.emplace(st.text_view(9));
    }
    return rows;
}

}  // namespace

std::vector<InvoiceSummary> list_invoices(const std::string& search, const std::string& status) {
    return query_invoices(search, status, std::nullopt, std::nullopt);
}

std::vector<InvoiceSummary> list_invoices_page(const std::string& search, const std::string& status,
                                               const std::optional<ListPosition>& after,
                                               int limit) {
    // A negative limit becomes 0, which yields LIMIT 0 and an empty page.
    return query_invoices(search, status, after, std::max(limit, 0));
}

std::vector<InvoiceSummary> recent_invoices(int limit, bool with_amount_paid) {
    if (const std::string* server = server_location())
        return server_engine().recent_invoices(*server, limit, with_amount_paid);
    Connection conn = open_live();
    // The most recently changed come first, with id breaking ties; column 7, amount_paid, is read
    // only when the caller asks for it.
    Statement st = conn.prepare(
        "SELECT id, invoice_number, invoice_date, customer_name, total, balance_due, status, "
        "amount_paid FROM invoices ORDER BY updated_at DESC, id DESC LIMIT ?1");
    st.bind(1, static_cast<std::int64_t>(limit));
    std::vector<InvoiceSummary> rows;
    while (st.step()) {
        InvoiceSummary& s = rows.emplace_back();
        s.id = st.integer(0);
        s.invoice_number = st.text(1);
        s.invoice_date = st.text(2);
        s.customer_name = st.text(3);
        s.total = st.real(4);
        s.balance_due = st.real(5);
        s.status = st.text(6);
        if (with_amount_paid) s.amount_paid = st.real(7);
    }
    return rows;
}

DashboardMetrics dashboard_metrics() {
    if (const std::string* server = server_location()) return server_engine().dashboard_metrics(*server);
    Connection conn = open_live();
    // A book that could only be read at start may be older than credit notes.
    const bool credits =
        conn.prepare("SELECT 1 FROM sqlite_master WHERE name = 'credit_notes'").step();
    // Both queries must yield the four columns read below in this order: count, invoiced,
    // received, outstanding; without credit notes, void invoices are left out.
    Statement st = conn.prepare(
        credits ? credit_sql::NETTED_METRICS
                : "SELECT COUNT(*), COALESCE(SUM(total), 0), COALESCE(SUM(amount_paid), 0), "
                  "COALESCE(SUM(balance_due), 0) FROM invoices WHERE status != 'Void'");
    DashboardMetrics m;
    // The fallback's aggregate gives one row even for an empty book, its COALESCE turning missing
    // sums into 0.
    if (st.step()) {
        m.invoice_count = st.integer(0);
        m.total_invoiced = st.real(1);
        m.total_received = st.real(2);
        m.outstanding = st.real(3);
    }
    return m;
}

std::vector<CustomerRecord> list_customers(const std::string& search) {
    if (const std::string* server = server_location())
        return server_engine().list_customers(*server, search_pattern(search));
    Connection conn = open_live();
    // The same pattern is tested against name, email and phone; the results are alphabetical and
    // capped at 100 rows.
    Statement st = conn.prepare(
        "SELECT id, name, address, phone, email FROM customers WHERE name LIKE ?1 OR email LIKE "
        "?1 OR phone LIKE ?1 ORDER BY name ASC LIMIT 100");
    st.bind(1, search_pattern(search));
    std::vector<CustomerRecord> rows;
    while (st.step())
        rows.push_back({st.integer(0), st.text(1), st.text(2), st.text(3), st.text(4)});
    // The rows are passed to fill_customer_languages over the same connection before they are
    // returned.
    fill_customer_languages(*book_sql_over(conn), rows);
    return rows;
}

}  // namespace tallyforge::database

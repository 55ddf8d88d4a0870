// Shared books at 100,000 invoices on a PostgreSQL server: the history's keystroke (one page),
// the whole list against the same SQL through bare libpq, and saving a 200-line invoice.
// Runs against TALLYFORGE_BENCH_DATABASE (a location), for example under a throwaway server:
//   pg_virtualenv env TALLYFORGE_BENCH_DATABASE=postgresql:// build/bin/bench_shared_books
// The book there is replaced by the seeded one.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/database.h"

namespace db = tallyforge::database;

namespace {

using ServerHandle = std::unique_ptr<PGconn, decltype(&PQfinish)>;

const char* location() {
    const char* v = std::getenv("TALLYFORGE_BENCH_DATABASE");
    return v && *v ? v : nullptr;
}

void server_exec(PGconn* conn, const char* sql) {
    PGresult* r = PQexec(conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        std::fprintf(stderr, "seeding failed: %s", PQresultErrorMessage(r));
    PQclear(r);
}

// 100,000 invoices with three lines each, made on the server in a few statements.
bool seeded() {
    static const bool done = [] {
        if (!location()) return false;
        ServerHandle conn(PQconnectdb(location()), PQfinish);
        server_exec(conn.get(), "DROP TABLE IF EXISTS invoice_items, invoices, customers, settings");
        db::set_database_location(location());
        db::initialize_database();
        server_exec(conn.get(),
                    "INSERT INTO invoices (invoice_number, invoice_date, due_date, customer_name, "
                    "total, amount_paid, balance_due, status, created_at, updated_at) "
                    "SELECT 'INV-' || (20150000 + i / 100) || '-' || lpad(i::text, 5, '0'), "
                    "d, '', 'Customer ' || (i * 7919 % 5000), (i * 104729 % 100000) / 100.0, 0, "
                    "(i * 104729 % 100000) / 100.0, "
                    "(ARRAY['Draft','Unpaid','Partial','Paid','Overdue','Void'])[1 + i % 6], "
                    "d || 'T10:00:00', d || 'T10:00:00' FROM (SELECT i, to_char(date '2015-01-01' "
                    "+ (i * 37 % 3650)::int, 'YYYY-MM-DD') AS d FROM generate_series(0::bigint, 99999) i) s");
        server_exec(conn.get(),
                    "INSERT INTO invoice_items (invoice_id, description, unit_price, quantity, "
                    "line_total, position) SELECT id, 'Work', 10, 1, 10, p FROM invoices, "
                    "generate_series(0, 2) p");
        server_exec(conn.get(), "ANALYZE");
        return db::dashboard_metrics().invoice_count + 0 > 0 &&
               db::list_invoices().size() == 100000;
    }();
    return done;
}

void BM_HistoryKeystroke(benchmark::State& state) {
    if (!seeded()) return state.SkipWithError("TALLYFORGE_BENCH_DATABASE unset or not seeded");
    for (auto _ : state)
        benchmark::DoNotOptimize(db::list_invoices_page("Customer 12", "All", std::nullopt, 500));
}
BENCHMARK(BM_HistoryKeystroke)->Unit(benchmark::kMillisecond);

void BM_ListInvoicesWhole(benchmark::State& state) {
    if (!seeded()) return state.SkipWithError("TALLYFORGE_BENCH_DATABASE unset or not seeded");
    for (auto _ : state) benchmark::DoNotOptimize(db::list_invoices());
}
BENCHMARK(BM_ListInvoicesWhole)->Unit(benchmark::kMillisecond);

// The same query and the same reading of every value, through libpq alone.
void BM_ListInvoicesBareLibpq(benchmark::State& state) {
    if (!seeded()) return state.SkipWithError("TALLYFORGE_BENCH_DATABASE unset or not seeded");
    for (auto _ : state) {
        ServerHandle conn(PQconnectdb(location()), PQfinish);
        const char* pattern = "%%";
        PGresult* r = PQexecParams(
            conn.get(),
            "SELECT id, invoice_number, invoice_date, due_date, customer_name, total, "
            "amount_paid, balance_due, status, updated_at FROM invoices WHERE (invoice_number "
            "ILIKE $1 ESCAPE '' OR customer_name ILIKE $1 ESCAPE '' OR invoice_date ILIKE $1 "
            "ESCAPE '' OR status ILIKE $1 ESCAPE '') ORDER BY invoice_date DESC, id DESC",
            1, nullptr, &pattern, nullptr, nullptr, 0);
        std::size_t bytes = 0;
        for (int i = 0, n = PQntuples(r); i < n; ++i)
            for (int c = 0; c < 10; ++c) bytes += std::string(PQgetvalue(r, i, c)).size();
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
    }
}
BENCHMARK(BM_ListInvoicesBareLibpq)->Unit(benchmark::kMillisecond);

void BM_Save200Lines(benchmark::State& state) {
    if (!seeded()) return state.SkipWithError("TALLYFORGE_BENCH_DATABASE unset or not seeded");
    tallyforge::InvoiceRecord r;
    r.invoice_number = "BENCH-200";
    r.invoice_date = "2025-03-01";
    r.customer_name = "Bench";
    std::vector<tallyforge::LineItem> items;
    for (int i = 0; i < 200; ++i) items.push_back({"Line " + std::to_string(i), 10, 2, 20, ""});
    static const std::int64_t id = db::save_invoice(r, items);
    for (auto _ : state) benchmark::DoNotOptimize(db::save_invoice(r, items, id));
}
BENCHMARK(BM_Save200Lines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

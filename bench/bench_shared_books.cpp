// Shared books at 100,000 invoices on a PostgreSQL server: the history's keystroke (one page),
// the whole list against the same SQL through bare libpq, saving a 200-line invoice, and
// companions at once on the book: a bulk import by four of them and the mix of eight
// (imports, lists, mark paid) that the concurrency test runs, in invoices per second.
// Runs against TALLYFORGE_BENCH_DATABASE (a location), for example under a throwaway server:
//   pg_virtualenv env TALLYFORGE_BENCH_DATABASE=postgresql:// build/bin/bench_shared_books
// The book there is replaced by the seeded one.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "core/database.h"
#include "exporters/json_exporter.h"
#include "support/export_samples.h"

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
        // As autovacuum leaves a book of this size: statistics, visibility map and the trigram
        // indexes' pending entries merged (one bulk INSERT is not how a book grows).
        server_exec(conn.get(), "VACUUM ANALYZE");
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

// The same query and the same reading of every value, through libpq alone on one connection
// kept for the whole run, as the store keeps its own.
void BM_ListInvoicesBareLibpq(benchmark::State& state) {
    if (!seeded()) return state.SkipWithError("TALLYFORGE_BENCH_DATABASE unset or not seeded");
    ServerHandle conn(PQconnectdb(location()), PQfinish);
    for (auto _ : state) {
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

namespace fs = std::filesystem;
using tallyforge::bench::cli_program;
using tallyforge::bench::run_process;

// Invoice files of the JSON export's form, one per number, in a folder of their own.
class InvoiceFiles {
public:
    InvoiceFiles() : folder_(fs::temp_directory_path() / ("bench-shared-books-" + std::to_string(getpid()))) {
        fs::create_directories(folder_);
    }
    ~InvoiceFiles() { fs::remove_all(folder_); }
    std::string make(const std::string& number) const {
        auto invoice = tallyforge::testing::sample_invoice();
        invoice.invoice_number = number;
        const fs::path path = folder_ / (number + ".json");
        tallyforge::exporters::export_invoice_json(invoice, tallyforge::testing::sample_items(), path);
        return path.string();
    }

private:
    fs::path folder_;
};

// Runs the companion on the bench's book; true when it exited with 0.
bool companion(std::vector<std::string> args) {
    args.insert(args.begin(), {cli_program().string(), "--db", location()});
    return run_process(args) == 0;
}

// Four companions importing 10,000 invoices between them, one invoice per run as a shell loop
// over a folder of files does it. invoices_per_second counts the imports that landed.
void BM_BulkImportFourCompanions(benchmark::State& state) {
    if (!seeded()) return state.SkipWithError("TALLYFORGE_BENCH_DATABASE unset or not seeded");
    constexpr int PROCESSES = 4;
    const int total = static_cast<int>(state.range(0));
    static int round = 0;
    InvoiceFiles files;
    std::atomic<long> landed = 0, failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        std::vector<std::vector<std::string>> lanes(PROCESSES);
        for (int i = 0; i < total; ++i)
            lanes[i % PROCESSES].push_back(
                files.make("BULK-" + std::to_string(round) + "-" + std::to_string(i)));
        state.ResumeTiming();
        std::vector<std::jthread> crowd;
        for (const auto& lane : lanes)
            crowd.emplace_back([&] {
                for (const std::string& file : lane) ++(companion({"import", file}) ? landed : failed);
            });
    }
    state.counters["invoices_per_second"] =
        benchmark::Counter(static_cast<double>(landed), benchmark::Counter::kIsRate);
    state.counters["failed_runs"] = static_cast<double>(failed);
}
BENCHMARK(BM_BulkImportFourCompanions)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The concurrency test's mix: eight companions each import invoices of their own plus one
// number that all of them try (one lands, the others are refused in words), list their own
// invoices after each import, and mark the contested invoice paid. invoices_per_second counts
// the imports that landed; failed_runs counts lists and marks that failed (0 expected).
void BM_EightCompanionsMix(benchmark::State& state) {
    if (!seeded()) return state.SkipWithError("TALLYFORGE_BENCH_DATABASE unset or not seeded");
    constexpr int PROCESSES = 8;
    constexpr int PER_PROCESS = 6;
    static int round = 0;
    InvoiceFiles files;
    std::atomic<long> landed = 0, refused = 0, failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        const std::string tag = "MIX-" + std::to_string(round);
        const std::string contested = files.make(tag + "-CONTESTED");
        std::vector<std::vector<std::string>> lanes(PROCESSES);
        for (int p = 0; p < PROCESSES; ++p)
            for (int i = 0; i < PER_PROCESS; ++i)
                lanes[p].push_back(files.make(tag + "-P" + std::to_string(p) + "-" + std::to_string(i)));
        state.ResumeTiming();
        std::vector<std::jthread> crowd;
        for (int p = 0; p < PROCESSES; ++p)
            crowd.emplace_back([&, p] {
                ++(companion({"import", contested}) ? landed : refused);
                for (const std::string& file : lanes[p]) {
                    ++(companion({"import", file}) ? landed : failed);
                    if (!companion({"list", "--search", tag + "-P" + std::to_string(p) + "-"}))
                        ++failed;
                }
                // Invoice 1 of the seeded book, which every process marks paid as the test does.
                if (!companion({"mark-paid", "1"})) ++failed;
            });
    }
    state.counters["invoices_per_second"] =
        benchmark::Counter(static_cast<double>(landed), benchmark::Counter::kIsRate);
    state.counters["refused_contested"] = static_cast<double>(refused);
    state.counters["failed_runs"] = static_cast<double>(failed);
}
BENCHMARK(BM_EightCompanionsMix)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

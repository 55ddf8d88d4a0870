// Store speed at 100,000 invoices: the list query against the same SQL through the bare C API,
// saving and reading a 200-line invoice, the recent list and the dashboard figures.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/database.h"

namespace db = tallyforge::database;
namespace fs = std::filesystem;

namespace {

constexpr int INVOICES = 100000;

// A database of 100,000 invoices (three lines each), built once per run in a temporary folder.
const fs::path& seeded_database() {
    // Built on the first call only, as a function-local static; later calls skip the lambda and
    // only point the store at the file again below.
    static const fs::path path = [] {
        const fs::path dir = fs::temp_directory_path() / "tallyforge-bench-store";
        // Any value of TALLYFORGE_BENCH_REUSE, even an empty one, keeps a database left by an
        // earlier run, together with the BENCH-200 invoice that run saved.
        if (std::getenv("TALLYFORGE_BENCH_REUSE") && fs::exists(dir / "invoices.db")) {
            db::set_database_path(dir / "invoices.db");
            return dir / "invoices.db";
        }
        // An unfinished or older database is wiped so the seed below starts from an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "invoices.db";
        db::set_database_path(file);
        // The store creates its tables here, on this file, before the raw inserts below write into
        // its invoices and invoice_items.
        db::initialize_database();
        sqlite3* h = nullptr;
        // A second connection of the bare C API, separate from the store's, for the bulk seed.
        sqlite3_open(file.c_str(), &h);
        // One transaction for all 400,000 inserts; without it SQLite commits each statement on its
        // own.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* inv = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO invoices (invoice_number, invoice_date, due_date, "
                           "customer_name, total, amount_paid, balance_due, status, created_at, "
                           "updated_at) VALUES (?1, ?2, '', ?3, ?4, ?5, ?6, ?7, ?8, ?8)",
                           -1, &inv, nullptr);
        sqlite3_stmt* item = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO invoice_items (invoice_id, description, unit_price, "
                           "quantity, line_total, position) VALUES (?1, 'Work', 10, 1, 10, ?2)",
                           -1, &item, nullptr);
        // A fixed seed gives every rebuilt book the same dates, customers and totals.
        std::mt19937 rng(7);
        const char* statuses[] = {"Draft", "Unpaid", "Partial", "Paid", "Overdue", "Void"};
        for (int i = 0; i < INVOICES; ++i) {
            char number[32], date[16], stamp[32];
            // Days stop at 28 so that every month gives a valid date.
            const int day = static_cast<int>(rng() % 28) + 1, month = static_cast<int>(rng() % 12) + 1;
            // The year is 2015 plus i % 10: invoice 23 falls in 2018.
            std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 15 + i % 10, month, day);
            // i = 12345 gives INV-20150123-12345; the numbers are unique because i is.
            std::snprintf(number, sizeof number, "INV-%d-%05d", 20150000 + i / 100, i);
            // Minutes and seconds come from i: i = 125 gives T10:05:02 after its date.
            std::snprintf(stamp, sizeof stamp, "%sT10:%02d:%02d", date, i % 60, (i / 60) % 60);
            const std::string customer = "Customer " + std::to_string(rng() % 5000);
            // Totals run from 0.00 to 999.99, half of each paid and half still due.
            const double total = static_cast<double>(rng() % 100000) / 100.0;
            sqlite3_bind_text(inv, 1, number, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(inv, 2, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(inv, 3, customer.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(inv, 4, total);
            sqlite3_bind_double(inv, 5, total / 2);
            sqlite3_bind_double(inv, 6, total / 2);
            // The status literals live for the whole run, so SQLite may keep the pointer; the
            // local buffers above are rewritten each pass and are copied.
            sqlite3_bind_text(inv, 7, statuses[i % 6], -1, SQLITE_STATIC);
            sqlite3_bind_text(inv, 8, stamp, -1, SQLITE_TRANSIENT);
            sqlite3_step(inv);
            // Reset lets the statement step again; the next pass overwrites every binding.
            sqlite3_reset(inv);
            // The rowid of the invoice just stored, which each of its three lines refers to.
            const sqlite3_int64 id = sqlite3_last_insert_rowid(h);
            for (int p = 0; p < 3; ++p) {
                sqlite3_bind_int64(item, 1, id);
                sqlite3_bind_int(item, 2, p);
                sqlite3_step(item);
                sqlite3_reset(item);
            }
        }
        sqlite3_finalize(inv);
        sqlite3_finalize(item);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        // A start of the program, as after any change made outside it: the search index
        // takes in the invoices stored above.
        db::initialize_database();
        return file;
    }();
    // Runs on every call, so each benchmark starts with the store on the seeded file.
    db::set_database_path(path);
    return path;
}

// The search comes from BENCHMARK_CAPTURE; the rows counter reports the size of the last list.
void BM_list_invoices(benchmark::State& state, const std::string& search) {
    seeded_database();
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto list = db::list_invoices(search, "All");
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The same query through the bare C API: open, prepare, bind, step, read every column, close.
void BM_bare_query(benchmark::State& state, const std::string& search) {
    const fs::path& file = seeded_database();
    // The search is wrapped in wildcards; the empty capture gives %%, which matches every invoice
    // with a number.
    const std::string pattern = "%" + search + "%";
    std::size_t rows = 0;
    for (auto _ : state) {
        sqlite3* h = nullptr;
        // Opening and closing inside the loop puts connection setup into every measured iteration.
        sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(h, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT id, invoice_number, invoice_date, due_date, customer_name, "
                           "total, amount_paid, balance_due, status, updated_at FROM invoices "
                           "WHERE (invoice_number LIKE ?1 OR customer_name LIKE ?1 OR "
                           "invoice_date LIKE ?1 OR status LIKE ?1) ORDER BY invoice_date DESC, "
                           "id DESC",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        // Counted again each iteration, so the counter reports the last query's rows.
        rows = 0;
        double sink = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sink += static_cast<double>(sqlite3_column_int64(st, 0));
            // The six text columns are read and kept from being optimised away; the three amounts
            // feed the sink below.
            for (int c : {1, 2, 3, 4, 8, 9}) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            sink += sqlite3_column_double(st, 5) + sqlite3_column_double(st, 6) +
                    sqlite3_column_double(st, 7);
            ++rows;
        }
        benchmark::DoNotOptimize(sink);
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Each search runs through the store and through the bare query, for comparison at "2" and at the
// empty search.
BENCHMARK_CAPTURE(BM_list_invoices, search_2, std::string("2"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_bare_query, search_2, std::string("2"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_list_invoices, empty, std::string(""))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_bare_query, empty, std::string(""))->Unit(benchmark::kMillisecond);

void BM_save_invoice_200_lines(benchmark::State& state) {
    seeded_database();
    tallyforge::InvoiceRecord r;
    r.invoice_number = "BENCH-200";
    r.invoice_date = "2025-01-01";
    r.customer_name = "Bench Customer";
    r.customer_email = "bench@example.com";
    std::vector<tallyforge::LineItem> items;
    for (int i = 0; i < 200; ++i) items.push_back({"Line " + std::to_string(i), 12.5, 2, 25, "R"});
    std::optional<std::int64_t> id;
    // An earlier BENCH-200 is updated rather than stored again; without one, the first iteration
    // inserts it and later ones update the id it returned.
    if (const auto rows = db::list_invoices("BENCH-200"); !rows.empty()) id = rows[0].id;
    for (auto _ : state) id = db::save_invoice(r, items, id);
    state.counters["id"] = static_cast<double>(*id);
}
BENCHMARK(BM_save_invoice_200_lines)->Unit(benchmark::kMillisecond);

void BM_get_invoice_200_lines(benchmark::State& state) {
    seeded_database();
    // Needs BENCH-200 from the save benchmark, registered above it, or from a reused database.
    const auto rows = db::list_invoices("BENCH-200");
    if (rows.empty()) {
        state.SkipWithError("run BM_save_invoice_200_lines first");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(db::get_invoice(rows[0].id));
}
BENCHMARK(BM_get_invoice_200_lines)->Unit(benchmark::kMillisecond);

void BM_recent_invoices(benchmark::State& state) {
    seeded_database();
    for (auto _ : state) benchmark::DoNotOptimize(db::recent_invoices());
}
BENCHMARK(BM_recent_invoices)->Unit(benchmark::kMillisecond);

void BM_dashboard_metrics(benchmark::State& state) {
    seeded_database();
    for (auto _ : state) benchmark::DoNotOptimize(db::dashboard_metrics());
}
BENCHMARK(BM_dashboard_metrics)->Unit(benchmark::kMillisecond);

void BM_generate_invoice_number(benchmark::State& state) {
    seeded_database();
    for (auto _ : state) benchmark::DoNotOptimize(db::generate_invoice_number("2025-06-01"));
}
BENCHMARK(BM_generate_invoice_number)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

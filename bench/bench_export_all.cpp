// Bulk export as a script runs it: `tallyforge-cli export-all` over a book of 10,000 stored
// invoices (five lines each), one process, every core, and one core for comparison. The
// program is found beside this benchmark; the book is made once, by the store and SQL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_process.h"
#include "core/database.h"
#include "support/export_samples.h"

namespace {

namespace fs = std::filesystem;
namespace db = tallyforge::database;

// The count the book is built to, checked against, and counted per iteration in
// invoices_per_second.
constexpr int INVOICES = 10000;

// The columns of `table` other than those named in `skip`, comma-separated.
std::string columns(sqlite3* conn, const std::string& table, const std::vector<std::string>& skip) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conn, ("PRAGMA table_info(" + table + ")").c_str(), -1, &st, nullptr);
    std::string list;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        // A separator goes only before the second and later names, so columns id, a, b with skip
        // {id} give "a, b".
        list += (list.empty() ? "" : ", ") + name;
    }
    sqlite3_finalize(st);
    return list;
}

// Builds the book on construction and deletes its whole folder on destruction; the folder name
// carries the process id, so two runs at once get separate books.
struct Book {
    Book() {
        fs::create_directories(folder);
        db::set_database_path(path);
        db::initialize_database();
        // Only invoice 1 and its five items go through the store; every other row is copied from
        // them by the SQL below.
        db::save_invoice(tallyforge::testing::sample_invoice(), tallyforge::testing::many_items(5));
        sqlite3* conn = nullptr;
        sqlite3_open(path.c_str(), &conn);
        // Leaving out id lets SQLite assign each copy a new key, and invoice_number gets a fresh
        // value per copy; invoice_id is left out of the items so each copy points at its own
        // invoice.
        const std::string invoice_cols = columns(conn, "invoices", {"id", "invoice_number"});
        const std::string item_cols = columns(conn, "invoice_items", {"id", "invoice_id"});
        // The recursive CTE yields i = 2 to INVOICES, so 9,999 copies of invoice 1 numbered
        // INV-00002 to INV-10000 join the original for 10,000; the second INSERT then copies
        // invoice 1's five items for every invoice with id above 1, 49,995 rows, all in one
        // transaction.
        const std::string sql =
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(INVOICES) + ") INSERT INTO invoices (invoice_number, " + invoice_cols +
            ") SELECT printf('INV-%05d', n.i), " + invoice_cols + " FROM invoices, n WHERE invoices.id = 1;"
            "INSERT INTO invoice_items (invoice_id, " + item_cols + ") SELECT v.id, " + item_cols +
            " FROM invoice_items i, invoices v WHERE i.invoice_id = 1 AND v.id > 1;"
            "COMMIT;";
        char* error = nullptr;
        // A failed script is only printed; the short count then makes BM_export_all report an
        // error.
        if (sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            fprintf(stderr, "%s\n", error);
            sqlite3_free(error);
        }
        sqlite3_close(conn);
        // The count is read back through the store, so it reflects the rows as the store lists
        // them.
        invoices = db::list_invoices().size();
    }
    ~Book() { fs::remove_all(folder); }
    // folder is declared before path, and members are initialised in declaration order, so path
    // can be built from folder.
    const fs::path folder = fs::temp_directory_path() / ("bench-export-all-" + std::to_string(getpid()));
    const fs::path path = folder / "invoices.db";
    std::size_t invoices = 0;
};

void BM_export_all(benchmark::State& state, const std::string& format, const std::string& jobs) {
    // A function-local static: built by whichever of the three benchmarks runs first, shared by
    // all, destroyed at exit.
    static const Book book;
    const fs::path cli = tallyforge::bench::cli_program();
    const fs::path out = book.folder / ("out-" + format + "-" + jobs);
    std::vector<std::string> argv{cli.string(), "--db", book.path.string(), "export-all", out.string(),
                                  "--format", format};
    // An empty jobs string adds no --jobs flag, leaving the program's default; the one-core case
    // passes "1".
    if (!jobs.empty()) argv.insert(argv.end(), {"--jobs", jobs});
    if (book.invoices != INVOICES) state.SkipWithError("the book was not made");
    // The program's own processor time, beside the wall-clock time that a busy machine
    // stretches: how long it would take on cores of its own.
    const auto children_cpu = [] {
        // RUSAGE_CHILDREN counts only children already waited for, which run_process does with
        // waitpid before it returns.
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        // User and system time summed in seconds; 3 s 500000 µs user plus 1 s 250000 µs system
        // gives 4.75.
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double cpu_before = children_cpu();
    for (auto _ : state) {
        if (tallyforge::bench::run_process(argv) != 0) state.SkipWithError("export-all failed");
    }
    // The difference across the loop divided by iterations gives the program's processor seconds
    // per run; with Iterations(1) it is that single run.
    state.counters["cli_cpu_s"] = (children_cpu() - cpu_before) / static_cast<double>(state.iterations());
    // kIsRate divides by elapsed time, which UseRealTime makes wall-clock: 10,000 invoices in 4 s
    // reads 2,500 per second.
    state.counters["invoices_per_second"] =
        benchmark::Counter(INVOICES * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Each case writes into its own output folder, removed here so exports don't pile up in the
    // book's folder.
    fs::remove_all(out);
}

}  // namespace

// One export per case, timed by wall clock, since the work happens in a child process whose time
// this process's own CPU time would not include.
BENCHMARK_CAPTURE(BM_export_all, pdf_every_core, std::string("pdf"), std::string())
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_export_all, pdf_one_core, std::string("pdf"), std::string("1"))
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_export_all, csv_every_core, std::string("csv"), std::string())
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_MAIN();

// Eight companions and a backup loop on one 30,000-invoice book for 20 seconds, as a busy office
// runs them: each companion imports, edits, marks paid, lists, shows and sums in turn, each
// command a fresh process. failed_runs must be 0 (no "database is locked"); the longest
// command of each kind shows how long a program waited for another's lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "exporters/json_exporter.h"
#include "support/export_samples.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tallyforge::bench::cli_program;
using tallyforge::bench::run_process;

// These are the book size, the number of concurrent companion programs and the wall-clock time
// they run.
constexpr int INVOICES = 30000;
constexpr int COMPANIONS = 8;
constexpr auto RUN_FOR = std::chrono::seconds(20);

// An invoice file of the JSON export's form under its own number and customer.
fs::path invoice_file(const fs::path& folder, const std::string& number, int customer) {
    // The same number always gives the same file name, so writing a file for a number that already
    // has one replaces that file.
    auto invoice = tallyforge::testing::sample_invoice();
    invoice.invoice_number = number;
    invoice.customer_name = "Customer " + std::to_string(customer);
    invoice.customer_email = "customer" + std::to_string(customer) + "@example.com";
    const fs::path path = folder / (number + ".json");
    tallyforge::exporters::export_invoice_json(invoice, tallyforge::testing::sample_items(), path);
    return path;
}

// The book: made by the companion, then filled in one statement with 30,000 invoices of two
// lines each for 3,000 customers.
bool seed_book(const std::string& cli, const fs::path& folder, const std::string& book) {
    // The first import creates the book and its tables, and its SEED invoice takes id 1, which
    // makes the seeded OLD-00001 id 2.
    if (run_process({cli, "--db", book, "import", invoice_file(folder, "SEED", 0).string()}) != 0)
        return false;
    sqlite3* h = nullptr;
    sqlite3_open(book.c_str(), &h);
    // The script inserts customers 1 to 3000, then invoices OLD-00001 to OLD-30000 with customer i
    // % 3000. Each invoice then gets two lines of 100 at positions 0 and 1, matching its total of
    // 200.
    const std::string fill =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO customers (name, email, phone, created_at, updated_at) SELECT "
        "'Customer ' || i, 'customer' || i || '@example.com', '', '2024-01-01T00:00:00', "
        "'2024-01-01T00:00:00' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(INVOICES) +
        ") INSERT INTO invoices (invoice_number, invoice_date, due_date, business_name, "
        "customer_name, customer_email, subtotal, total, amount_paid, balance_due, status, notes, "
        "created_at, updated_at) SELECT printf('OLD-%05d', i), printf('2024-%02d-%02d', 1 + i % "
        "12, 1 + i % 28), '2025-01-31', 'Northwind', 'Customer ' || (i % 3000), 'customer' || (i "
        "% 3000) || '@example.com', 200, 200, 0, 200, 'Unpaid', 'Seeded invoice with a note', "
        "'2024-01-01T00:00:00', '2024-01-01T00:00:00' FROM n;"
        "INSERT INTO invoice_items (invoice_id, description, unit_price, quantity, line_total, "
        "position) SELECT id, 'Consulting', 100, 1, 100, 0 FROM invoices;"
        "INSERT INTO invoice_items (invoice_id, description, unit_price, quantity, line_total, "
        "position) SELECT id, 'Travel', 100, 1, 100, 1 FROM invoices;"
        "COMMIT;";
    // sqlite3_exec runs the statements in order and stops at the first error, which turns rc into
    // something other than SQLITE_OK.
    const int rc = sqlite3_exec(h, fill.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return rc == SQLITE_OK;
}

// One Tally is shared by every thread, and add takes the mutex for each update.
struct Tally {
    std::mutex mutex;
    long commands = 0;
    long failures = 0;
    std::map<std::string, int> reasons;  // the first line a failed command printed
    double longest_write_ms = 0;
    double longest_read_ms = 0;
    double longest_backup_ms = 0;

    // `longest` selects which maximum to raise, for example &Tally::longest_read_ms for a show.
    void add(bool ok, double ms, double Tally::*longest, const std::string& reason) {
        const std::lock_guard lock(mutex);
        ++commands;
        if (!ok) {
            ++failures;
            ++reasons[reason];
        }
        this->*longest = std::max(this->*longest, ms);
    }
};

void BM_eight_companions_and_a_backup_on_30000_invoices(benchmark::State& state) {
    // The process id in the folder name keeps two runs at the same time from sharing files.
    const fs::path folder =
        fs::temp_directory_path() / ("bench-busy-book-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string cli = cli_program().string();
    const std::string book = (folder / "book.db").string();
    if (!seed_book(cli, folder, book)) {
        state.SkipWithError("cannot make the book with tallyforge-cli");
        fs::remove_all(folder);
        return;
    }
    // The files each companion imports, made before the clock runs.
    constexpr int FILES_PER_COMPANION = 400;
    std::vector<std::vector<std::string>> files(COMPANIONS);
    for (int c = 0; c < COMPANIONS; ++c)
        for (int f = 0; f < FILES_PER_COMPANION; ++f)
            files[c].push_back(invoice_file(folder,
                                            "NEW-" + std::to_string(c) + "-" + std::to_string(f),
                                            (c * 131 + f * 17) % 3000)
                                   .string());

    Tally tally;
    // `program` picks the error file, one per thread, so two commands running at once never share
    // one.
    const auto timed = [&](const std::vector<std::string>& args, double Tally::*longest,
                           int program) {
        std::vector<std::string> argv = {cli, "--db", book};
        argv.insert(argv.end(), args.begin(), args.end());
        const fs::path errors = folder / ("errors-" + std::to_string(program) + ".txt");
        const auto start = Clock::now();
        // A command counts as successful only when it exits with 0; the time it is charged
        // includes starting the process.
        const bool ok = run_process(argv, errors.c_str()) == 0;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::string reason;
        if (!ok) {
            std::ifstream in(errors);
            std::getline(in, reason);
            // The command name goes in front of the message, so the tally counts failures per
            // command and message.
            reason = args.front() + ": " + reason;
        }
        tally.add(ok, ms, longest, reason);
    };
    for (auto _ : state) {
        const auto deadline = Clock::now() + RUN_FOR;
        // std::jthread joins when it is destroyed, so leaving this loop body waits for all nine
        // threads before the counters are read.
        std::vector<std::jthread> programs;
        for (int c = 0; c < COMPANIONS; ++c)
            programs.emplace_back([&, c] {
                // The deadline is checked only between commands, so a command started just before
                // it may finish later.
                for (int round = 0; Clock::now() < deadline; ++round) {
                    // A seeded invoice: id n holds OLD-(n - 1).
                    const int n = 2 + (c * 977 + round * 389) % (INVOICES - 1);
                    const std::string id = std::to_string(n);
                    // Each companion cycles through six commands: three writes and three reads.
                    switch (round % 6) {
                        case 0:
                            // Every sixth round takes that companion's next file, and the
                            // companion comes back to its first file after 400 imports.
                            timed({"import", files[c][static_cast<std::size_t>(round / 6) %
                                                      FILES_PER_COMPANION]},
                                  &Tally::longest_write_ms, c);
                            break;
                        case 1:
                            timed({"show", id}, &Tally::longest_read_ms, c);
                            break;
                        case 2:
                            timed({"mark-paid", id}, &Tally::longest_write_ms, c);
                            break;
                        case 3:
                            timed({"list", "--search", "Customer 12"}, &Tally::longest_read_ms, c);
                            break;
                        case 4: {
                            // An edit of that invoice under its own number.
                            char number[16];
                            // Importing with --id n replaces the seeded invoice at id n with a
                            // file under that invoice's own number.
                            std::snprintf(number, sizeof number, "OLD-%05d", n - 1);
                            const fs::path edit = invoice_file(folder, number, n % 3000);
                            timed({"import", edit.string(), "--id", id}, &Tally::longest_write_ms,
                                  c);
                            break;
                        }
                        case 5:
                            timed({"metrics"}, &Tally::longest_read_ms, c);
                            break;
                    }
                }
            });
        // The backup loop uses error-file index COMPANIONS, so it never shares a file with a
        // companion, and it alternates between two target files.
        programs.emplace_back([&] {
            for (int i = 0; Clock::now() < deadline; ++i)
                timed({"backup", (folder / ("backup-" + std::to_string(i % 2) + ".db")).string()},
                      &Tally::longest_backup_ms, COMPANIONS);
        });
    }
    state.counters["commands"] = static_cast<double>(tally.commands);
    state.counters["failed_runs"] = static_cast<double>(tally.failures);
    state.counters["longest_write_ms"] = tally.longest_write_ms;
    state.counters["longest_read_ms"] = tally.longest_read_ms;
    state.counters["longest_backup_ms"] = tally.longest_backup_ms;
    // Each distinct reason is printed once with its count, so the cause of any nonzero failed_runs
    // is visible.
    for (const auto& [reason, count] : tally.reasons)
        std::fprintf(stderr, "%d failed: %s\n", count, reason.c_str());
    fs::remove_all(folder);
}

}  // namespace

// There is a single iteration measured in wall-clock time, since the work runs in child processes
// on other threads rather than on this thread's CPU.
BENCHMARK(BM_eight_companions_and_a_backup_on_30000_invoices)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_MAIN();

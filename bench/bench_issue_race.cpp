// Two companions issuing at once: each runs `issue` over 500 drafts of its own on one book with a
// {SEQ:5} pattern, both started together. Every number 1 to 1,000 must come out exactly once;
// the time is what the two took together, PDF kept with every issue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "core/database.h"
#include "core/numbering.h"

namespace db = tallyforge::database;
namespace fs = std::filesystem;

namespace {

// Drafts per companion; together the two must produce numbers 1 to 2 × PER_COMPANION.
constexpr int PER_COMPANION = 500;

// Setup and the check run with timing paused, so the figure is only the two processes running,
// from start until both exit.
void BM_TwoCompanionsIssuing500DraftsEach(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "tallyforge-bench-issue-race";
    for (auto _ : state) {
        state.PauseTiming();
        // The book is rebuilt on every iteration so the counter starts from nothing and the
        // expected set of 1 to 1,000 holds each time.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path book = dir / "invoices.db";
        db::set_database_path(book);
        db::initialize_database();
        // {SEQ:5} gives five-digit numbers, the form the expected set below is built in.
        db::save_number_pattern("N-{SEQ:5}");
        std::vector<std::string> commands[2];
        for (int c = 0; c < 2; ++c)
            commands[c] = {tallyforge::bench::cli_program().string(), "--db", book.string(),
                           "issue"};
        // Drafts alternate between companions: even n to the first, odd n to the second, 500 ids
        // each appended after "issue".
        for (int n = 0; n < 2 * PER_COMPANION; ++n) {
            tallyforge::InvoiceRecord r;
            r.invoice_number = "D-" + std::to_string(n);
            r.invoice_date = "2026-03-01";
            r.customer_name = "Acme";
            r.subtotal = r.total = r.balance_due = 120.0;
            const std::int64_t id = db::save_invoice(r, {{"Work", 40.0, 3.0, 120.0, ""}});
            commands[n % 2].push_back(std::to_string(id));
        }
        state.ResumeTiming();

        int status[2] = {-1, -1};
        {
            // Leaving this block joins both jthreads, so timing pauses only after both companions
            // have exited; each thread writes only its own status slot.
            std::vector<std::jthread> companions;
            for (int c = 0; c < 2; ++c)
                companions.emplace_back(
                    [&, c] { status[c] = tallyforge::bench::run_process(commands[c]); });
        }

        state.PauseTiming();
        std::set<std::string> numbers;
        for (const tallyforge::InvoiceSummary& s : db::list_invoices())
            numbers.insert(s.invoice_number);
        std::set<std::string> expected;
        // Pads each number to five digits: 42 becomes N-00042 and 1000 becomes N-01000.
        for (int i = 1; i <= 2 * PER_COMPANION; ++i) {
            const std::string digits = std::to_string(i);
            expected.insert("N-" + std::string(5 - digits.size(), '0') + digits);
        }
        // A failed companion is reported ahead of a number mismatch.
        if (status[0] != 0 || status[1] != 0)
            state.SkipWithError("a companion failed to issue its drafts");
        else if (numbers != expected)
            state.SkipWithError("the numbers are not exactly 1 to 1,000");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwoCompanionsIssuing500DraftsEach)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

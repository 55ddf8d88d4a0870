// Four companions at once on one book, as cron jobs and shell loops run them beside each
// other: two importing, one listing and showing, one backing up. Each command is a fresh
// process; the figure is commands per second over the whole mix, and failed_runs must be 0.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "exporters/json_exporter.h"
#include "support/export_samples.h"

namespace {

namespace fs = std::filesystem;
using tallyforge::bench::cli_program;
using tallyforge::bench::run_process;

constexpr int ROUNDS_PER_ITERATION = 5;  // commands of each program per iteration

// An invoice file of the JSON export's form under its own number.
fs::path invoice_file(const fs::path& folder, const std::string& number) {
    auto invoice = tallyforge::testing::sample_invoice();
    invoice.invoice_number = number;
    const fs::path path = folder / (number + ".json");
    tallyforge::exporters::export_invoice_json(invoice, tallyforge::testing::sample_items(), path);
    return path;
}

void BM_four_companions_on_one_book(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("bench-shared-book-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string cli = cli_program().string();
    const std::string book = (folder / "book.db").string();
    // The book holds invoice 1, which the reader shows.
    if (run_process({cli, "--db", book, "import", invoice_file(folder, "SEED").string()}) != 0) {
        state.SkipWithError("cannot run tallyforge-cli");
        fs::remove_all(folder);
        return;
    }

    std::atomic<long> commands = 0;
    std::atomic<long> failures = 0;
    long next_number = 0;
    const auto run = [&](const std::vector<std::string>& args) {
        std::vector<std::string> argv = {cli, "--db", book};
        argv.insert(argv.end(), args.begin(), args.end());
        if (run_process(argv) != 0) ++failures;
        ++commands;
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<std::string>> imports[2];
        for (auto& list : imports)
            for (int i = 0; i < ROUNDS_PER_ITERATION; ++i)
                list.push_back(
                    {"import",
                     invoice_file(folder, "INV-" + std::to_string(++next_number)).string()});
        state.ResumeTiming();
        std::jthread importer_a([&] { for (const auto& a : imports[0]) run(a); });
        std::jthread importer_b([&] { for (const auto& a : imports[1]) run(a); });
        std::jthread reader([&] {
            for (int i = 0; i < ROUNDS_PER_ITERATION; ++i) {
                run({"list"});
                run({"show", "1"});
            }
        });
        std::jthread backer([&] {
            for (int i = 0; i < ROUNDS_PER_ITERATION; ++i)
                run({"backup", (folder / ("backup-" + std::to_string(i) + ".db")).string()});
        });
    }
    state.counters["commands_per_second"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
    state.counters["failed_runs"] = static_cast<double>(failures);
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_four_companions_on_one_book)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

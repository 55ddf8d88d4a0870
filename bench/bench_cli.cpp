// Start-up cost of tallyforge-cli: one `next-number` run, beside a run of `true`, each a
// fresh process started and waited for. The program is found beside this benchmark.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_process.h"

namespace {

namespace fs = std::filesystem;
using tallyforge::bench::cli_program;
using tallyforge::bench::run_process;

void run_or_skip(benchmark::State& state, const std::vector<std::string>& argv) {
    if (run_process(argv) != 0) {
        state.SkipWithError(("cannot run " + argv[0]).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(run_process(argv));
}

void BM_true(benchmark::State& state) { run_or_skip(state, {"true"}); }

// The database already exists (the first, unmeasured run creates it), as in daily use.
void BM_cli_next_number(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("bench-cli-" + std::to_string(getpid()));
    fs::create_directories(folder);
    run_or_skip(state, {cli_program().string(), "--db", (folder / "invoices.db").string(),
                        "next-number", "2025-03-01"});
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_cli_next_number)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

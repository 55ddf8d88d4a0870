// Start-up cost of tallyforge-cli: commands that show no picture, each run as a fresh
// process beside a program that only starts Qt Core (bare_qt_core), alternately, so both
// see the same machine. The PDF export is there for comparison: its invoice has no logo, but
// every PDF's footer shows the brand mark, so it loads the picture decoder. The "ratio" counter is the companion's time over the bare one's.
// The programs are found beside this benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_process.h"
#include "exporters/json_exporter.h"
#include "support/export_samples.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tallyforge::bench::cli_program;
using tallyforge::bench::run_process;

fs::path bare_qt_core() { return cli_program().parent_path() / "bare_qt_core"; }

// A book with one stored invoice, made by the companion itself.
struct Book {
    Book() {
        fs::create_directories(folder);
        const fs::path json = folder / "invoice.json";
        tallyforge::exporters::export_invoice_json(tallyforge::testing::sample_invoice(),
                                                   tallyforge::testing::sample_items(), json);
        run_process({cli_program().string(), "--db", db.string(), "import", json.string()});
    }
    ~Book() { fs::remove_all(folder); }
    const fs::path folder = fs::temp_directory_path() / ("bench-cli-" + std::to_string(getpid()));
    const fs::path db = folder / "invoices.db";
};

double seconds_running(const std::vector<std::string>& argv) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(run_process(argv));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The companion's time per run is the benchmark's; the bare program's and the ratio are
// counters.
void BM_cli_start(benchmark::State& state, std::vector<std::string> command) {
    static const Book book;
    std::vector<std::string> argv{cli_program().string(), "--db", book.db.string()};
    for (std::string& part : command)
        argv.push_back(part.starts_with("OUT/") ? (book.folder / part.substr(4)).string() : part);
    const std::vector<std::string> bare{bare_qt_core().string()};
    if (run_process(argv) != 0 || run_process(bare) != 0) {
        state.SkipWithError("cannot run tallyforge-cli or bare_qt_core");
        return;
    }
    double cli = 0, yardstick = 0;
    for (auto _ : state) {
        yardstick += seconds_running(bare);
        const double once = seconds_running(argv);
        cli += once;
        state.SetIterationTime(once);
    }
    state.counters["bare_qt_core_ms"] = yardstick * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = cli / yardstick;
}

}  // namespace

BENCHMARK_CAPTURE(BM_cli_start, next_number, {"next-number", "2025-03-01"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, list, {"list"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, metrics, {"metrics"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, show, {"show", "1"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, export_csv, {"export", "1", "OUT/invoice.csv"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, export_json, {"export", "1", "OUT/invoice.json"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, export_xlsx_without_logo, {"export", "1", "OUT/invoice.xlsx"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, export_pdf_without_logo, {"export", "1", "OUT/invoice.pdf"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, export_all_csv, {"export-all", "OUT/all", "--format", "csv"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_start, help, {"--help"})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

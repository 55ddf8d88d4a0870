// Speed of the tabular writers: the XLSX invoice and register, the CSV and JSON invoices.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exporters/csv_exporter.h"
#include "exporters/excel_exporter.h"
#include "support/export_samples.h"
#include "exporters/json_exporter.h"

namespace {

using namespace tallyforge;
using testing::many_items;
using testing::sample_invoice;

// Builds n register rows: totals cycle through 100 to 1,096 by i % 997, customers repeat every
// 5,000 rows, and each row is half paid; i = 998 gives id 999, INV-20240315-100998, total 101,
// with 50.5 paid and 50.5 due.
std::vector<InvoiceSummary> summaries(int n) {
    std::vector<InvoiceSummary> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double total = 100.0 + i % 997;
        rows.push_back({i + 1, "INV-20240315-" + std::to_string(100000 + i), "2024-03-15",
                        std::string("2024-04-14"), "Customer " + std::to_string(i % 5000), total,
                        total / 2, total / 2, "Partial", std::string("2024-03-15T10:00:00")});
    }
    return rows;
}

// Every benchmark here writes to one fixed name under this folder, overwritten on each iteration.
std::filesystem::path out(const char* name) {
    return std::filesystem::temp_directory_path() / "tallyforge-bench" / name;
}

void BM_XlsxInvoice(benchmark::State& state) {
    const auto r = sample_invoice();
    const auto items = many_items(static_cast<int>(state.range(0)));
    const auto path = out("invoice.xlsx");
    for (auto _ : state) exporters::export_invoice_excel(r, items, path);
    // Items are lines, so the rate reads as lines per second and the 1-line and 1,000-line cases
    // compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XlsxInvoice)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_XlsxRegister(benchmark::State& state) {
    const auto rows = summaries(static_cast<int>(state.range(0)));
    const auto path = out("register.xlsx");
    for (auto _ : state) exporters::export_invoice_register(rows, path, "$");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // With Complexity(oN) the library fits the times against this row count over 10,000, 50,000
    // and 100,000 rows.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XlsxRegister)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_CsvInvoice(benchmark::State& state) {
    const auto r = sample_invoice();
    const auto items = many_items(static_cast<int>(state.range(0)));
    const auto path = out("invoice.csv");
    // The CSV and JSON writers are timed only at 1,000 lines and report no item rate.
    for (auto _ : state) exporters::export_invoice_csv(r, items, path);
}
BENCHMARK(BM_CsvInvoice)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_JsonInvoice(benchmark::State& state) {
    const auto r = sample_invoice();
    const auto items = many_items(static_cast<int>(state.range(0)));
    const auto path = out("invoice.json");
    for (auto _ : state) exporters::export_invoice_json(r, items, path);
}
BENCHMARK(BM_JsonInvoice)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

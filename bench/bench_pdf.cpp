// Speed of the PDF invoice: a one-page invoice and a 1,000-line invoice of dozens of pages,
// in English and in German (the words looked up in the translations, amounts and dates in the
// German locale).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "exporters/pdf_exporter.h"
#include "support/export_samples.h"

namespace {

using namespace tallyforge;
namespace fs = std::filesystem;

std::vector<LineItem> lines(int n) {
    std::vector<LineItem> items;
    for (int i = 0; i < n; ++i) {
        const double price = 10.0 + i % 17 * 2.5, qty = 1.0 + i % 4;
        std::string description = "Consulting session " + std::to_string(i + 1);
        if (i % 5 == 0) description += " including travel, preparation and a written summary of the findings";
        items.push_back({description, price, qty, price * qty, i % 3 == 0 ? "R-" + std::to_string(i) : ""});
    }
    return items;
}

// The typical invoice in `language`.
InvoiceRecord invoice_in(const char* language) {
    InvoiceRecord inv = testing::typical_invoice();
    inv.document_language = language;
    return inv;
}

// Layout and PDF bytes only, without the footer's brand mark.
void BM_PdfOnePageInMemory(benchmark::State& state, const char* language) {
    const InvoiceRecord inv = invoice_in(language);
    const std::vector<LineItem> items = lines(5);
    for (auto _ : state) benchmark::DoNotOptimize(exporters::invoice_pdf_bytes(inv, items, "/nonexistent"));
}
BENCHMARK_CAPTURE(BM_PdfOnePageInMemory, English, "en")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PdfOnePageInMemory, German, "de")->Unit(benchmark::kMicrosecond);

// The whole export as the window runs it: the shipped brand mark in the footer and the file
// written to disk.
void BM_PdfOnePageExport(benchmark::State& state) {
    const InvoiceRecord inv = testing::typical_invoice();
    const std::vector<LineItem> items = lines(5);
    const fs::path out = fs::temp_directory_path() / "tallyforge-bench-invoice.pdf";
    state.SetLabel(fs::exists(app_paths::default_logo()) ? "with brand logo" : "brand logo missing");
    for (auto _ : state) exporters::export_invoice_pdf(inv, items, out, PaperSize::letter);
    fs::remove(out);
}
BENCHMARK(BM_PdfOnePageExport)->Unit(benchmark::kMicrosecond);

void BM_PdfThousandLines(benchmark::State& state, const char* language) {
    const InvoiceRecord inv = invoice_in(language);
    const std::vector<LineItem> items = lines(1000);
    const fs::path out = fs::temp_directory_path() / "tallyforge-bench-1000.pdf";
    for (auto _ : state) exporters::export_invoice_pdf(inv, items, out, PaperSize::letter);
    fs::remove(out);
}
BENCHMARK_CAPTURE(BM_PdfThousandLines, English, "en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PdfThousandLines, German, "de")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Speed and size of the Factur-X invoice: a one-page invoice drawn with embedded fonts and
// finished as PDF/A-3b with its XML attached. The WinAnsi fonts are subset once, before
// timing; text beyond them is subset per document, inside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "exporters/facturx_exporter.h"
#include "support/export_samples.h"

namespace {

using namespace tallyforge;
namespace fs = std::filesystem;

// Stands in for the CII document at the size of a five-line invoice (about 8 KB).
std::string xml_of_invoice_size() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsm:CrossIndustryInvoice>\n";
    while (xml.size() < 8000) xml += "  <ram:IncludedSupplyChainTradeLineItem>line</ram:IncludedSupplyChainTradeLineItem>\n";
    return xml + "</rsm:CrossIndustryInvoice>\n";
}

// The typical invoice, or the same with a Greek customer and Arabic notes: text beyond the
// standard fonts, drawn with fonts cut to the document's characters for each document.
InvoiceRecord invoice_in(bool other_scripts) {
    InvoiceRecord inv = testing::typical_invoice();
    if (other_scripts) {
        inv.customer_name = "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ae \u0391\u0395";
        inv.notes = "\u0634\u0643\u0631\u0627 \u0644\u0643\u0645";
    }
    return inv;
}

void BM_FacturxOnePageInMemory(benchmark::State& state) {
    const InvoiceRecord inv = invoice_in(state.range(0) != 0);
    const std::vector<LineItem> items = testing::many_items(5);
    const std::string xml = xml_of_invoice_size();
    const fs::path brand = app_paths::default_logo();
    state.SetLabel(fs::exists(brand) ? "with brand logo" : "brand logo missing");
    std::size_t size = exporters::invoice_facturx_bytes(inv, items, xml, brand).size();
    for (auto _ : state) {
        const std::string bytes = exporters::invoice_facturx_bytes(inv, items, xml, brand);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
// 0: Western European text; 1: Greek and Arabic.
BENCHMARK(BM_FacturxOnePageInMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FacturxOnePageExport(benchmark::State& state) {
    const InvoiceRecord inv = testing::typical_invoice();
    const std::vector<LineItem> items = testing::many_items(5);
    const std::string xml = xml_of_invoice_size();
    const fs::path out = fs::temp_directory_path() / "tallyforge-bench-facturx.pdf";
    for (auto _ : state) exporters::export_invoice_facturx(inv, items, xml, out, PaperSize::letter);
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
    fs::remove(out);
}
BENCHMARK(BM_FacturxOnePageExport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Speed of one e-invoice XML in process: the pre-flight, the arithmetic and the writing,
// for a one-line and a sixty-line invoice in each syntax.
#include <benchmark/benchmark.h>

#include "exporters/einvoice_exporter.h"
#include "support/einvoice_samples.h"
#include "support/export_samples.h"

namespace {

using namespace tallyforge;
using exporters::EinvoiceKind;

void einvoice_xml(benchmark::State& state, EinvoiceKind kind) {
    const std::vector<LineItem> items =
        state.range(0) == 1 ? std::vector<LineItem>{testing::line("Logo design", 75.0, 2.0, "R-17")}
                            : testing::many_items(static_cast<int>(state.range(0)));
    const InvoiceRecord invoice = testing::einvoice_record(items, 19.0, 100.0);
    // Peppol takes no e-mail address: there the seller is known by its VAT number.
    const EinvoiceSettings seller = kind == EinvoiceKind::peppol_ubl ? testing::peppol_seller()
                                                                     : testing::sample_seller();
    const EinvoiceDetails buyer = testing::sample_buyer();
    if (!exporters::prepare_einvoice(kind, invoice, items, seller, buyer).problems.empty()) {
        state.SkipWithError("the sample invoice is refused by the pre-flight");
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        const exporters::EinvoiceDocument doc =
            exporters::prepare_einvoice(kind, invoice, items, seller, buyer);
        const std::string xml = exporters::einvoice_xml(doc);
        size = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_XRechnungCii(benchmark::State& state) { einvoice_xml(state, EinvoiceKind::xrechnung_cii); }
void BM_XRechnungUbl(benchmark::State& state) { einvoice_xml(state, EinvoiceKind::xrechnung_ubl); }
void BM_PeppolUbl(benchmark::State& state) { einvoice_xml(state, EinvoiceKind::peppol_ubl); }

BENCHMARK(BM_XRechnungCii)->Arg(1)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XRechnungUbl)->Arg(1)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeppolUbl)->Arg(1)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

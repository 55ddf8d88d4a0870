// Speed of one e-invoice XML of an invoice with VAT per line: sixty lines in five VAT groups
// with units, a percent allowance split across the groups and a freight charge; the breakdown,
// the pre-flight and the writing, in each syntax.
#include <benchmark/benchmark.h>

#include "exporters/einvoice_exporter.h"
#include "support/einvoice_samples.h"
#include "support/export_samples.h"
#include "support/vat_samples.h"

namespace {

using namespace tallyforge;
using exporters::EinvoiceKind;

// Builds the invoice once outside the timed loop and checks it, then times prepare_einvoice and
// einvoice_xml together on each iteration; state.range(0) is the line count, and only 60 is ever
// registered.
void einvoice_xml(benchmark::State& state, EinvoiceKind kind) {
    std::vector<LineItem> items = testing::many_items(static_cast<int>(state.range(0)));
    const InvoiceVat vat = testing::five_group_vat(items.size());
    InvoiceRecord invoice = testing::einvoice_record(items, 19.0, 100.0);
    // Runs after einvoice_record and before any prepare_einvoice, so the check below and every
    // timed iteration see the invoice as reckon leaves it with `vat`.
    testing::reckon(invoice, items, vat);
    // Peppol gets peppol_seller; every other kind, factur_x included, gets sample_seller.
    const EinvoiceSettings seller =
        kind == EinvoiceKind::peppol_ubl ? testing::peppol_seller() : testing::sample_seller();
    const EinvoiceDetails buyer = testing::sample_buyer();
    const exporters::EinvoiceDocument first =
        exporters::prepare_einvoice(kind, invoice, items, vat, seller, buyer);
    // The check runs once and untimed; skipping on a problem or a group count other than five
    // keeps the figure from timing a refused or differently split document.
    if (!first.problems.empty() || first.tax_groups.size() != 5) {
        state.SkipWithError("the sample invoice is refused, or is not in five groups");
        return;
    }
    std::size_t size = 0;
    // Each iteration prepares and writes afresh; nothing from `first` is reused.
    for (auto _ : state) {
        const exporters::EinvoiceDocument doc =
            exporters::prepare_einvoice(kind, invoice, items, vat, seller, buyer);
        const std::string xml = exporters::einvoice_xml(doc);
        size = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    // The size of the XML written by the last iteration.
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_XRechnungCiiFiveGroups(benchmark::State& s) {
    einvoice_xml(s, EinvoiceKind::xrechnung_cii);
}
void BM_XRechnungUblFiveGroups(benchmark::State& s) {
    einvoice_xml(s, EinvoiceKind::xrechnung_ubl);
}
void BM_PeppolUblFiveGroups(benchmark::State& s) { einvoice_xml(s, EinvoiceKind::peppol_ubl); }
void BM_FacturXXmlFiveGroups(benchmark::State& s) { einvoice_xml(s, EinvoiceKind::factur_x); }

BENCHMARK(BM_XRechnungCiiFiveGroups)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XRechnungUblFiveGroups)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeppolUblFiveGroups)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FacturXXmlFiveGroups)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

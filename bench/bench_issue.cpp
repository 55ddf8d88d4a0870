// The issue step and the trail: issuing one draft (its check, a number from the pattern's
// counter, the PDF and the XRechnung CII made and kept, the freeze and the event) on a book of
// 1,000 issued invoices, and audit verify of a trail of 100,000 events.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/audit_trail.h"
#include "core/book_sql.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/einvoice_store.h"
#include "core/numbering.h"
#include "exporters/kept_documents.h"

namespace db = tallyforge::database;
namespace trail = tallyforge::audit_trail;
namespace fs = std::filesystem;

namespace {

// A fresh book in a temporary folder, in use from here on.
void fresh_book(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("tallyforge-bench-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    db::set_database_path(dir / "invoices.db");
    db::initialize_database();
}

std::int64_t draft(int n) {
    tallyforge::InvoiceRecord r;
    r.invoice_number = "D-" + std::to_string(n);
    r.invoice_date = "2026-03-01";
    r.business_name = "Northwind";
    r.customer_name = "Acme";
    r.currency_symbol = "\u20ac";
    r.payment_terms = "Net 30";
    r.tax_rate = 19.0;
    r.tax_amount = 22.8;
    r.total = r.balance_due = 142.8;
    r.subtotal = 120.0;
    const std::int64_t id =
        db::save_invoice(r, {{"Work", 40.0, 3.0, 120.0, ""}, {"Parts", 0.0, 1.0, 0.0, ""}});
    tallyforge::EinvoiceDetails buyer;
    buyer.buyer_street = "Rathausmarkt 1";
    buyer.buyer_postcode = "20095";
    buyer.buyer_city = "Hamburg";
    buyer.buyer_country = "DE";
    buyer.buyer_endpoint = "991-33333TEST-33";
    buyer.buyer_endpoint_scheme = "0204";
    buyer.buyer_reference = "04011000-1234512345-06";
    db::save_invoice_einvoice(id, buyer);
    return id;
}

// A seller whose e-invoicing settings are complete, so every issue keeps an e-invoice too.
void complete_seller() {
    tallyforge::EinvoiceSettings seller;
    seller.seller_street = "Hafenstrasse 12";
    seller.seller_postcode = "20457";
    seller.seller_city = "Hamburg";
    seller.seller_country = "DE";
    seller.seller_vat_id = "DE123456789";
    seller.seller_endpoint = "invoices@northwind.example";
    seller.seller_endpoint_scheme = "EM";
    seller.seller_contact_name = "Jana";
    seller.seller_contact_phone = "040 555 0100";
    seller.seller_contact_email = "jana@northwind.example";
    seller.iban = "DE89 3704 0044 0532 0130 00";
    db::save_einvoice_settings(seller);
}

std::string issue(std::int64_t id) {
    const db::KeptFileMaker kept = tallyforge::exporters::kept_file_maker(id);
    return db::issue_invoice(id, &kept);
}

void BM_IssueOneInvoice(benchmark::State& state) {
    fresh_book("issue");
    db::save_number_pattern("RE-{YYYY}-{SEQ:6}");
    complete_seller();
    int n = 0;
    for (; n < 1000; ++n) issue(draft(n));
    if (!db::load_kept_file(n, "xrechnung-cii")) state.SkipWithError("no e-invoice was kept");
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t id = draft(n++);
        state.ResumeTiming();
        // What an issue from the window or the companion does: read, then issue with the files.
        benchmark::DoNotOptimize(issue(id));
    }
}
BENCHMARK(BM_IssueOneInvoice)->Unit(benchmark::kMillisecond);

void BM_VerifyTrailOf100000Events(benchmark::State& state) {
    fresh_book("trail");
    db::run_book_work(true, [](db::BookSql& sql) {
        for (int i = 0; i < 100000; ++i)
            trail::append_event(sql, "payment", i % 500 + 1, "RE-" + std::to_string(i % 500),
                                "amount_paid=120;balance_due=0;status=Paid");
    });
    for (auto _ : state) {
        const trail::TrailCheck check = trail::verify_trail();
        if (check.fault) state.SkipWithError(check.fault->c_str());
        benchmark::DoNotOptimize(check.events);
    }
}
BENCHMARK(BM_VerifyTrailOf100000Events)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

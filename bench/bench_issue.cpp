// The issue step and the trail: issuing one draft (its check, a number from the pattern's
// counter, the freeze and the event) on a book of 1,000 issued invoices, and audit verify of a
// trail of 100,000 events.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/audit_trail.h"
#include "core/book_sql.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/numbering.h"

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
    r.customer_name = "Acme";
    r.subtotal = r.total = r.balance_due = 120.0;
    return db::save_invoice(r, {{"Work", 40.0, 3.0, 120.0, ""}, {"Parts", 0.0, 1.0, 0.0, ""}});
}

void BM_IssueOneInvoice(benchmark::State& state) {
    fresh_book("issue");
    db::save_number_pattern("RE-{YYYY}-{SEQ:6}");
    int n = 0;
    for (; n < 1000; ++n) db::issue_invoice(draft(n));
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t id = draft(n++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(db::issue_invoice(id));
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

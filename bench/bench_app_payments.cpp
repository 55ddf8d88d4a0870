// The workspace with an invoice of 200 lines and 200 ledger payments open: one keystroke in an
// amount field (goal: within a 16 ms frame), and opening that invoice.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "app/invoice_page.h"
#include "app/item_row.h"
#include "app/tallyforge.h"
#include "bench_app_support.h"
#include "core/book_sql.h"
#include "core/database.h"
#include "core/payments.h"

namespace {

using namespace tallyforge;

// A private book holding one invoice of 200 lines, paid in 200 payments.
std::int64_t book_with_payments(const QTemporaryDir& dir) {
    // HOME and LOCALAPPDATA point into the temporary folder before the database path is set and
    // the database initialised, so each call gets a fresh, empty book inside `dir`, and the folder
    // lives as long as the caller keeps `dir`.
    const std::string root = dir.path().toStdString();
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("LOCALAPPDATA", (root + "/local").c_str(), 1);
    database::set_database_path({});
    database::initialize_database();
    InvoiceRecord r;
    r.invoice_number = "INV-PAY-200";
    r.invoice_date = "2026-03-01";
    r.customer_name = "Acme";
    std::vector<LineItem> items;
    for (int i = 0; i < 200; ++i) {
        items.push_back({"Line " + std::to_string(i), 10.0 + i, 1.5, (10.0 + i) * 1.5, ""});
        r.subtotal += items.back().line_total;
    }
    // No tax is added: the total and the balance due both equal the subtotal of 32,850.
    r.total = r.balance_due = r.subtotal;
    const std::int64_t id = database::save_invoice(r, items);
    // All 200 payments are recorded in one piece of book work; at 10.0 each they come to 2,000,
    // well below the 32,850 total.
    database::run_book_work(true, [&](database::BookSql& sql) {
        for (int i = 0; i < 200; ++i) {
            payments::NewPayment p;
            p.date = "2026-03-02";
            p.amount = 10.0;
            p.reference = "Part " + std::to_string(i);
            payments::record_in(sql, id, p);
        }
    });
    return id;
}

// Everything before the loop is setup and is not timed: the book, the shown window, and the stored
// invoice loaded into the page.
void BM_keystroke_with_200_payments(benchmark::State& state) {
    QTemporaryDir dir;
    const std::int64_t id = book_with_payments(dir);
    bench::SilentDialogs dialogs;
    app::Tallyforge window(dialogs);
    window.show();
    window.new_invoice();
    app::InvoicePage* page = window.invoice_page();
    page->load_invoice(database::get_invoice(id));
    bench::settle();
    // Row 100 is the middle of the 200 rows. The cursor is put at the end so the typed 7 is
    // appended, and the price goes 110 → 1107 → 110 as typing and Backspace alternate, keeping the
    // work the same in every iteration.
    QLineEdit* price = page->item_rows()[100]->unit_price();
    price->setFocus();
    price->end(false);
    bool add = true;
    for (auto _ : state) {
        if (add)
            bench::send_key(price, Qt::Key_7, QStringLiteral("7"));
        else
            bench::send_key(price, Qt::Key_Backspace, QString());
        add = !add;
        // The events the keystroke leaves queued, such as the repaint, run inside the timed
        // iteration.
        QApplication::processEvents();
    }
    // The payment count is read back from the store, so the result shows that the invoice did
    // carry 200 payments.
    state.counters["payments"] = static_cast<double>(payments::list_payments(id).size());
}
BENCHMARK(BM_keystroke_with_200_payments)->Unit(benchmark::kMillisecond);

// The page is made once; each iteration times only reading the invoice from the store and loading
// it into the page, plus the events that follow.
void BM_open_invoice_with_200_payments(benchmark::State& state) {
    QTemporaryDir dir;
    const std::int64_t id = book_with_payments(dir);
    bench::SilentDialogs dialogs;
    app::Tallyforge window(dialogs);
    window.show();
    window.new_invoice();
    app::InvoicePage* page = window.invoice_page();
    for (auto _ : state) {
        page->load_invoice(database::get_invoice(id));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_open_invoice_with_200_payments)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A platform that is already set is left alone; otherwise the offscreen one lets the window
    // run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

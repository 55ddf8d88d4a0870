// Speed of the invoice workspace on the offscreen platform: one keystroke in an amount field
// of an invoice with 200 rows, opening a stored invoice of 500 lines, and start-up to the
// first shown page beside an empty window's start-up measured the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/dialogs.h"
#include "bench_app_support.h"
#include "app/invoice_page.h"
#include "app/item_row.h"
#include "app/tallyforge.h"
#include "core/database.h"
#include "core/vat_lines.h"

namespace {

using namespace tallyforge;
using bench::SilentDialogs;
using bench::send_key;
using bench::settle;


// The window's store and folders live in a private folder for the whole run.
class PrivateHome {
public:
    PrivateHome() {
        const std::string root = dir_.path().toStdString();
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("LOCALAPPDATA", (root + "/local").c_str(), 1);
        database::set_database_path({});
        database::initialize_database();
    }

private:
    QTemporaryDir dir_;
};



// One keystroke in the unit price of row 100 of 200, the invoice carrying `vat`.
void keystroke_in_amount_field(benchmark::State& state, const InvoiceVat& vat) {
    PrivateHome home;
    SilentDialogs dialogs;
    app::Tallyforge window(dialogs);
    window.show();
    window.new_invoice();
    app::InvoicePage* page = window.invoice_page();
    std::vector<LineItem> items;
    for (int i = 0; i < 200; ++i)
        items.push_back({"Line " + std::to_string(i), 10.0 + i, 1.5, 0, ""});
    page->set_vat(vat);
    page->replace_items(items, true);
    settle();
    QLineEdit* price = page->item_rows()[100]->unit_price();
    price->setFocus();
    price->end(false);
    bool add = true;
    for (auto _ : state) {
        // One keystroke: a digit typed, or taken away again, with the row's line total, the
        // summary (every row parsed, the settings read) and the status rule.
        if (add)
            send_key(price, Qt::Key_7, QStringLiteral("7"));
        else
            send_key(price, Qt::Key_Backspace, QString());
        add = !add;
        QApplication::processEvents();  // the repaint that follows
    }
    state.counters["rows"] = static_cast<double>(page->item_rows().size());
}
void BM_keystroke_in_amount_field_200_rows(benchmark::State& state) {
    keystroke_in_amount_field(state, {});
}
BENCHMARK(BM_keystroke_in_amount_field_200_rows)->Unit(benchmark::kMillisecond);

// The same with rates per line: the 200 lines in five VAT groups and a discount before tax
// on the whole invoice, split across them.
void BM_keystroke_in_amount_field_200_rows_five_groups(benchmark::State& state) {
    InvoiceVat vat;
    vat.rates_per_line = true;
    const LineVat kinds[] = {{19.0, "S", "", "HUR"},
                             {7.0, "S", "", "KGM"},
                             {10.0, "S", "", ""},
                             {0.0, "Z", "", "H87"},
                             {0.0, "E", "Exempt training", ""}};
    for (int i = 0; i < 200; ++i) vat.lines.push_back(kinds[i % 5]);
    AllowanceCharge discount;
    discount.percent = 5.0;
    discount.reason_code = "95";
    vat.allowances_charges.push_back(discount);
    keystroke_in_amount_field(state, vat);
}
BENCHMARK(BM_keystroke_in_amount_field_200_rows_five_groups)->Unit(benchmark::kMillisecond);

void BM_open_stored_invoice_500_lines(benchmark::State& state) {
    PrivateHome home;
    InvoiceRecord record;
    record.invoice_number = "INV-BENCH-500";
    record.invoice_date = "2025-03-01";
    record.business_name = "Harbour Tools";
    record.customer_name = "Acme Ltd";
    record.tax_rate = 7.5;
    std::vector<LineItem> items;
    for (int i = 0; i < 500; ++i)
        items.push_back({"Line " + std::to_string(i), 12.5 + i, 2, (12.5 + i) * 2,
                         "R-" + std::to_string(i)});
    const auto id = database::save_invoice(record, items);
    SilentDialogs dialogs;
    app::Tallyforge window(dialogs);
    window.show();
    settle();
    for (auto _ : state) {
        window.load_invoice(id);
        QApplication::processEvents();  // layout and first paint of the filled page
        state.PauseTiming();
        window.show_dashboard();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_open_stored_invoice_500_lines)->Unit(benchmark::kMillisecond);

// Time from creating a window to its first shown page, one new window per iteration.
template <typename MakeWindow>
void measure_startup(benchmark::State& state, MakeWindow make_window) {
    for (auto _ : state) {
        auto window = make_window();
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        settle();
        state.ResumeTiming();
    }
}

// Start-up to the first shown page: store, settings, appearance, shell, dashboard, shown.
void BM_startup_to_first_page(benchmark::State& state) {
    PrivateHome home;
    SilentDialogs dialogs;
    measure_startup(state, [&] { return std::make_unique<app::Tallyforge>(dialogs); });
}
BENCHMARK(BM_startup_to_first_page)->Unit(benchmark::kMillisecond);

// The same measure for an empty main window of the same size.
void BM_startup_empty_window(benchmark::State& state) {
    measure_startup(state, [] {
        auto window = std::make_unique<QMainWindow>();
        window->resize(1440, 920);
        return window;
    });
}
BENCHMARK(BM_startup_empty_window)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

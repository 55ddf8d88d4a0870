// Speed of the dashboard and the history page over 100,000 stored invoices on the offscreen
// platform: one keystroke in the history search (the text change to the updated list),
// showing the history page, showing the dashboard. The list query alone is measured beside
// them, so that the share of the store and of the window can be told apart.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/dialogs.h"
#include "bench_app_support.h"
#include "app/invoice_list_view.h"
#include "app/tallyforge.h"
#include "app/window_language.h"
#include "core/database.h"

namespace {

using namespace tallyforge;
using bench::SilentDialogs;
using bench::send_key;
using bench::settle;

constexpr int INVOICE_COUNT = 100'000;


void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

// Fills the live database with INVOICE_COUNT invoices in one transaction: about 55 a day
// over five years, 500 customers, every status.
void seed_invoices() {
    database::initialize_database();
    sqlite3* db = nullptr;
    check(sqlite3_open(database::database_path().c_str(), &db), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO invoices (invoice_number, invoice_date, due_date, business_name, "
              "customer_name, customer_email, subtotal, total, amount_paid, balance_due, status, "
              "notes, created_at, updated_at) VALUES (?1, ?2, ?2, 'Harbor Tools', ?3, "
              "'billing@example.com', ?4, ?4, ?5, ?6, ?7, 'Thank you.', ?8, ?8)",
              -1, &st, nullptr),
          db);
    static const char* const statuses[] = {"Unpaid", "Paid", "Partial", "Draft", "Overdue", "Void"};
    for (int i = 0; i < INVOICE_COUNT; ++i) {
        const int day = i / 55;
        const int year = 2021 + day / 364;
        const int month = 1 + (day % 364) / 28;
        const int mday = 1 + day % 28;
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, mday);
        char number[32];
        std::snprintf(number, sizeof number, "INV-%04d%02d%02d-%04d", year, month, mday, i % 55 + 1);
        const std::string customer = "Customer " + std::to_string(i % 500) + " Trading";
        const double total = 50.0 + (i % 977) * 3.25;
        const int s = i % 6;
        const double paid = s == 1 ? total : s == 2 ? total / 2 : 0.0;
        const std::string stamp = std::string(date) + "T09:00:00";
        sqlite3_bind_text(st, 1, number, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, customer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, total);
        sqlite3_bind_double(st, 5, paid);
        sqlite3_bind_double(st, 6, total - paid);
        sqlite3_bind_text(st, 7, statuses[s], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 8, stamp.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}



struct Window {
    SilentDialogs dialogs;
    std::unique_ptr<app::Tallyforge> window;
    Window() : window(std::make_unique<app::Tallyforge>(dialogs)) {
        window->show();
        settle();
    }
};

// One window for all cases, made in main after the invoices are stored and gone before
// the application object.
Window* the_window = nullptr;
Window& shared_window() { return *the_window; }

// One character typed at the end of `start`, then taken back: each iteration times one
// keystroke, alternately a typed one and a deleted one.
void time_keystrokes(benchmark::State& state, const QString& start, char typed) {
    auto& w = shared_window();
    w.window->show_history();
    settle();
    auto* search = w.window->findChild<QLineEdit*>(QStringLiteral("history_search"));
    auto* tree = w.window->findChild<app::InvoiceListView*>(QStringLiteral("history_tree"));
    search->setFocus();
    search->setText(start);
    settle();
    bool add = true;
    for (auto _ : state) {
        if (add)
            send_key(search, Qt::Key_unknown, QString(QLatin1Char(typed)));
        else
            send_key(search, Qt::Key_Backspace, QString());
        settle();
        add = !add;
    }
    state.counters["rows"] = tree->model()->rowCount();
}

// User and system CPU time and minor page faults of the process so far.
struct Usage {
    double user_ms = 0.0;
    double system_ms = 0.0;
    double page_faults = 0.0;
};
Usage usage_now() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(r.ru_utime), ms(r.ru_stime), static_cast<double>(r.ru_minflt)};
}

// The window's start in a language: its translators installed (none for English), the window
// built over the stored invoices, shown and settled, then closed. German against English
// tells what translation costs a start. On a busy machine the CPU time varies by more than
// the languages differ: the counters split it into the program's own work (user_ms) and the
// kernel's (system_ms, page_faults, such as mapping the translation files).
void BM_WindowStart(benchmark::State& state, const char* language) {
    const Usage before = usage_now();
    for (auto _ : state) {
        app::install_window_language(language);
        Window started;
        benchmark::DoNotOptimize(started.window.get());
    }
    const Usage after = usage_now();
    const double starts = static_cast<double>(state.iterations());
    state.counters["user_ms"] = (after.user_ms - before.user_ms) / starts;
    state.counters["system_ms"] = (after.system_ms - before.system_ms) / starts;
    state.counters["page_faults"] = (after.page_faults - before.page_faults) / starts;
    app::install_window_language("en");
}
BENCHMARK_CAPTURE(BM_WindowStart, english, "en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowStart, german, "de")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowStart, french, "fr")->Unit(benchmark::kMillisecond);

// "Customer 42" to "Customer 427": the list narrows to the 200 invoices of one customer.
void BM_HistoryKeystrokeNarrowing(benchmark::State& state) {
    time_keystrokes(state, QStringLiteral("Customer 42"), '7');
}
BENCHMARK(BM_HistoryKeystrokeNarrowing)->Unit(benchmark::kMillisecond);

// The first keystroke into an empty search: "2" is in every date, so all rows stay listed.
void BM_HistoryKeystrokeEveryRow(benchmark::State& state) {
    time_keystrokes(state, QString(), '2');
}
BENCHMARK(BM_HistoryKeystrokeEveryRow)->Unit(benchmark::kMillisecond);

void BM_ShowHistory(benchmark::State& state) {
    auto& w = shared_window();
    for (auto _ : state) {
        w.window->show_history();
        settle();
    }
}
BENCHMARK(BM_ShowHistory)->Unit(benchmark::kMillisecond);

void BM_ShowDashboard(benchmark::State& state) {
    auto& w = shared_window();
    for (auto _ : state) {
        w.window->show_dashboard();
        settle();
    }
}
BENCHMARK(BM_ShowDashboard)->Unit(benchmark::kMillisecond);

// The store's share of the two history cases above.
void BM_StoreListNarrowing(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(database::list_invoices("Customer 427", "All"));
}
BENCHMARK(BM_StoreListNarrowing)->Unit(benchmark::kMillisecond);

void BM_StoreListEveryRow(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(database::list_invoices("", "All"));
}
BENCHMARK(BM_StoreListEveryRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir home;
    setenv("HOME", (home.path() + "/home").toUtf8().constData(), 1);
    setenv("LOCALAPPDATA", (home.path() + "/local").toUtf8().constData(), 1);
    QApplication app(argc, argv);
    seed_invoices();
    auto window = std::make_unique<Window>();
    the_window = window.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    window.reset();
    benchmark::Shutdown();
    return 0;
}

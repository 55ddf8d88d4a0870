// Long work beside the event loop: the progress dialog appears only for work that lasts,
// follows the reports, keeps the window drawing, cancels, and passes errors on.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/long_work.h"
#include "core/errors.h"

using namespace tallyforge;
using namespace std::chrono_literals;

namespace {

// A shown window with a label whose paint events are counted.
struct Window {
    // The window is shown and exposed before any test runs, so the label's paint events can
    // actually arrive.
    Window() {
        auto* layout = new QVBoxLayout(&widget);
        label = new QLabel(QStringLiteral("still here"));
        layout->addWidget(label);
        label->installEventFilter(&counter);
        widget.resize(400, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    // Finds the progress dialog by its object name among the widget's children; null while none
    // exists.
    QProgressDialog* dialog() const {
        return widget.findChild<QProgressDialog*>(QStringLiteral("long_work_progress"));
    }
    struct PaintCounter : QObject {
        std::atomic<int> paints{0};
        // Returns false so every event still reaches the label; only paint events are counted.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    QWidget widget;
    QLabel* label = nullptr;
};

// Runs `check` every few milliseconds on the window's thread while the work runs.
struct Watcher {
    // The timer fires every 10 ms on the test thread, so the checks run only while run_long_work
    // keeps the event loop going.
    explicit Watcher(std::function<void()> check) {
        QObject::connect(&timer, &QTimer::timeout, std::move(check));
        timer.start(10);
    }
    QTimer timer;
};

}  // namespace

class LongWorkTest : public QObject {
    Q_OBJECT
private slots:
    void short_work_shows_no_dialog() {
        Window w;
        bool dialog_seen = false;
        // Any moment of visibility sets the flag for good, even if the dialog later disappears.
        Watcher watch([&] { dialog_seen = dialog_seen || (w.dialog() && w.dialog()->isVisible()); });
        int ran = 0;
        const auto outcome = app::run_long_work(&w.widget, {QStringLiteral("T"), QStringLiteral("L")},
                                                [&](const ProgressCallback& progress) {
                                                    // A single report followed by an immediate return is
                                                    // work too short to warrant a dialog.
                                                    progress(1, 2);
                                                    ++ran;
                                                });
        QCOMPARE(outcome, app::WorkOutcome::finished);
        QCOMPARE(ran, 1);
        QVERIFY(!dialog_seen);
    }

    void dialog_follows_the_reports_and_the_window_keeps_drawing() {
        Window w;
        std::atomic<bool> release{false};
        std::atomic<bool> on_worker_thread{false};
        QString title, label, bar_name;
        int value = -1, maximum = -1, paints_while_working = 0;
        bool window_modal = false;
        Watcher watch([&] {
            QProgressDialog* d = w.dialog();
            // Nothing is captured until the dialog is shown, and nothing more once release is set.
            if (!d || !d->isVisible() || release) return;
            if (d->value() != 250) return;  // the redraw has not caught up yet
            title = d->windowTitle();
            bar_name = d->findChild<QProgressBar*>()->accessibleName();
            label = d->labelText();
            value = d->value();
            maximum = d->maximum();
            window_modal = d->windowModality() == Qt::WindowModal;
            const int before = w.counter.paints;
            // Asking for a repaint and then waiting in a nested event loop shows whether paint
            // events still arrive while the worker blocks.
            w.label->update();
            QTest::qWait(50);  // nested, as a user's idle moment
            paints_while_working = w.counter.paints - before;
            // Setting release ends the worker's wait loop, letting run_long_work return.
            release = true;
        });
        const auto main_thread = std::this_thread::get_id();
        const auto outcome = app::run_long_work(
            &w.widget, {QStringLiteral("Back up database"), QStringLiteral("Backing up…")},
            [&](const ProgressCallback& progress) {
                // Records whether the work function runs on a thread other than the test's own.
                on_worker_thread = std::this_thread::get_id() != main_thread;
                progress(0, 0);
                // The watcher waits until the dialog shows this 250 of 1000 before capturing.
                progress(250, 1000);
                while (!release) std::this_thread::sleep_for(5ms);
            });
        QCOMPARE(outcome, app::WorkOutcome::finished);
        QVERIFY(on_worker_thread);
        QCOMPARE(title, QStringLiteral("Back up database"));
        QCOMPARE(label, QStringLiteral("Backing up…"));
        // The progress bar's accessible name follows the label text.
        QCOMPARE(bar_name, label);
        QCOMPARE(maximum, 1000);
        QCOMPARE(value, 250);
        QVERIFY(window_modal);
        QVERIFY(paints_while_working > 0);
        // Once run_long_work returns, the dialog no longer exists as a child of the window.
        QVERIFY(!w.dialog());  // gone with the work
    }

    void cancel_stops_the_work_at_its_next_report() {
        Window w;
        bool clicked = false;
        Watcher watch([&] {
            QProgressDialog* d = w.dialog();
            if (clicked || !d || !d->isVisible()) return;
            // The first push button in the dialog is taken as its cancel button.
            auto* cancel = d->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
            QTest::mouseClick(cancel, Qt::LeftButton);
            clicked = true;
        });
        std::atomic<int> reports{0};
        const auto outcome = app::run_long_work(&w.widget, {QStringLiteral("T"), QStringLiteral("L")},
                                                [&](const ProgressCallback& progress) {
                                                    // Uncancelled, 100000 reports with 2 ms sleeps would
                                                    // take about 200 seconds, so reports below 100000
                                                    // prove the work stopped at a report.
                                                    for (int i = 0; i < 100000; ++i) {
                                                        progress(i, 100000);
                                                        ++reports;
                                                        std::this_thread::sleep_for(2ms);
                                                    }
                                                });
        QCOMPARE(outcome, app::WorkOutcome::cancelled);
        QVERIFY(clicked);
        QVERIFY(reports < 100000);
    }

    void once_everything_is_reported_the_work_cannot_be_cancelled() {
        Window w;
        std::atomic<bool> release{false};
        QString label;
        bool has_cancel = true;
        Watcher watch([&] {
            QProgressDialog* d = w.dialog();
            if (release || !d || !d->isVisible() || d->maximum() != 0 ||
                d->labelText() != QStringLiteral("Finishing…"))
                return;
            label = d->labelText();
            has_cancel = d->findChild<QPushButton*>() != nullptr;
            release = true;
        });
        const auto outcome = app::run_long_work(&w.widget, {QStringLiteral("T"), QStringLiteral("L")},
                                                [&](const ProgressCallback& progress) {
                                                    // Reporting 10 of 10 means everything is reported;
                                                    // the watcher then waits for a maximum of 0 and the
                                                    // label "Finishing…" before checking for a cancel
                                                    // button.
                                                    progress(10, 10);
                                                    while (!release) std::this_thread::sleep_for(5ms);
                                                });
        QCOMPARE(outcome, app::WorkOutcome::finished);
        QCOMPARE(label, QStringLiteral("Finishing…"));
        // In the finishing stage the dialog has no push button at all.
        QVERIFY(!has_cancel);
    }

    void errors_of_the_work_reach_the_caller() {
        Window w;
        try {
            // An error thrown by the work reaches the caller with its message unchanged.
            app::run_long_work(&w.widget, {QStringLiteral("T"), QStringLiteral("L")},
                               [](const ProgressCallback&) { throw UserError("Disk full."); });
            QFAIL("no error");
        } catch (const UserError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Disk full."));
        }
        // A Cancelled nobody asked for is an error like any other.
        QVERIFY_THROWS_EXCEPTION(Cancelled, app::run_long_work(&w.widget, {QStringLiteral("T"), QStringLiteral("L")},
                                                               [](const ProgressCallback&) { throw Cancelled(); }));
    }
};

QTEST_MAIN(LongWorkTest)
#include "long_work_test.moc"

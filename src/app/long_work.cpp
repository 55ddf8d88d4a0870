// The worker reports through atomics; a timer of the window's thread carries them into the
// dialog, so the worker never touches a widget. A local event loop waits for the worker.
#include "long_work.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include "app/window_words.h"

namespace tallyforge::app {
namespace {

constexpr int SHOW_AFTER_MS = 300;
constexpr int REDRAW_EVERY_MS = 50;
constexpr int DIALOG_SHOWN = 1;  // exit code of the waiting loop's first phase

struct SharedProgress {
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};
    std::atomic<bool> cancel{false};
};

// Keeps the dialog in step with what the worker last reported.
void show_progress(QProgressDialog& dialog, const SharedProgress& shared) {
    const std::int64_t total = shared.total.load();
    const std::int64_t done = shared.done.load();
    if (total <= 0) return;  // size not known yet: the busy bar stays
    if (done >= total) {
        // Everything is reported; what remains (writing the file) cannot be stopped.
        const QString finishing = Words::tr("Finishing…");
        if (dialog.labelText() != finishing) {
            dialog.setRange(0, 0);
            dialog.setCancelButton(nullptr);
            dialog.setLabelText(finishing);
        }
        return;
    }
    // The bar counts in thousandths, so any size fits its int range.
    dialog.setRange(0, 1000);
    dialog.setValue(static_cast<int>(done * 1000 / total));
}

}  // namespace

WorkOutcome run_long_work(QWidget* parent, const LongWork& what,
                          const std::function<void(const ProgressCallback&)>& work) {
    auto shared = std::make_shared<SharedProgress>();
    const ProgressCallback progress = [shared](std::int64_t done, std::int64_t total) {
        shared->done = done;
        shared->total = total;
        if (shared->cancel.load()) throw Cancelled();
    };

    QProgressDialog dialog(what.label, Words::tr("Cancel"), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("long_work_progress"));
    dialog.setWindowTitle(what.title);
    // A reader names the bar by the work it measures.
    if (auto* bar = dialog.findChild<QProgressBar*>()) bar->setAccessibleName(what.label);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(24 * 3600 * 1000);  // shown by us, not by its own timer
    dialog.hide();
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&dialog, shared] {
        shared->cancel = true;
        dialog.setLabelText(Words::tr("Cancelling…"));
    });

    QEventLoop waiting;
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, &dialog, [&] { show_progress(dialog, *shared); });
    redraw.start(REDRAW_EVERY_MS);
    QTimer show_later;
    show_later.setSingleShot(true);
    QObject::connect(&show_later, &QTimer::timeout, &waiting, [&] { waiting.exit(DIALOG_SHOWN); });
    show_later.start(SHOW_AFTER_MS);

    std::exception_ptr error;
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(&waiting, [&waiting] { waiting.exit(0); }, Qt::QueuedConnection);
    });
    // A short piece of work ends before anything is shown; input waits in the queue
    // meanwhile, so no other action starts beside it.
    if (waiting.exec(QEventLoop::ExcludeUserInputEvents) == DIALOG_SHOWN) {
        show_progress(dialog, *shared);
        dialog.show();
        waiting.exec();
    }
    worker.join();
    redraw.stop();
    dialog.hide();

    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const Cancelled&) {
            if (shared->cancel.load()) return WorkOutcome::cancelled;
            throw;
        }
    }
    return WorkOutcome::finished;
}

}  // namespace tallyforge::app

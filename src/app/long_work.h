// Long work beside the event loop: a thread of its own runs it while a window-modal progress
// dialog shows how far it is and offers to cancel it; the rest of the window keeps drawing.
#pragma once

#include <QString>
#include <functional>

#include "core/progress.h"

class QWidget;

namespace tallyforge::app {

struct LongWork {
    QString title;  // the dialog's title
    QString label;  // what is being done, "Backing up the database…"
};

enum class WorkOutcome { finished, cancelled };

// Runs `work` on another thread, handing it a progress callback, and returns when it has
// ended. The dialog ("long_work_progress") shows itself only when the work takes longer than
// a moment; until then input waits, so nothing else starts meanwhile. Pressing its "Cancel"
// makes the next progress report throw Cancelled; once everything is reported (done equals
// total) the work can no longer be cancelled and the button goes. An error of the work is
// thrown again here. `work` runs off the window's thread: it must not touch any widget.
WorkOutcome run_long_work(QWidget* parent, const LongWork& what,
                          const std::function<void(const ProgressCallback&)>& work);

}  // namespace tallyforge::app

// Whole-text access to multi-line boxes and select-on-focus for amount entries.
#include "app/field_helpers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace tallyforge::app {
namespace {

// Selects the entry's text once the event loop is idle: by then the entry's own focus and
// mouse handling, which would place the cursor and drop a selection, has run.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A double-click would select one word ("12.50" typed over with 9 gave "12.9"): it
        // selects the whole text as a single press does.
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        if (event->type() == QEvent::FocusIn ||
            (press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)) {
            auto* entry = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, entry, [entry] {
                entry->selectAll();  // leaves the cursor at the end of the text
            });
        }
        return false;  // the entry's own handlers still run
    }
};

}  // namespace

void set_text(QPlainTextEdit* box, const QString& value) { box->setPlainText(value); }

QString get_text(const QPlainTextEdit* box) { return box->toPlainText().trimmed(); }

void bind_replace_on_focus(QLineEdit* entry) {
    // One filter serves every entry of the application.
    static SelectOnFocus* filter = new SelectOnFocus(QCoreApplication::instance());
    entry->installEventFilter(filter);
}

}  // namespace tallyforge::app

/*
 * Turns an issued invoice's form into a read-only view that keeps every input focusable. Line
 * edits and text boxes use their own read-only mode, and drop-downs, which lack one, get a single
 * event filter parented to the form. The caller's controls that could still change the invoice are
 * disabled.
 */
#include "app/final_form.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tallyforge::app {
namespace {

// A drop-down has no read-only mode: this keeps its value, and leaves it focusable.
class FixedChoice : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::Wheel:
                return true;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Tab and Backtab pass so focus still moves through the form; every other key is
                // swallowed, including arrows and letters that would change the chosen item.
                return key != Qt::Key_Tab && key != Qt::Key_Backtab;
            }
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

void make_form_final(QWidget* form, const std::vector<QWidget*>& unavailable) {
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) edit->setReadOnly(true);
    for (QPlainTextEdit* text : form->findChildren<QPlainTextEdit*>()) text->setReadOnly(true);
    // One filter object serves every drop-down and is owned by the form, so it goes when the form
    // goes.
    auto* fixed = new FixedChoice(form);
    for (QComboBox* combo : form->findChildren<QComboBox*>()) combo->installEventFilter(fixed);
    // Null entries in the list are skipped.
    for (QWidget* widget : unavailable)
        if (widget) widget->setEnabled(false);
}

}  // namespace tallyforge::app

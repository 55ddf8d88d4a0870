// Small helpers shared by the pages: whole-text access to multi-line boxes and the
// select-on-focus behaviour of amount entries.
#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace tallyforge::app {

// The box's whole text becomes `value`.
void set_text(QPlainTextEdit* box, const QString& value);
// The box's whole text, without leading and trailing white space.
QString get_text(const QPlainTextEdit* box);

// The entry selects its whole text (cursor at the end) whenever it gains focus or is
// clicked, once the event loop is idle, so that the next typed value replaces the old one.
void bind_replace_on_focus(QLineEdit* entry);

}  // namespace tallyforge::app

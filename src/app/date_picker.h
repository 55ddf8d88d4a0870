// A calendar for a date entry: a button inside the entry (and Alt+Down or F4 in it) opens a
// month calendar; the picked day is written into the entry as YYYY-MM-DD. The entry stays a
// plain text entry, so a typed date works as before.
#pragma once

#include <QString>

class QCalendarWidget;
class QLineEdit;

namespace tallyforge::app {

// `what` names the date for a screen reader ("invoice date": "Choose invoice date").
void add_calendar_button(QLineEdit* entry, const QString& what);

// The calendar open for `entry`, or nullptr when none is.
QCalendarWidget* open_calendar(const QLineEdit* entry);

}  // namespace tallyforge::app

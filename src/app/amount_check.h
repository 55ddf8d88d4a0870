// Amount entries that say at once when their text is no number: a red outline, and the
// sentence a save would give as tooltip and accessible description, instead of the text
// silently counting as 0 in the live totals.
#pragma once

#include <QString>

class QLineEdit;

namespace tallyforge::app {

// The sentence the strict pass gives for `text` read as the amount `field` ("Unit price
// must contain a valid number."), or an empty text when it reads as an amount.
QString amount_problem(const QString& text, const char* field);

// Checks the entry's text now and after every change, and marks or unmarks it.
void watch_amount(QLineEdit* entry, const char* field);

// The problem the entry is marked with, empty when it is not marked.
QString marked_problem(const QLineEdit* entry);

}  // namespace tallyforge::app

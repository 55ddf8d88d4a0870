// "Import bank statement…" of the history page: a camt statement read and matched, its
// proposals shown in a table to tick (the certain ones ticked), and the ticked ones recorded.
#pragma once

#include <functional>

class QWidget;

namespace tallyforge::app {

class Dialogs;

// Asks for the file, then opens the proposals' dialog; `recorded` runs after payments were
// recorded (the history's list is read anew).
void import_bank_statement(QWidget* parent, Dialogs& dialogs, std::function<void()> recorded);

}  // namespace tallyforge::app

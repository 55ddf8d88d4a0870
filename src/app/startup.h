// Running the program: the window and the event loop, or a clear message and a non-zero
// status when the invoice database cannot be opened.
#pragma once

#include <QString>
#include <exception>

namespace tallyforge::app {

class Dialogs;

// The text of the start-up error box: the database file and the cause.
QString startup_failure_text(const std::exception& error);

// Builds the window and runs the event loop until it is closed; gives the loop's status.
// When the window cannot be built (the database cannot be opened or initialised) it shows
// an error box through `dialogs` and gives 1 without running the loop.
int run_application(Dialogs& dialogs);

}  // namespace tallyforge::app

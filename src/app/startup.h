// Running the program: the window and the event loop, or a clear message and a non-zero
// status when the invoice database cannot be opened.
#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace tallyforge::app {

class Dialogs;
class Tallyforge;

// The text of the start-up error box: the database file and the cause.
QString startup_failure_text(const std::exception& error);

// Points the store at the books that --database (`database_option`), TALLYFORGE_DATABASE or
// books.conf chose. A location that cannot be used (one that holds a password) is shown in
// an error box through `dialogs` and gives false.
bool point_at_chosen_books(Dialogs& dialogs, const std::optional<std::string>& database_option);

// Builds the window. When the shared books' server asks for a password, the password box
// asks for it (again after a refusal). When the window cannot be built (the database cannot
// be opened or initialised, or the password box was cancelled) it shows an error box
// through `dialogs` and gives nothing.
// `database_option` is the --database value the program was started with, if any.
std::unique_ptr<Tallyforge> open_window(Dialogs& dialogs,
                                        const std::optional<std::string>& database_option = {});

// Builds the window and runs the event loop until it is closed; gives the loop's status.
// When the window cannot be built (the database cannot be opened or initialised) it shows
// an error box through `dialogs` and gives 1 without running the loop.
int run_application(Dialogs& dialogs, const std::optional<std::string>& database_option = {});

}  // namespace tallyforge::app

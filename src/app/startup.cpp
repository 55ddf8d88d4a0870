// Start-up failures: a database that cannot be opened or initialised ends the program
// with a box that names the file and the cause, and a non-zero status.
#include "app/startup.h"

#include <QApplication>
#include <memory>

#include "app/dialogs.h"
#include "app/password_box.h"
#include "app/tallyforge.h"
#include "app/window_words.h"
#include "core/books_config.h"
#include "core/books_password.h"
#include "core/database.h"

namespace tallyforge::app {
namespace {

QString database_file_text() {
    try {
        return QString::fromStdString(database::database_path().string());
    } catch (const std::exception&) {
        // The data folder itself could not be made, so there is no file path yet.
        return Words::tr("invoices.db in the folder \"Zelvio Tallyforge\"");
    }
}

}  // namespace

QString startup_failure_text(const std::exception& error) {
    const std::string server = database::shared_books_name();
    if (!server.empty())
        return Words::tr("The shared books could not be opened.\n\nServer: %1\nCause: %2")
            .arg(QString::fromStdString(server), QString::fromStdString(error.what()));
    // The window cannot reach its own restore button now, so the box says how to put a
    // backup in place from a terminal.
    return Words::tr(
               "The invoice database could not be opened.\n\nFile: %1\nCause: %2\n\n"
               "To put a backup in its place, run:\ntallyforge-cli restore FILE")
        .arg(database_file_text(), QString::fromStdString(error.what()));
}

bool point_at_chosen_books(Dialogs& dialogs, const std::optional<std::string>& database_option) {
    try {
        database::set_database_location(database::chosen_books_location(database_option));
        return true;
    } catch (const std::exception& e) {
        dialogs.error(nullptr, Words::tr("Zelvio Tallyforge cannot start"),
                      QString::fromStdString(e.what()));
        return false;
    }
}

std::unique_ptr<Tallyforge> open_window(Dialogs& dialogs,
                                        const std::optional<std::string>& database_option) {
    std::unique_ptr<Tallyforge> window;
    try {
        with_password_box(dialogs, nullptr, [&window, &dialogs](const std::string& password) {
            if (!password.empty()) database::set_server_password(password);
            window = std::make_unique<Tallyforge>(dialogs);
        });
    } catch (const std::exception& e) {
        dialogs.error(nullptr, Words::tr("Zelvio Tallyforge cannot start"),
                      startup_failure_text(e));
        return nullptr;
    }
    window->set_books_source(database::chosen_books_source(database_option));
    return window;
}

int run_application(Dialogs& dialogs, const std::optional<std::string>& database_option) {
    const std::unique_ptr<Tallyforge> window = open_window(dialogs, database_option);
    if (!window) return 1;
    window->show();
    return QApplication::exec();
}

}  // namespace tallyforge::app

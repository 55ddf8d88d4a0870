// The program: the application object, the window, the event loop.
#include <QApplication>
#include <QCommandLineParser>

#include "app/dialogs.h"
#include "app/startup.h"
#include "core/books_config.h"
#include "core/database.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvio Tallyforge"));
    // Where the books live: --database LOCATION (a file path or a postgresql:// URI), else
    // TALLYFORGE_DATABASE, else the choice saved from the settings page.
    QCommandLineParser parser;
    const QCommandLineOption database_option(QStringLiteral("database"), QString(),
                                             QStringLiteral("LOCATION"));
    parser.addOption(database_option);
    parser.parse(QApplication::arguments());
    std::optional<std::string> given;
    if (parser.isSet(database_option)) given = parser.value(database_option).toStdString();
    tallyforge::database::set_database_location(
        tallyforge::database::chosen_books_location(given));
    tallyforge::app::QtDialogs dialogs;
    return tallyforge::app::run_application(dialogs);
}

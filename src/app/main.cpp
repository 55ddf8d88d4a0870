// The program: the application object, the window, the event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <iostream>

#include "app/command_line.h"
#include "app/dialogs.h"
#include "app/startup.h"
#include "app/window_language.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto status = tallyforge::app::answer_command_line(arguments, std::cout))
        return *status;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvio Tallyforge"));
    // Ties the window to its desktop entry and icon in the desktop shell.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tallyforge.Tallyforge"));
    // The window's language: the user's choice, else the system's.
    tallyforge::app::install_stored_language();
    // Where the books live: --database LOCATION (a file path or a postgresql:// URI), else
    // TALLYFORGE_DATABASE, else the choice saved from the settings page.
    QCommandLineParser parser;
    const QCommandLineOption database_option(QStringLiteral("database"), QString(),
                                             QStringLiteral("LOCATION"));
    parser.addOption(database_option);
    parser.parse(QApplication::arguments());
    std::optional<std::string> given;
    if (parser.isSet(database_option)) given = parser.value(database_option).toStdString();
    tallyforge::app::QtDialogs dialogs;
    if (!tallyforge::app::point_at_chosen_books(dialogs, given)) return 1;
    return tallyforge::app::run_application(dialogs, given);
}

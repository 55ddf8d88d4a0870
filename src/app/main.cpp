// The program: the application object, the window, the event loop.
#include <QApplication>
#include <iostream>

#include "app/command_line.h"
#include "app/dialogs.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto status = tallyforge::app::answer_command_line(arguments, std::cout))
        return *status;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvio Tallyforge"));
    // Ties the window to its desktop entry and icon in the desktop shell.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tallyforge.Tallyforge"));
    tallyforge::app::QtDialogs dialogs;
    return tallyforge::app::run_application(dialogs);
}

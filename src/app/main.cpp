// The program: the application object, the window, the event loop.
#include <QApplication>

#include "app/dialogs.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvio Tallyforge"));
    tallyforge::app::QtDialogs dialogs;
    return tallyforge::app::run_application(dialogs);
}

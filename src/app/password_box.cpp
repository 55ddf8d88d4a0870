#include "app/password_box.h"

#include "app/dialogs.h"
#include "app/window_words.h"
#include "core/errors.h"

namespace tallyforge::app {

QString password_box_title() { return Words::tr("Password for the shared books"); }

std::string with_password_box(Dialogs& dialogs, QWidget* parent,
                              const std::function<void(const std::string& password)>& attempt,
                              const std::string& first_password) {
    std::string password = first_password;
    for (;;) {
        try {
            attempt(password);
            return password;
        } catch (const ServerPasswordError& e) {
            // The sentence names the server and the user, and says whether a password was
            // refused or is missing.
            const std::optional<QString> typed = dialogs.password(
                parent, password_box_title(),
                QString::fromStdString(e.what()) +
                    Words::tr("\n\nPassword (kept only while the program runs):"));
            if (!typed) throw;
            password = typed->toStdString();
        }
    }
}

}  // namespace tallyforge::app

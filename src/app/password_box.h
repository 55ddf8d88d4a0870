// The password box of the shared books: when the server asks for a password, or refuses the
// one typed, the user is asked in a box that shows dots. The password stays in memory for
// this run; nothing writes it anywhere.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace tallyforge::app {

class Dialogs;

// Runs `attempt` with `first_password` (empty: libpq's own means). While it fails because the
// server asks for a password or refused the one given, asks for one through `dialogs` and
// runs `attempt` again with what was typed. Gives the password that worked (empty when none
// was needed). A cancelled box passes the server's last failure on; any other failure passes
// on at once.
std::string with_password_box(Dialogs& dialogs, QWidget* parent,
                              const std::function<void(const std::string& password)>& attempt,
                              const std::string& first_password = {});

// The box's title.
QString password_box_title();

}  // namespace tallyforge::app

// The window's menu and its shortcuts: a "Menu" button at the end of the top bar whose
// entries name their keys; F10, or Alt pressed and released alone, opens it. The actions
// are the window's own, so their keys work on every page whether the menu is open or not.
#pragma once

#include <QString>

class QPushButton;

namespace tallyforge::app {

class Tallyforge;

// Builds the menu button (objectName "main_menu_button") and binds every shortcut of the
// window: Ctrl+N, Ctrl+S, Ctrl+F as before, and Ctrl+P (print), Ctrl+Z (undo the last
// removed line), F1 (help), Ctrl+Q (quit, asking about unsaved work first).
QPushButton* build_main_menu(Tallyforge& window);

// Opens the menu under its button, its first entry active, without waiting for it.
void open_main_menu(QPushButton* button);

// The help page's text: the shortcuts and the first steps.
QString help_text();

}  // namespace tallyforge::app

// What assistive technology is told of controls whose own interfaces say too little: a
// disclosure button with its expanded state, a button with a menu that holds the open menu
// as its child, and a result that appears away from the focus.
#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QMenu;
class QPushButton;

namespace tallyforge::app {

// Installs the interfaces for the controls below (once; install_window_behaviour calls it).
void install_accessible_controls();

// Makes `button` a disclosure that shows or hides a part of the page: a reader hears a
// button that is expandable and collapsed or expanded (never a check box).
void make_disclosure(QAbstractButton* button, bool open);
void set_disclosure_open(QAbstractButton* button, bool open);
bool disclosure_open(const QAbstractButton* button);

// Gives `button` its menu: a reader finds the open menu and its items under the button, and
// the first item has the focus when the menu opens.
void set_button_menu(QPushButton* button, QMenu* menu);

// Shows `text` in `label` and has a reader say it at once: an alert from the label, and
// the description of the control that has the focus (the one that asked for the result).
void announce(QLabel* label, const QString& text);

}  // namespace tallyforge::app

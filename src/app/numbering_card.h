// The settings page's "Numbering" card: the pattern that gives issued invoices their final
// numbers, checked and saved as the companion's settings --set number_pattern=… does.
#pragma once

#include <QFrame>

class QLineEdit;

namespace tallyforge::app {

class Tallyforge;

class NumberingCard : public QFrame {
    Q_OBJECT
public:
    NumberingCard(Tallyforge& window, QWidget* parent);
    // Saves the typed patterns of invoices and of credit notes (empty: the default); a pattern
    // that cannot make numbers is refused in a box and nothing is saved.
    void save_numbering();

private:
    Tallyforge& window_;
    QLineEdit* pattern_ = nullptr;
    QLineEdit* credit_pattern_ = nullptr;  // credit notes' own numbers
};

}  // namespace tallyforge::app

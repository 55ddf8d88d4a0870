// The settings page's "Books" card: where the books live (this computer's file or shared
// books on a PostgreSQL server), "Test connection", and switching the window to the chosen
// books without restarting the program. The choice is saved in books.conf unless
// --database or TALLYFORGE_DATABASE chose the books for this run.
#pragma once

#include <QFrame>
#include <QString>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tallyforge::app {

class Tallyforge;

class BooksCard : public QFrame {
    Q_OBJECT
public:
    BooksCard(Tallyforge& window, QWidget* parent);

    // Opens the chosen books without moving the window to them; the result shows as a
    // sentence under the buttons.
    void test_connection();
    // Moves the window to the chosen books and saves the choice; the dashboard of the new
    // books replaces the settings page. A failure leaves the window on the books it had.
    void use_these_books();

private:
    // "" for this computer's file, else the typed server location; a missing or malformed
    // URI is refused with a sentence (UserError).
    std::string _chosen_location() const;
    // The password to try first for `location`: the one that worked for it this run.
    std::string _known_password(const std::string& location) const;
    void _follow_choice();

    Tallyforge& window_;
    QRadioButton* local_file_ = nullptr;
    QRadioButton* shared_server_ = nullptr;
    QLineEdit* server_uri_ = nullptr;
    QLabel* test_result_ = nullptr;
    QPushButton* switch_ = nullptr;
    // The location that "Test connection" last opened, and the password it took.
    std::string tested_location_;
    std::string tested_password_;
};

}  // namespace tallyforge::app

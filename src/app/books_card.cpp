/*
 * Builds the settings card that chooses between this computer's file and shared books on a
 * PostgreSQL server, tests that choice, and switches the window to it. The constructor lays out a
 * three-column grid, presets the radio choice from the location in use, and keeps the URI field
 * enabled only for the server choice. Both buttons read the choice through _chosen_location and
 * offer _known_password first in the password box. A successful test remembers its location and
 * password, so a later switch to the same location tries that password first. The switch button is
 * disabled when the command line or the environment chose the books for this run.
 */
#include "app/books_card.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

#include "app/accessible_controls.h"
#include "app/dialogs.h"
#include "app/page_layout.h"
#include "app/palette.h"
#include "app/password_box.h"
#include "app/tallyforge.h"
#include "app/window_behaviour.h"
#include "app/window_words.h"
#include "core/books_switch.h"
#include "core/database.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/location_spelling.h"
#include "core/books_password.h"

namespace tallyforge::app {
namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// "the shared books host/dbname" or "this computer's file, PATH".
QString books_words(const std::string& location) {
    if (database::is_shared_location(location))
        return Words::tr("the shared books %1").arg(qtext(database::shared_books_name()));
    return Words::tr("this computer's file, %1").arg(qtext(database::database_path().string()));
}

// What chose the books in use, when it was not this card.
QString override_words(database::BooksSource source) {
    // own_file and saved_choice give no name, hence an empty text, which the constructor reads as
    // "not overridden" and uses to enable the switch button.
    const char* by = source == database::BooksSource::command_line ? "--database"
                     : source == database::BooksSource::environment ? "TALLYFORGE_DATABASE"
                                                                     : nullptr;
    if (!by) return {};
    return Words::tr(" They were chosen by %1 for this run, which overrides the choice "
                          "saved here; start the program without it to switch books here.")
        .arg(QLatin1String(by));
}

}  // namespace

BooksCard::BooksCard(Tallyforge& window, QWidget* parent) : QFrame(parent), window_(window) {
    setObjectName(QStringLiteral("books_card"));
    card(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Column 1 takes the spare width, so the URI field and the hint under it grow with the card
    // while the caption column stays narrow.
    grid->setColumnStretch(1, 1);

    // Rows 0 to 3 and row 7 span all three columns; the URI field and its hint span columns 1 and
    // 2, and the two buttons share row 6 in columns 1 and 2.
    add_padded(grid, card_heading(Words::tr("Books"), this), 0, 0, {16, 16, 16, 6},
               Qt::AlignLeft, 3);
    auto* hint = card_hint(Words::tr("Where the invoices, customers and settings are kept: "
                                           "this computer's file, or shared books on a PostgreSQL "
                                           "server that several desks use at once."), this);
    add_padded(grid, hint, 1, 0, {16, 0, 16, 6}, {}, 3);

    // Read once, when the card is built: the status line is not rewritten here after a switch,
    // because books_switched replaces the page.
    const std::string in_use = database::database_location();
    const QString overridden = override_words(window_.books_source());
    auto* in_use_label = new QLabel(
        Words::tr("In use: %1.").arg(books_words(in_use)) + overridden, this);
    in_use_label->setObjectName(QStringLiteral("books_in_use"));
    in_use_label->setWordWrap(true);
    label_colour(in_use_label);
    add_padded(grid, in_use_label, 2, 0, {16, 0, 16, 10}, {}, 3);

    auto* choice = new QWidget(this);
    auto* choice_row = new QHBoxLayout(choice);
    choice_row->setContentsMargins(0, 0, 0, 0);
    choice_row->setSpacing(24);
    local_file_ = new QRadioButton(Words::tr("This computer's file"), choice);
    local_file_->setObjectName(QStringLiteral("books_local_file"));
    shared_server_ = new QRadioButton(Words::tr("A shared server"), choice);
    shared_server_->setObjectName(QStringLiteral("books_shared_server"));
    // The dot of the chosen entry in TEAL: the toolkit's grey is faint on the dark card.
    for (QRadioButton* radio : {local_file_, shared_server_}) {
        QPalette dot = radio->palette();
        dot.setColor(QPalette::Text, QColor(QLatin1String(TEAL)));
        radio->setPalette(dot);
    }
    auto* group = new QButtonGroup(this);
    group->addButton(local_file_);
    group->addButton(shared_server_);
    choice_row->addWidget(local_file_);
    choice_row->addWidget(shared_server_);
    choice_row->addStretch(1);
    add_padded(grid, choice, 3, 0, {16, 4, 16, 4}, {}, 3);

    auto* uri_caption = new QLabel(Words::tr("Server URI"), this);
    label_colour(uri_caption);
    add_padded(grid, uri_caption, 4, 0, {16, 7, 8, 7}, Qt::AlignLeft | Qt::AlignVCenter);
    server_uri_ = new QLineEdit(this);
    server_uri_->setObjectName(QStringLiteral("books_server_uri"));
    server_uri_->setPlaceholderText(QStringLiteral("postgresql://user@host:5432/books"));
    server_uri_->setFixedHeight(36);
    name_by_label(uri_caption, server_uri_);
    add_padded(grid, server_uri_, 4, 1, {0, 7, 16, 7}, {}, 2);

    // How the connection is protected, and how to have the server's certificate checked.
    auto* encryption = new QLabel(
        Words::tr("A server on another machine is reached encrypted (sslmode=require). To "
                       "check its certificate too, add "
                       "?sslmode=verify-full&sslrootcert=/path/to/root.crt to the URI, naming "
                       "the certificate that signed the server's."),
        this);
    encryption->setObjectName(QStringLiteral("books_encryption_hint"));
    encryption->setWordWrap(true);
    encryption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_colour(encryption);
    add_padded(grid, encryption, 5, 1, {0, 0, 16, 4}, {}, 2);

    auto* test = card_button(Words::tr("Test connection"), "books_test_connection", this);
    secondary_button(test);
    connect(test, &QPushButton::clicked, this, &BooksCard::test_connection);
    add_padded(grid, test, 6, 1, {0, 8, 5, 8}, Qt::AlignRight);
    switch_ = card_button(Words::tr("Use these books"), "books_switch", this);
    primary_button(switch_);
    connect(switch_, &QPushButton::clicked, this, &BooksCard::use_these_books);
    add_padded(grid, switch_, 6, 2, {5, 8, 16, 8}, Qt::AlignRight);
    // Another place chose the books for this run: a choice saved here would not be used.
    switch_->setEnabled(overridden.isEmpty());

    test_result_ = new QLabel(this);
    test_result_->setObjectName(QStringLiteral("books_test_result"));
    test_result_->setWordWrap(true);
    // Reachable from the keyboard, so a screen reader can read the result and the text
    // can be copied.
    test_result_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                          Qt::TextSelectableByKeyboard);
    label_colour(test_result_);
    test_result_->hide();  // until there is a result
    add_padded(grid, test_result_, 7, 0, {16, 0, 16, 8}, {}, 3);
    // The card's bottom edge, with or without a result.
    grid->setRowMinimumHeight(8, 8);

    // A server in use fills the URI field with its location; for the local file the field stays
    // empty and is disabled.
    const bool shared = database::is_shared_location(in_use);
    (shared ? shared_server_ : local_file_)->setChecked(true);
    if (shared) server_uri_->setText(qtext(in_use));
    // Only shared_server_ is watched: in the exclusive group, every change of choice toggles it on
    // or off. The connection comes after the preset, so _follow_choice is called once by hand to
    // match it.
    connect(shared_server_, &QRadioButton::toggled, this, &BooksCard::_follow_choice);
    _follow_choice();
}

void BooksCard::_follow_choice() { server_uri_->setEnabled(shared_server_->isChecked()); }

std::string BooksCard::_chosen_location() const {
    if (local_file_->isChecked()) return {};
    const std::string location = invoice_rules::trim(server_uri_->text().toStdString());
    if (location.empty())
        throw UserError(
            Words::tr("Type the server's URI first, such as postgresql://user@host:5432/books.")
                .toStdString());
    if (!database::is_shared_location(location))
        throw UserError(Words::tr("A server's URI starts with postgresql://, such as "
                                  "postgresql://user@host:5432/books.")
                            .toStdString());
    return location;
}

// The local file's location is "", so it never reuses a tested password. The second case compares
// the typed URI in libpq's spelling with the location in use and offers the password of the
// current connection.
std::string BooksCard::_known_password(const std::string& location) const {
    if (!location.empty() && location == tested_location_) return tested_password_;
    if (database::libpq_spelling(location) == database::database_location())
        return database::server_password();
    return {};
}

// Any exception, including a refused URI from _chosen_location, becomes the sentence shown. The
// tested location and password are stored only after with_password_box returns, so a failed test
// keeps the previous pair.
void BooksCard::test_connection() {
    QString result;
    try {
        const std::string location = _chosen_location();
        std::string name;
        const std::string password = with_password_box(
            window_.dialogs(), this,
            [&](const std::string& typed) { name = database::check_books(location, typed); },
            _known_password(location));
        tested_location_ = location;
        tested_password_ = password;
        result = location.empty()
                     ? Words::tr("This computer's file opens: %1.").arg(qtext(name))
                     : Words::tr("Connected to the shared books %1.").arg(qtext(name));
    } catch (const std::exception& e) {
        result = qtext(e.what());
    }
    announce(test_result_, result);
}

// Order matters here. Leaving the page comes first; then the location is checked, made storable
// and opened. Any failure up to that point shows an error and returns before the books source or
// the saved choice changes.
void BooksCard::use_these_books() {
    // The other cards' edits belong to the books on show: saved there, or dropped, as the
    // user answers, before anything moves.
    if (!window_.leave_page()) return;
    Dialogs& dialogs = window_.dialogs();
    std::string location;
    try {
        location = _chosen_location();
        // Refused before anything moves: the choice could not be saved.
        database::check_storable_location(location);
        with_password_box(
            dialogs, this,
            [&location](const std::string& typed) { database::open_books(location, typed); },
            _known_password(location));
    } catch (const std::exception& e) {
        dialogs.error(this, Words::tr("Cannot switch books"), qtext(e.what()));
        return;
    }
    // Set only after the books opened. saved_choice or own_file makes override_words give no
    // sentence from now on.
    window_.set_books_source(location.empty() ? database::BooksSource::own_file
                                              : database::BooksSource::saved_choice);
    const QString words = books_words(location);
    // The window already works on the new books here, so a failed save only warns that the next
    // start will use the old choice.
    try {
        database::save_books_location(location);
        dialogs.information(this, Words::tr("Books switched"),
                            Words::tr("The window now works on %1.").arg(words));
    } catch (const std::exception& e) {
        dialogs.error(this, Words::tr("Choice not saved"),
                      Words::tr("The window now works on %1, but the next start will not: %2")
                          .arg(words, qtext(e.what())));
    }
    // The dashboard of the new books replaces this page.
    window_.books_switched();
}

}  // namespace tallyforge::app

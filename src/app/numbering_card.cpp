/*
 * The settings card that edits two number patterns, one for invoices and one for credit notes. The
 * constructor lays them out on a three-column grid of padded cells and fills both fields from the
 * database. If that read fails, the save button is disabled. save_numbering checks the credit-note
 * pattern with numbering::pattern_fault. It then saves the invoice pattern and the credit-note
 * pattern in that order, reloads both fields, and reports the outcome in an error or information
 * box.
 */
#include "app/numbering_card.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/page_layout.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_behaviour.h"
#include "app/window_words.h"
#include "core/credit_notes.h"
#include "core/errors.h"
#include "core/numbering.h"

namespace tallyforge::app {

NumberingCard::NumberingCard(Tallyforge& window, QWidget* parent)
    : QFrame(parent), window_(window) {
    setObjectName(QStringLiteral("numbering_card"));
    card(this);
    QWidget* panel = this;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Only column 1 stretches, so the entries take the spare width while the captions in column 0
    // and the button in column 2 keep their own size.
    grid->setColumnStretch(1, 1);
    // The heading and the hint span all three columns.
    add_padded(grid, card_heading(Words::tr("Numbering"), panel), 0, 0, {16, 16, 16, 6},
               Qt::AlignLeft, 3);
    auto* hint = card_hint(
        Words::tr("The final number an invoice receives when it is issued: {YYYY}, {YY}, "
                       "{MM}, {DD} of its date and one counter {SEQ:n} of n digits, as in "
                       "RE-{YYYY}-{SEQ:5}. The counter runs on without gaps while the text around "
                       "it stays the same. The default keeps the number the draft has."),
        panel);
    add_padded(grid, hint, 1, 0, {16, 0, 16, 6}, {}, 3);

    auto* caption = new QLabel(Words::tr("Number pattern"), panel);
    label_colour(caption);
    add_padded(grid, caption, 2, 0, {16, 7, 8, 7}, Qt::AlignLeft | Qt::AlignVCenter);
    pattern_ = new QLineEdit(panel);
    pattern_->setObjectName(QStringLiteral("settings_number_pattern"));
    pattern_->setFixedHeight(36);
    // The placeholder shows the default pattern, which is what an empty field stands for.
    pattern_->setPlaceholderText(QString::fromLatin1(numbering::DEFAULT_PATTERN));
    name_by_label(caption, pattern_);
    add_padded(grid, pattern_, 2, 1, {0, 7, 16, 7});

    auto* save = card_button(Words::tr("Save numbering"), "save_numbering", panel);
    primary_button(save);
    connect(save, &QPushButton::clicked, this, &NumberingCard::save_numbering);
    add_padded(grid, save, 2, 2, {0, 7, 16, 7}, Qt::AlignRight);

    auto* credit_caption = new QLabel(Words::tr("Credit note pattern"), panel);
    label_colour(credit_caption);
    add_padded(grid, credit_caption, 3, 0, {16, 7, 8, 7}, Qt::AlignLeft | Qt::AlignVCenter);
    credit_pattern_ = new QLineEdit(panel);
    credit_pattern_->setObjectName(QStringLiteral("settings_credit_note_pattern"));
    credit_pattern_->setFixedHeight(36);
    credit_pattern_->setPlaceholderText(QString::fromLatin1(database::DEFAULT_CREDIT_NOTE_PATTERN));
    name_by_label(credit_caption, credit_pattern_);
    add_padded(grid, credit_pattern_, 3, 1, {0, 7, 16, 7});

    // The credit-note pattern is read first. If that read throws, the invoice field is not filled
    // either.
    try {
        credit_pattern_->setText(QString::fromStdString(database::load_credit_note_pattern()));
        pattern_->setText(QString::fromStdString(database::load_number_pattern()));
    } catch (const std::exception&) {
        save->setEnabled(false);  // what could not be read is not overwritten; the page reports
    }
}

void NumberingCard::save_numbering() {
    try {
        // Both are checked before either is saved.
        const std::string credit = credit_pattern_->text().trimmed().toStdString();
        // An empty credit-note field is checked as the default pattern, but the empty text itself
        // is what gets saved.
        if (const auto fault = numbering::pattern_fault(
                credit.empty() ? std::string(database::DEFAULT_CREDIT_NOTE_PATTERN) : credit))
            throw UserError(*fault);
        database::save_number_pattern(pattern_->text().trimmed().toStdString());
        database::save_credit_note_pattern(credit);
        // Both fields are reloaded from the database, so they show what is stored rather than what
        // was typed.
        pattern_->setText(QString::fromStdString(database::load_number_pattern()));
        credit_pattern_->setText(QString::fromStdString(database::load_credit_note_pattern()));
    } catch (const std::exception& e) {
        window_.dialogs().error(this, Words::tr("Cannot save settings"),
                                QString::fromStdString(e.what()));
        // Returning here skips the success box, so a failure shows only the error.
        return;
    }
    window_.dialogs().information(this, Words::tr("Settings saved"),
                                  Words::tr("The numbering pattern was saved."));
}

}  // namespace tallyforge::app

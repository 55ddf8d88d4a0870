/*
 * Applies the stored contrast at start and offers a card with two radio buttons to change it.
 * apply_stored_contrast falls back to standard contrast when the store cannot be read. The card
 * presets its buttons from the contrast in force. On each change it saves first and applies the
 * new contrast only when the save succeeded. A failed save puts the buttons back silently and
 * shows an error.
 */
#include "app/contrast_card.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <exception>

#include "app/dialogs.h"
#include "app/page_layout.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_words.h"
#include "core/look_settings.h"

namespace tallyforge::app {

// Starts from the standard value, so a failing load still hands contrast_from_text a known text.
void apply_stored_contrast() {
    std::string stored(database::CONTRAST_STANDARD);
    try {
        stored = database::load_contrast();
    } catch (const std::exception&) {
        // An unreadable book is reported by the page that reads it; its look stays standard.
    }
    set_contrast(contrast_from_text(stored));
}

ContrastCard::ContrastCard(Tallyforge& window, QWidget* parent) : QFrame(parent), window_(window) {
    setObjectName(QStringLiteral("contrast_card"));
    card(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);

    add_padded(grid, card_heading(Words::tr("Contrast"), this), 0, 0, {16, 16, 16, 6},
               Qt::AlignLeft);
    auto* hint = card_hint(Words::tr("High contrast makes every text, control outline and "
                                           "focus ring stand out clearly in the light and the "
                                           "dark theme."), this);
    add_padded(grid, hint, 1, 0, {16, 0, 16, 6});

    auto* choice = new QWidget(this);
    auto* row = new QHBoxLayout(choice);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    standard_ = new QRadioButton(Words::tr("Standard contrast"), choice);
    standard_->setObjectName(QStringLiteral("contrast_standard"));
    high_ = new QRadioButton(Words::tr("High contrast"), choice);
    high_->setObjectName(QStringLiteral("contrast_high"));
    auto* group = new QButtonGroup(this);
    group->addButton(standard_);
    group->addButton(high_);
    row->addWidget(standard_);
    row->addWidget(high_);
    row->addStretch(1);
    add_padded(grid, choice, 2, 0, {16, 4, 16, 16});

    (high_contrast() ? high_ : standard_)->setChecked(true);
    // Connected after the preset, so building the card saves nothing. Only high_ is watched: in
    // the exclusive group it toggles on every change, with `high` true or false.
    connect(high_, &QRadioButton::toggled, this, &ContrastCard::choose_contrast);
}

void ContrastCard::choose_contrast(bool high) {
    // Saving comes before applying. On failure, the QSignalBlocker on high_ keeps the restoring
    // setChecked from calling this method again, so the failed save is not repeated.
    try {
        database::save_contrast(high ? database::CONTRAST_HIGH : database::CONTRAST_STANDARD);
    } catch (const std::exception& e) {
        // Not kept: the buttons go back to the contrast in force.
        const QSignalBlocker quiet(high_);
        (high_contrast() ? high_ : standard_)->setChecked(true);
        window_.dialogs().error(this, Words::tr("Cannot save settings"),
                                QString::fromStdString(e.what()));
        return;
    }
    // Reached only when the save succeeded, so the contrast shown and the one stored agree.
    set_contrast(high ? Contrast::high : Contrast::standard);
}

}  // namespace tallyforge::app

/*
 * Builds the settings card that picks the window's language: a heading, a hint and a drop-down
 * whose entries carry the language code as data, with the stored choice preselected. A user's pick
 * is saved at once through the settings store. When saving fails, the drop-down is put back to the
 * stored choice without emitting signals, and an error dialog names the failure.
 */
#include "app/language_card.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <exception>
#include <string>

#include "app/dialogs.h"
#include "app/page_layout.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_behaviour.h"
#include "app/window_words.h"
#include "core/window_language.h"

namespace tallyforge::app {
namespace {

// Each language named in itself, so that a reader finds their own in any window language.
QString language_name(std::string_view language) {
    // Any code other than en, de or fr, the system entry included, is shown as "System language"
    // in the current window language.
    if (language == "en") return QStringLiteral("English");
    if (language == "de") return QStringLiteral("Deutsch");
    if (language == "fr") return QStringLiteral("Fran\u00E7ais");
    return Words::tr("System language");
}

// Any load failure falls back to LANGUAGE_SYSTEM, so the card is always built with a valid
// selection.
std::string stored_language() {
    try {
        return database::load_window_language();
    } catch (const std::exception&) {
        return std::string(database::LANGUAGE_SYSTEM);
    }
}

}  // namespace

LanguageCard::LanguageCard(Tallyforge& window, QWidget* parent) : QFrame(parent), window_(window) {
    setObjectName(QStringLiteral("language_card"));
    card(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Only column 2 stretches, which keeps the caption and drop-down together at the left.
    grid->setColumnStretch(2, 1);

    add_padded(grid, card_heading(Words::tr("Language"), this), 0, 0, {16, 16, 16, 6},
               Qt::AlignLeft, 3);
    auto* hint = card_hint(Words::tr("The language of the window's texts, amounts and dates. A "
                                     "change applies at the next start of the program."),
                           this);
    add_padded(grid, hint, 1, 0, {16, 0, 16, 6}, {}, 3);

    auto* caption = new QLabel(Words::tr("Window language"), this);
    label_colour(caption);
    add_padded(grid, caption, 2, 0, {16, 6, 8, 16}, Qt::AlignLeft | Qt::AlignVCenter);
    language_ = new QComboBox(this);
    language_->setObjectName(QStringLiteral("settings_language"));
    language_->setMinimumHeight(36);
    language_->setMinimumWidth(200);
    const std::string stored = stored_language();
    for (std::string_view language : database::WINDOW_LANGUAGES) {
        language_->addItem(
            language_name(language),
            QString::fromLatin1(language.data(), static_cast<qsizetype>(language.size())));
        // The entry whose code equals the stored value becomes current; if none matches, the first
        // entry added stays current.
        if (language == stored) language_->setCurrentIndex(language_->count() - 1);
    }
    name_by_label(caption, language_);
    add_padded(grid, language_, 2, 1, {0, 6, 16, 16});
    // activated fires only on a user's choice, not on setCurrentIndex, so filling the list and
    // restoring it never save anything.
    connect(language_, &QComboBox::activated, this, &LanguageCard::choose_language);
}

void LanguageCard::choose_language(int index) {
    try {
        database::save_window_language(language_->itemData(index).toString().toStdString());
    } catch (const std::exception& e) {
        // Not kept: the drop-down goes back to the stored choice.
        const QSignalBlocker quiet(language_);
        // Reloads the stored value rather than reusing the one read at construction, so the box
        // shows what is actually kept.
        language_->setCurrentIndex(language_->findData(QString::fromStdString(stored_language())));
        window_.dialogs().error(this, Words::tr("Cannot save settings"),
                                QString::fromStdString(e.what()));
    }
}

}  // namespace tallyforge::app

/*
 * Builds a one-row widget with a caption and a drop-down of the document languages, each shown
 * under its own name and carrying its language code as item data. language() returns the code of
 * the current item. set_language selects the item with a given code and falls back to the first
 * item, English, when no item has it. The caption names the drop-down for a screen reader through
 * name_by_label.
 */
#include "app/document_language_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "app/palette.h"
#include "app/window_behaviour.h"
#include "app/window_words.h"
#include "core/records.h"

namespace tallyforge::app {
namespace {

// Each language under its own name, as a reader of that language looks for it; these are not
// translated with the window.
struct LanguageName {
    const char* code;
    const char* name;
};
constexpr LanguageName LANGUAGE_NAMES[] = {
    {"en", "English"}, {"de", "Deutsch"}, {"fr", "Fran\u00e7ais"}};
// The table must list exactly as many languages as DOCUMENT_LANGUAGES, so a language added there
// without a name here stops the build.
static_assert(std::size(LANGUAGE_NAMES) == DOCUMENT_LANGUAGES.size());

}  // namespace

DocumentLanguageRow::DocumentLanguageRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("document_language_row"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    auto* label = new QLabel(Words::tr("Document language"), this);
    label->setObjectName(QStringLiteral("document_language_label"));
    label_colour(label);
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("document_language"));
    // The order of this table is the order of the list, which makes "en" index 0, the fallback
    // used by set_language.
    for (const LanguageName& language : LANGUAGE_NAMES)
        choice_->addItem(QString::fromUtf8(language.name), QString::fromLatin1(language.code));
    choice_->setFixedHeight(36);
    name_by_label(label, choice_);
    layout->addWidget(label);
    layout->addWidget(choice_);
    layout->addStretch(1);
}

QString DocumentLanguageRow::language() const { return choice_->currentData().toString(); }

void DocumentLanguageRow::set_language(const QString& language) {
    const int index = choice_->findData(language);
    // findData returns -1 for a code no item carries, including an empty one, and index 0 is then
    // chosen.
    choice_->setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace tallyforge::app

#include "app/stored_words.h"

#include <QComboBox>

#include "app/window_words.h"
#include "core/records.h"

namespace tallyforge::app {
namespace {

// The disambiguation under which the status words are translated ("Paid" the column heading
// and "Paid" the status differ in French).
constexpr const char* STATUS_KIND = "status";
constexpr const char* ALL = QT_TRANSLATE_NOOP("Words", "All");

QString english(std::string_view word) {
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

// The words are string literals, so their text ends in a null character.
QString translated(std::string_view word, const char* kind) { return Words::tr(word.data(), kind); }

}  // namespace

QString shown_word(std::span<const std::string_view> words, const char* kind,
                   const QString& stored) {
    for (const std::string_view word : words)
        if (stored == english(word)) return translated(word, kind);
    return stored;
}

QString stored_word(std::span<const std::string_view> words, const char* kind,
                    const QString& shown) {
    for (const std::string_view word : words)
        if (shown == translated(word, kind)) return english(word);
    return shown;
}

void add_word_items(QComboBox* box, std::span<const std::string_view> words, const char* kind) {
    for (const std::string_view word : words) box->addItem(translated(word, kind), english(word));
}

QString shown_status(const QString& stored) {
    return shown_word(STATUS_WORDS, STATUS_KIND, stored);
}

QString stored_status(const QString& shown) {
    if (shown == Words::tr(ALL)) return QLatin1String(ALL);
    return stored_word(STATUS_WORDS, STATUS_KIND, shown);
}

void add_status_items(QComboBox* box, bool with_all) {
    if (with_all) box->addItem(Words::tr(ALL), QLatin1String(ALL));
    add_word_items(box, STATUS_WORDS, STATUS_KIND);
}

}  // namespace tallyforge::app

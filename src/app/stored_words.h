// Words the book keeps in English that the window shows in its own language: the status words
// ("Draft", "Unpaid", …: the search and the files rely on them) and the themes. Lists and
// drop-downs show them translated, and what is picked or typed there is stored as the English
// word.
#pragma once

#include <QString>
#include <span>
#include <string_view>

class QComboBox;

namespace tallyforge::app {

// A stored word of `words` in the window's language (translated under `kind`, the words being
// marked WINDOW_WORD("Words", …, kind)); any other text as it is.
QString shown_word(std::span<const std::string_view> words, const char* kind,
                   const QString& stored);
// The stored word of a shown one; any other text is kept as typed.
QString stored_word(std::span<const std::string_view> words, const char* kind,
                    const QString& shown);
// Adds `words` to `box`, shown in the window's language with the stored word as each item's
// data.
void add_word_items(QComboBox* box, std::span<const std::string_view> words, const char* kind);

// The same for the status words; the history's filter also has "All", stored as such.
QString shown_status(const QString& stored);
QString stored_status(const QString& shown);
// With `with_all`, the filter's "All" first.
void add_status_items(QComboBox* box, bool with_all);

}  // namespace tallyforge::app

// The window's language: Qt's translators for the window's own texts and for Qt's standard
// dialogs, and the locale in which the window writes amounts and dates. English keeps the
// program's own formats ("$1,234.56", dates as stored); German and French write them as their
// locale does ("1.234,56 €", "1 234,56 €"). Stored values never change with the language.
#pragma once

#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

namespace tallyforge::app {

// "en", "de" or "fr" for a stored choice ("system", "en", "de", "fr"): "system" follows
// QLocale::system(), and a language without a translation falls back to English.
std::string resolved_language(std::string_view choice);

// Installs the translators of `choice` in the application, replacing those installed before,
// and sets the locale of the window's numbers and dates (and Qt's default locale, which its
// calendars and dialogs follow). Gives the language in force.
std::string install_window_language(std::string_view choice);

// The choice stored for this user (see core/window_language.h), installed.
std::string install_stored_language();

// The language in force: "en" until one is installed.
const std::string& window_language();
bool english_window();
// The locale of amounts and dates in the window (C for English).
const QLocale& window_locale();

// An amount with its currency symbol: money_text's format in English, the locale's in German
// and French, the symbol after the figure ("1.234,56 €").
QString window_money(std::string_view symbol, double amount);
// A stored date (YYYY-MM-DD) as the locale writes it in short form; as stored in English
// and whenever the text is no such date.
QString window_date(const QString& stored);
// A typed amount as the store reads it: in German and French, the locale's decimal separator
// is read as the point (the point itself stays accepted).
std::string typed_amount(const QString& typed);
// The typed amount read as the store reads it (invoice_rules::parse_number over typed_amount);
// a refusal names `field` and is said in the window's language: UserError "{field} must
// contain a valid number." or "{field} cannot be negative.".
double read_amount(const QString& typed, const char* field);

}  // namespace tallyforge::app

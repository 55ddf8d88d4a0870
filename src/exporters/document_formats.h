// Amounts, dates and plain numbers as a document in a given language writes them: English
// keeps the program's own formats ("$1,234.56", dates as stored, "7.5"); German and French
// write them as their locale does ("1.234,56 €", "1 234,56 €", "15.12.2026", "15/12/2026").
// The window writes its amounts with the same money text.
#pragma once

#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

namespace tallyforge::exporters {

// The locale of a document's numbers and dates: the language's home country, C for English.
const QLocale& document_locale(std::string_view language);

// An amount in `locale`'s own form, the symbol after it behind a no-break space
// ("1.234,56 €"); a sum that rounds to nothing is never "-0,00".
QString locale_money(const QLocale& locale, std::string_view symbol, double amount);

// An amount with its symbol: money_text in English, locale_money otherwise.
std::string document_money(std::string_view language, std::string_view symbol, double amount);
// A stored date (YYYY-MM-DD) in the locale's short order with a four-digit year; the stored
// text in English and whenever it is no such date.
std::string document_date(std::string_view language, const std::string& stored);
// A quantity or rate: general_number_text in English, the locale's decimal comma otherwise.
std::string document_number(std::string_view language, double value);

}  // namespace tallyforge::exporters

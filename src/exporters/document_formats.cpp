// Money, dates and numbers in the document's locale.
#include "exporters/document_formats.h"

#include <QDate>
#include <cmath>

#include "core/invoice_rules.h"
#include "exporters/document_words.h"

namespace tallyforge::exporters {
namespace {

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

const QLocale& document_locale(std::string_view language) {
    // Made once: a locale is looked up in Qt's tables when it is made, and a document asks
    // for one with every amount.
    static const QLocale german(QLocale::German, QLocale::Germany);
    static const QLocale french(QLocale::French, QLocale::France);
    static const QLocale c = QLocale::c();
    if (language == "de") return german;
    if (language == "fr") return french;
    return c;
}

QString locale_money(const QLocale& locale, std::string_view symbol, double amount) {
    // Never "-0,00" for a sum that rounds to nothing.
    if (std::abs(amount) < 0.005) amount = 0.0;
    QString text = locale.toString(amount, 'f', 2);
    if (!symbol.empty()) text += QChar(0x00A0) + from_utf8(symbol);
    return text;
}

std::string document_money(std::string_view language, std::string_view symbol, double amount) {
    if (english_document(language)) return invoice_rules::money_text(symbol, amount);
    return locale_money(document_locale(language), symbol, amount).toStdString();
}

std::string document_date(std::string_view language, const std::string& stored) {
    if (english_document(language)) return stored;
    const QString text = QString::fromStdString(stored);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10) return stored;
    // The locale's short order and separators, with the year written in full.
    const QLocale& locale = document_locale(language);
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format).toStdString();
}

std::string document_number(std::string_view language, double value) {
    if (english_document(language)) return invoice_rules::general_number_text(value);
    // The six significant digits of general_number_text, with the locale's separators.
    return document_locale(language).toString(value, 'g', 6).toStdString();
}

}  // namespace tallyforge::exporters

#include "app/window_language.h"

#include <QCoreApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QTranslator>
#include <cmath>
#include <exception>
#include <memory>

#include "app/window_words.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/window_language.h"
#include "exporters/document_formats.h"

namespace tallyforge::app {
namespace {

// The names of the typed amounts, as refusals name them.
[[maybe_unused]] constexpr const char* AMOUNT_FIELDS[] = {
    QT_TRANSLATE_NOOP("Words", "Unit price"),       QT_TRANSLATE_NOOP("Words", "Quantity"),
    QT_TRANSLATE_NOOP("Words", "Tax rate"),         QT_TRANSLATE_NOOP("Words", "Discount"),
    QT_TRANSLATE_NOOP("Words", "Amount paid"),      QT_TRANSLATE_NOOP("Words", "Default tax rate"),
    QT_TRANSLATE_NOOP("Words", "Default due days"),
};

struct Installed {
    std::string language = "en";
    QLocale locale = QLocale::c();
    std::unique_ptr<QTranslator> own;
    std::unique_ptr<QTranslator> qt;
};

Installed& installed() {
    static Installed state;
    return state;
}

std::string language_of(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::German:
            return "de";
        case QLocale::French:
            return "fr";
        default:
            return "en";
    }
}

// The system's own locale where it speaks the language (Belgian French, Austrian German keep
// their country's habits), else the language's home country.
QLocale locale_of(const std::string& language) {
    const QLocale system = QLocale::system();
    if (language_of(system) == language) return system;
    return QLocale(language == "de" ? QLocale::German : QLocale::French,
                   language == "de" ? QLocale::Germany : QLocale::France);
}

std::unique_ptr<QTranslator> loaded(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder)) return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace

std::string resolved_language(std::string_view choice) {
    if (choice == "de" || choice == "fr" || choice == "en") return std::string(choice);
    return language_of(QLocale::system());
}

std::string install_window_language(std::string_view choice) {
    Installed& state = installed();
    // The translators' destructors take them out of the application.
    state.own.reset();
    state.qt.reset();
    state.language = resolved_language(choice);
    state.locale = QLocale::c();
    if (state.language != "en") {
        const QString language = QString::fromStdString(state.language);
        state.own = loaded(QStringLiteral("tallyforge_") + language, QStringLiteral(":/i18n"));
        state.qt = loaded(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        state.locale = locale_of(state.language);
    }
    // Qt's own widgets (the date picker's calendar, the file dialogs) follow the default
    // locale: the language's in German and French, the system's as before in English.
    QLocale::setDefault(state.language == "en" ? QLocale::system() : state.locale);
    return state.language;
}

std::string install_stored_language() {
    std::string choice(database::LANGUAGE_SYSTEM);
    try {
        choice = database::load_window_language();
    } catch (const std::exception&) {
        // A data folder that cannot be made is reported when the books are opened.
    }
    return install_window_language(choice);
}

const std::string& window_language() { return installed().language; }
bool english_window() { return installed().language == "en"; }
const QLocale& window_locale() { return installed().locale; }

QString window_money(std::string_view symbol, double amount) {
    if (english_window()) return QString::fromStdString(invoice_rules::money_text(symbol, amount));
    // The documents' money text, in the window's locale.
    return exporters::locale_money(window_locale(), symbol, amount);
}

QString window_date(const QString& stored) {
    if (english_window()) return stored;
    const QDate date = QDate::fromString(stored, Qt::ISODate);
    if (!date.isValid() || stored.size() != 10) return stored;
    return window_locale().toString(date, QLocale::ShortFormat);
}

double read_amount(const QString& typed, const char* field) {
    try {
        return invoice_rules::parse_number(typed_amount(typed), field);
    } catch (const UserError& e) {
        if (english_window()) throw;
        // The two refusals of parse_number, said again in the window's language.
        const bool negative = std::string_view(e.what()).ends_with("cannot be negative.");
        const QString sentence = negative ? Words::tr("%1 cannot be negative.")
                                          : Words::tr("%1 must contain a valid number.");
        throw UserError(sentence.arg(Words::tr(field)).toStdString());
    }
}

std::string typed_amount(const QString& typed) {
    if (english_window()) return typed.toStdString();
    QString text = typed;
    const QString separator = window_locale().decimalPoint();
    if (separator != QLatin1String(".")) text.replace(separator, QLatin1String("."));
    return text.toStdString();
}

}  // namespace tallyforge::app

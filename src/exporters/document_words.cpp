// The document words' translators, one per language, loaded from the program's resources
// the first time a document asks for a word.
#include "exporters/document_words.h"

#include <QString>
#include <QTranslator>
#include <array>
#include <memory>

// The compiled translations live in this static library's resources, which the linker keeps
// only when something names them.
static void init_document_words_resource() { Q_INIT_RESOURCE(exporters_objects_translations); }

namespace tallyforge::exporters {
namespace {

constexpr std::array<std::string_view, 2> TRANSLATED = {"de", "fr"};

// The status words an invoice can carry (STATUS_WORDS), as documents say them.
constexpr const char* STATUS_SOURCES[] = {
    QT_TRANSLATE_NOOP("Document", "Draft"),   QT_TRANSLATE_NOOP("Document", "Unpaid"),
    QT_TRANSLATE_NOOP("Document", "Partial"), QT_TRANSLATE_NOOP("Document", "Paid"),
    QT_TRANSLATE_NOOP("Document", "Overdue"), QT_TRANSLATE_NOOP("Document", "Void"),
};

struct Translators {
    std::array<std::unique_ptr<QTranslator>, TRANSLATED.size()> by_language;

    Translators() {
        init_document_words_resource();
        for (std::size_t i = 0; i < TRANSLATED.size(); ++i) {
            auto translator = std::make_unique<QTranslator>();
            const QString file = QStringLiteral("tallyforge_documents_") +
                                 QString::fromLatin1(TRANSLATED[i].data(),
                                                     static_cast<qsizetype>(TRANSLATED[i].size()));
            if (translator->load(file, QStringLiteral(":/i18n")))
                by_language[i] = std::move(translator);
        }
    }
};

// Made once, on first use; the translators are only read afterwards.
const Translators& translators() {
    static const Translators loaded;
    return loaded;
}

}  // namespace

bool english_document(std::string_view language) {
    for (std::string_view known : TRANSLATED)
        if (language == known) return false;
    return true;
}

namespace {

std::string translated(std::string_view language, const char* context, const char* source,
                       const char* kind) {
    for (std::size_t i = 0; i < TRANSLATED.size(); ++i) {
        if (language != TRANSLATED[i]) continue;
        const QTranslator* translator = translators().by_language[i].get();
        if (!translator) break;
        const QString text = translator->translate(context, source, kind);
        if (text.isEmpty()) break;
        return text.toStdString();
    }
    return source;
}

}  // namespace

std::string document_text(std::string_view language, const char* source) {
    return translated(language, "Document", source, nullptr);
}

std::string document_code_word(std::string_view language, std::string_view name, const char* kind) {
    const std::string source(name);
    return translated(language, "Words", source.c_str(), kind);
}

std::string document_status(std::string_view language, const std::string& status) {
    for (const char* source : STATUS_SOURCES)
        if (status == source) return document_text(language, source);
    return status;
}

std::string document_sentence(std::string_view language, const char* source,
                              std::initializer_list<std::string_view> values) {
    // One pass over the sentence, so that a value holding "%2" is never filled in again.
    const std::string text = document_text(language, source);
    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t number =
            i + 1 < text.size() && text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9'
                ? static_cast<std::size_t>(text[i + 1] - '0')
                : 0;
        if (number == 0 || number > values.size()) {
            out += text[i];
            continue;
        }
        out.append(*(values.begin() + (number - 1)));
        ++i;
    }
    return out;
}

}  // namespace tallyforge::exporters

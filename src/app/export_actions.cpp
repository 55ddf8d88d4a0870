// The export kinds and their writers.
#include "app/export_actions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/dialogs.h"
#include "app/window_words.h"
#include "core/einvoice_store.h"
#include "exporters/csv_exporter.h"
#include "exporters/document_writers.h"
#include "exporters/json_exporter.h"
#include "exporters/payment_code.h"

namespace tallyforge::app {

// Each kind is a function-local static, built on the first call and returned by reference, so
// every caller shares one ExportKind; the capture-free lambda converts to the InvoiceWriter
// function pointer.
const ExportKind& pdf_export() {
    static const ExportKind kind{"pdf", QT_TRANSLATE_NOOP("Words", "Save PDF invoice"),
                                 QT_TRANSLATE_NOOP("Words", "PDF created"),
                                 QT_TRANSLATE_NOOP("Words", "PDF export failed"),
                                 [](const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                    const InvoiceVat& vat, const std::filesystem::path& path,
                                    const std::optional<database::CreditLink>& credit) {
                                     // On the paper the documents' settings name.
                                     const PaperSize paper =
                                         paper_size_of(database::load_document_settings());
                                     // A credit note asks for no payment: no payment code.
                                     const auto code = credit ? std::nullopt
                                                              : exporters::book_payment_code(invoice);
                                     // When a payment code exists, the PDF is written with it.
                                     // Otherwise the plain writer runs and receives the credit
                                     // link, which is only set for a credit note.
                                     if (code)
                                         exporters::document_writers().export_invoice_pdf_with_code(
                                             invoice, items, vat, path, paper, *code);
                                     else
                                         exporters::document_writers().export_invoice_pdf(
                                             invoice, items, vat, path, paper, credit);
                                 }};
    return kind;
}

// The Excel writer forwards everything, credit link included, to the shared document writers.
const ExportKind& excel_export() {
    static const ExportKind kind{"xlsx", QT_TRANSLATE_NOOP("Words", "Save Excel invoice"),
                                 QT_TRANSLATE_NOOP("Words", "Excel created"),
                                 QT_TRANSLATE_NOOP("Words", "Excel export failed"), [](const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                    const InvoiceVat& vat, const std::filesystem::path& path,
                                    const std::optional<database::CreditLink>& credit) {
                                     exporters::document_writers().export_invoice_excel(invoice, items, vat, path, credit);
                                 }};
    return kind;
}

// The CSV exporter is named directly, so its signature must match InvoiceWriter exactly.
const ExportKind& csv_export() {
    static const ExportKind kind{"csv", QT_TRANSLATE_NOOP("Words", "Save CSV invoice"),
                                 QT_TRANSLATE_NOOP("Words", "CSV created"),
                                 QT_TRANSLATE_NOOP("Words", "CSV export failed"),
                                 &exporters::export_invoice_csv_with_vat};
    return kind;
}

// As with Excel, a capture-free lambda forwards the credit link to the JSON exporter.
const ExportKind& json_export() {
    static const ExportKind kind{"json", QT_TRANSLATE_NOOP("Words", "Save JSON invoice"),
                                 QT_TRANSLATE_NOOP("Words", "JSON created"),
                                 QT_TRANSLATE_NOOP("Words", "JSON export failed"),
                                 [](const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                    const InvoiceVat& vat, const std::filesystem::path& path,
                                    const std::optional<database::CreditLink>& credit) {
                                     exporters::export_invoice_json(invoice, items, vat, path,
                                                                    credit);
                                 }};
    return kind;
}

// Each character is replaced one for one, so the name keeps the text's length, and empty text
// gives an empty name; dots and spaces are kept.
QString file_name_from(const QString& text) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = text;
    // Iterating by reference rewrites the local copy in place; the caller's text is untouched.
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('-');
    return name;
}

void announce_created_file(Dialogs& dialogs, QWidget* parent, const QString& title,
                           const QString& path) {
    const CreatedChoice choice =
        dialogs.file_created(parent, title, Words::tr("Saved to:\n") + path);
    // "OK" closes the box with nothing opened.
    if (choice == CreatedChoice::ok) return;
    // "Open" targets the file itself; any other choice targets the folder that holds it.
    const QString target = choice == CreatedChoice::open ? path : QFileInfo(path).absolutePath();
    // openUrl returns false when no program could be started; the error names the target with the
    // platform's separators.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(target)))
        dialogs.error(parent, Words::tr("Cannot open file"),
                      Words::tr("No program could be started for:\n") +
                          QDir::toNativeSeparators(target));
}

QString file_failure_text(const std::exception& error, const QString& folder) {
    // A filesystem error names its own path when it carries one, and otherwise the folder given;
    // the system message comes from its error code.
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        const QString where =
            fs->path1().empty()
                ? folder
                : QDir::toNativeSeparators(QString::fromStdString(fs->path1().string()));
        return Words::tr("The folder could not be created or opened:\n") + where +
               QStringLiteral("\n\n") + QString::fromStdString(fs->code().message());
    }
    // No folder chosen yet, as when the failure came before the save dialog: only the error's own
    // text.
    if (folder.isEmpty()) return QString::fromStdString(error.what());
    // Any other error is taken as a failed write inside the chosen folder.
    return Words::tr("The file could not be written in the folder:\n") +
           QDir::toNativeSeparators(folder) + QStringLiteral("\n\n") +
           QString::fromStdString(error.what());
}

}  // namespace tallyforge::app

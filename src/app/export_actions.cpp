// The export kinds and their writers.
#include "app/export_actions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/dialogs.h"
#include "core/einvoice_store.h"
#include "exporters/csv_exporter.h"
#include "exporters/document_writers.h"
#include "exporters/json_exporter.h"

namespace tallyforge::app {

const ExportKind& pdf_export() {
    static const ExportKind kind{"pdf", "Save PDF invoice", "PDF created", "PDF export failed",
                                 [](const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                    const std::filesystem::path& path,
                                    const std::optional<database::CreditLink>& credit) {
                                     // On the paper the documents' settings name.
                                     const PaperSize paper =
                                         paper_size_of(database::load_document_settings());
                                     exporters::document_writers().export_invoice_pdf(
                                         invoice, items, path, paper, credit);
                                 }};
    return kind;
}

const ExportKind& excel_export() {
    static const ExportKind kind{"xlsx", "Save Excel invoice", "Excel created",
                                 "Excel export failed", [](const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                    const std::filesystem::path& path,
                                    const std::optional<database::CreditLink>& credit) {
                                     exporters::document_writers().export_document_excel(invoice, items, path, credit);
                                 }};
    return kind;
}

const ExportKind& csv_export() {
    static const ExportKind kind{"csv", "Save CSV invoice", "CSV created", "CSV export failed",
                                 static_cast<InvoiceWriter>(&exporters::export_invoice_csv)};
    return kind;
}

const ExportKind& json_export() {
    static const ExportKind kind{"json", "Save JSON invoice", "JSON created", "JSON export failed",
                                 static_cast<InvoiceWriter>(&exporters::export_invoice_json)};
    return kind;
}

QString file_name_from(const QString& text) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = text;
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('-');
    return name;
}

void announce_created_file(Dialogs& dialogs, QWidget* parent, const QString& title,
                           const QString& path) {
    const CreatedChoice choice =
        dialogs.file_created(parent, title, QStringLiteral("Saved to:\n") + path);
    if (choice == CreatedChoice::ok) return;
    const QString target = choice == CreatedChoice::open ? path : QFileInfo(path).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(target)))
        dialogs.error(parent, QStringLiteral("Cannot open file"),
                      QStringLiteral("No program could be started for:\n") +
                          QDir::toNativeSeparators(target));
}

QString file_failure_text(const std::exception& error, const QString& folder) {
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        const QString where =
            fs->path1().empty()
                ? folder
                : QDir::toNativeSeparators(QString::fromStdString(fs->path1().string()));
        return QStringLiteral("The folder could not be created or opened:\n") + where +
               QStringLiteral("\n\n") + QString::fromStdString(fs->code().message());
    }
    if (folder.isEmpty()) return QString::fromStdString(error.what());
    return QStringLiteral("The file could not be written in the folder:\n") +
           QDir::toNativeSeparators(folder) + QStringLiteral("\n\n") +
           QString::fromStdString(error.what());
}

}  // namespace tallyforge::app

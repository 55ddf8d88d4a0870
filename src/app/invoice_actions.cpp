// The invoice workspace's actions: saving, clearing the form, the invoice's own logo and
// the four exports, each of which saves quietly first.
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTime>
#include <QUrl>

#include "app/dialogs.h"
#include "app/einvoice_section.h"
#include "app/export_actions.h"
#include "app/invoice_page.h"
#include "app/logo_import.h"
#include "app/stored_words.h"
#include "app/tallyforge.h"
#include "app/window_words.h"
#include "core/app_paths.h"
#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "core/invoice_save.h"
#include "core/kept_files.h"
#include "core/vat_store.h"
#include "exporters/kept_documents.h"

namespace tallyforge::app {
namespace {

constexpr const char* BULLET = " \u2022 ";

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Saving and clearing

bool InvoicePage::save_invoice(bool quiet) {
    if (final_) {
        window_.dialogs().error(this, Words::tr("Cannot save invoice"), final_sentence_);
        return false;
    }
    QString number;
    QString stored_status;
    try {
        const CollectedInvoice collected = collect_invoice();
        database::InvoiceReading saved;
        current_invoice_id_ = database::save_invoice_whole(
            collected.record, collected.items, {einvoice_section_->details(), collected.vat},
            current_invoice_id_, read_, &saved);
        read_ = saved;
        _show_payments();
        number = qs(collected.record.invoice_number);
        stored_status = qs(collected.record.status);
    } catch (const UserError& e) {
        window_.dialogs().error(this, Words::tr("Cannot save invoice"), qs(e.what()));
        return false;
    } catch (const DatabaseError& e) {
        // Only the invoice number's uniqueness is a duplicate; any other constraint or
        // engine failure is reported with the engine's own text.
        if (e.is_duplicate_invoice_number()) return _offer_free_number(quiet);
        window_.dialogs().error(
            this, Words::tr("Save failed"),
            Words::tr("The invoice could not be saved.\n\n") + qs(e.what()));
        return false;
    } catch (const std::exception& e) {
        window_.dialogs().error(
            this, Words::tr("Save failed"),
            Words::tr("The invoice could not be saved.\n\n") + qs(e.what()));
        return false;
    }
    // A typed word the status rule replaced ("Maybe" stored as "Unpaid") shows as stored.
    if (const QString shown = shown_status(stored_status); status_->currentText() != shown)
        status_->setEditText(shown);
    mark_unchanged();
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm AP"));
    set_save_state(Words::tr("Saved ") + time + BULLET + number);
    window_.set_quick_status(Words::tr("Saved locally") + BULLET + number);
    if (!quiet)
        window_.dialogs().information(this, Words::tr("Invoice saved"),
                                      Words::tr("The invoice was saved successfully."));
    return true;
}

bool InvoicePage::_offer_free_number(bool quiet) {
    // Another desk (or program) may have taken the number since it was proposed here: the
    // next free one is read now, for the invoice's own date as a fresh invoice would be.
    QString next;
    try {
        next = qs(database::generate_invoice_number(invoice_date_->text().trimmed().toStdString()));
    } catch (const std::exception&) {
        // Nothing to offer: the refusal alone, as it was.
    }
    const QString title = Words::tr("Duplicate invoice number");
    const QString refused = Words::tr("That invoice number already exists.");
    if (next.isEmpty()) {
        window_.dialogs().error(this, title, refused);
        return false;
    }
    if (!window_.dialogs().question(this, title,
                                    refused + Words::tr("\n\nUse %1 instead and save?").arg(next)))
        return false;
    // The rest of the form stays as typed; only the number changes, then the save runs
    // again (and offers again should that number be taken meanwhile too).
    invoice_number_->setText(next);
    return save_invoice(quiet);
}

void InvoicePage::clear_all_fields() {
    if (!window_.dialogs().question(
            this, Words::tr("Clear invoice form"),
            Words::tr("Clear the current form and start a fresh invoice?\n\nSaved invoices in "
                           "Invoice History will not be deleted.")))
        return;
    // The fresh invoice is a new page; this one goes once the click has been handled.
    Tallyforge& window = window_;
    window.new_invoice();
    if (InvoicePage* fresh = window.invoice_page())
        fresh->set_save_state(Words::tr("Form cleared") + BULLET +
                              Words::tr("fresh invoice ready"));
}

// ---------------------------------------------------------------------------------------
// Logo

void InvoicePage::_update_invoice_logo_preview() {
    if (invoice_logo_preview_) preview_logo(invoice_logo_preview_, invoice_logo_path_);
}

void InvoicePage::choose_invoice_logo() {
    if (choose_business_logo(window_.dialogs(), this,
                             Words::tr("Choose business logo for this invoice"),
                             invoice_logo_path_))
        _update_invoice_logo_preview();
}

void InvoicePage::remove_invoice_logo() {
    invoice_logo_path_.clear();
    _update_invoice_logo_preview();
}

// ---------------------------------------------------------------------------------------
// Exports

std::optional<CollectedInvoice> InvoicePage::_before_export() {
    // An issued invoice is exported as it stands, without a save.
    if (final_) return collect_invoice();
    if (!save_invoice(true)) return std::nullopt;
    return collect_invoice();
}

QString InvoicePage::_export_path(const QString& ext, const QString& title,
                                  const QString& invoice_number) {
    FileRequest request;
    request.title = title;
    request.start_folder = qs(app_paths::exports_dir().string());
    request.proposed_name = file_name_from(invoice_number) + "." + ext;
    request.default_extension = "." + ext;
    request.filters = {{ext.toUpper() + " files", {"*." + ext}}};
    return window_.dialogs().save_file(this, request);
}

void InvoicePage::_export(const ExportKind& kind) {
    std::optional<CollectedInvoice> collected;
    try {
        collected = _before_export();
    } catch (const std::exception& e) {
        window_.dialogs().error(this, Words::tr(kind.failure_title), qs(e.what()));
        return;
    }
    if (!collected) return;
    // Until a file is chosen, a failure can only be the exports folder's.
    QString folder;
    try {
        const QString path = _export_path(QLatin1String(kind.ext), Words::tr(kind.dialog_title),
                                          qs(collected->record.invoice_number));
        if (path.isEmpty()) return;
        folder = QFileInfo(path).absolutePath();
        // An issued invoice is written as it was issued, where its issue kept that kind.
        if (!final_ || !exporters::write_kept_file(*current_invoice_id_, kind.ext, path.toStdString()))
            kind.write(collected->record, collected->items, collected->vat, path.toStdString(),
                       credit_link_);
        announce_created_file(window_.dialogs(), this, Words::tr(kind.success_title), path);
    } catch (const std::exception& e) {
        window_.dialogs().error(this, Words::tr(kind.failure_title),
                                file_failure_text(e, folder));
    }
}

void InvoicePage::print_invoice() {
    const QString title = Words::tr("Print failed");
    try {
        const std::optional<CollectedInvoice> collected = _before_export();
        if (!collected) return;
        // A fresh file each time in a folder of its own: the viewer may still hold the last.
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .filePath(QStringLiteral("tallyforge-print"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(
            file_name_from(qs(collected->record.invoice_number)) +
            QDateTime::currentDateTime().toString(QStringLiteral("-HHmmss")) + ".pdf");
        if (!final_ ||
            !exporters::write_kept_file(*current_invoice_id_, database::KEPT_PDF, path.toStdString()))
            pdf_export().write(collected->record, collected->items, collected->vat,
                               path.toStdString(), credit_link_);
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            window_.dialogs().error(this, title,
                                    Words::tr("No program could be started to print:\n") +
                                        QDir::toNativeSeparators(path));
    } catch (const std::exception& e) {
        window_.dialogs().error(this, title, qs(e.what()));
    }
}

void InvoicePage::export_pdf() { _export(pdf_export()); }
void InvoicePage::export_excel() { _export(excel_export()); }
void InvoicePage::export_csv() { _export(csv_export()); }
void InvoicePage::export_json() { _export(json_export()); }

}  // namespace tallyforge::app

// The real message boxes and file dialogs behind the Dialogs interface.
#include "app/dialogs.h"
#include "app/window_words.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "app/credit_dialog.h"

namespace tallyforge::app {
namespace {

// open_file and save_file share this and differ only in `mode`. A save dialog accepts a name that
// does not exist yet (AnyFile); an open dialog accepts only an existing file. It returns the first
// selected path, or an empty text when the dialog is cancelled or nothing is selected.
QString run_file_dialog(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.start_folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    QStringList filters;
    for (const auto& f : request.filters) filters << filter_text(f);
    // With no filters in the request, the dialog keeps its own default filter instead of being
    // given an empty list.
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    QString suffix = request.default_extension;
    // QFileDialog wants the default suffix without a dot, so ".pdf" becomes "pdf"; a suffix
    // already given as "pdf" passes unchanged.
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (!request.proposed_name.isEmpty()) dialog.selectFile(request.proposed_name);
    // Large enough that a proposed name such as a dated backup shows whole.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(900, 560)));
    // exec() runs the dialog modally and returns only once it has closed.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

// Patterns are joined by single spaces after the "*.*" swap, so {"Backups", {"*.db", "*.*"}} gives
// "Backups (*.db *)".
QString filter_text(const FileFilter& filter) {
    // "*.*" means every file, as it does on Windows; Qt's wildcard would ask for a dot in
    // the name and hide a backup saved without an extension.
    QStringList patterns = filter.patterns;
    for (QString& pattern : patterns)
        if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    return filter.label + " (" + patterns.join(' ') + ")";
}

void QtDialogs::information(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void QtDialogs::error(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

bool QtDialogs::question(QWidget* parent, const QString& title, const QString& text) {
    // No is the default button, so Enter answers no. Any result other than Yes, Escape included,
    // returns false.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

SaveChoice QtDialogs::save_question(QWidget* parent, const QString& title, const QString& text) {
    const auto answer = QMessageBox::question(
        parent, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    // Escape and closing the box come back as Cancel, and like any other answer they fall through
    // to cancel.
    if (answer == QMessageBox::Save) return SaveChoice::save;
    if (answer == QMessageBox::Discard) return SaveChoice::discard;
    return SaveChoice::cancel;
}

CreatedChoice QtDialogs::file_created(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    QPushButton* open = box.addButton(Words::tr("Open"), QMessageBox::ActionRole);
    QPushButton* folder = box.addButton(Words::tr("Show in folder"), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    // clickedButton() is compared with the two added button pointers. OK, Escape (mapped to OK
    // above) and closing the box all end in ok.
    if (box.clickedButton() == open) return CreatedChoice::open;
    if (box.clickedButton() == folder) return CreatedChoice::show_in_folder;
    return CreatedChoice::ok;
}

std::optional<QString> QtDialogs::password(QWidget* parent, const QString& title,
                                           const QString& text) {
    // QInputDialog ties its label to the entry, so a screen reader names the entry by it.
    bool ok = false;
    const QString typed =
        QInputDialog::getText(parent, title, text, QLineEdit::Password, QString(), &ok);
    // ok is false only when the box was cancelled. An accepted empty entry still returns an empty
    // text, not nullopt.
    if (!ok) return std::nullopt;
    return typed;
}

QString QtDialogs::open_file(QWidget* parent, const FileRequest& request) {
    return run_file_dialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtDialogs::save_file(QWidget* parent, const FileRequest& request) {
    return run_file_dialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<database::CreditRequest> QtDialogs::credit_note(QWidget* parent,
                                                              const CreditOffer& offer) {
    CreditDialog dialog(parent, offer);
    // The dialog is shown again after each accepted choice that picks nothing, so the user either
    // makes a choice or cancels. The warning is parented to the dialog so that it appears over it.
    // Cancelling ends the loop with nullopt.
    while (dialog.exec() == QDialog::Accepted) {
        if (!dialog.chose_nothing()) return dialog.request();
        QMessageBox::warning(&dialog, Words::tr("Credit note"),
                             Words::tr("Enter a quantity or an amount to credit, or choose "
                                       "to cancel the whole invoice."));
    }
    return std::nullopt;
}

}  // namespace tallyforge::app

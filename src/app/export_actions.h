// The four kinds of invoice export offered on the workspace: their file extension, dialog
// and box titles, and the writer each one calls.
#pragma once

#include <QString>
#include <exception>
#include <filesystem>
#include <vector>

#include "core/credit_notes.h"
#include "core/records.h"
#include "core/vat_lines.h"

class QWidget;

namespace tallyforge::app {

class Dialogs;

// A credit note's documents carry the invoice it corrects; nothing for an invoice.
using InvoiceWriter = void (*)(const InvoiceRecord&, const std::vector<LineItem>&,
                               const InvoiceVat&, const std::filesystem::path&,
                               const std::optional<database::CreditLink>&);

struct ExportKind {
    const char* ext;            // "pdf"
    const char* dialog_title;   // "Save PDF invoice"
    const char* success_title;  // "PDF created"
    const char* failure_title;  // "PDF export failed"
    InvoiceWriter write;
};

const ExportKind& pdf_export();
const ExportKind& excel_export();
const ExportKind& csv_export();
const ExportKind& json_export();

// A file name made from an invoice number: every character that a file name cannot hold
// ("/", "\\", ":", "*", "?", quotes, "<", ">", "|", control characters) becomes "-", so
// "INV/2025/007" proposes "INV-2025-007" and never a path into new folders.
QString file_name_from(const QString& text);

// The box that says a file was written ("Saved to:" and the path) with "Open" and "Show in
// folder" beside "OK", and what the user chose: the file in its program, or its folder in the
// file manager. A desktop that cannot open either says so in an error box.
void announce_created_file(Dialogs& dialogs, QWidget* parent, const QString& title,
                           const QString& path);

// The text of a failure box of a file operation: what failed in words, the folder it
// happened in, then the system's own text.
QString file_failure_text(const std::exception& error, const QString& folder);

}  // namespace tallyforge::app

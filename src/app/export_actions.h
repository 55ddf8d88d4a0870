// The four kinds of invoice export offered on the workspace: their file extension, dialog
// and box titles, and the writer each one calls.
#pragma once

#include <filesystem>
#include <vector>

#include "core/records.h"

namespace tallyforge::app {

using InvoiceWriter = void (*)(const InvoiceRecord&, const std::vector<LineItem>&,
                               const std::filesystem::path&);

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

}  // namespace tallyforge::app

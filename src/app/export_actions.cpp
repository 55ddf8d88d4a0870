// The export kinds and their writers.
#include "app/export_actions.h"

#include "core/errors.h"
#include "exporters/csv_exporter.h"
#include "exporters/json_exporter.h"

// The PDF and workbook writers are optional parts of a build: without them their export
// reports that it is not available.
#if __has_include("exporters/pdf_exporter.h")
#include "exporters/pdf_exporter.h"
#define TALLYFORGE_HAS_PDF 1
#endif
#if __has_include("exporters/excel_exporter.h")
#include "exporters/excel_exporter.h"
#define TALLYFORGE_HAS_EXCEL 1
#endif

namespace tallyforge::app {
namespace {

[[maybe_unused]] void not_available(const InvoiceRecord&, const std::vector<LineItem>&,
                                    const std::filesystem::path&) {
    throw UserError("This export is not available in this build.");
}

}  // namespace

const ExportKind& pdf_export() {
#ifdef TALLYFORGE_HAS_PDF
    static const ExportKind kind{"pdf", "Save PDF invoice", "PDF created", "PDF export failed",
                                 &exporters::export_invoice_pdf};
#else
    static const ExportKind kind{"pdf", "Save PDF invoice", "PDF created", "PDF export failed",
                                 &not_available};
#endif
    return kind;
}

const ExportKind& excel_export() {
#ifdef TALLYFORGE_HAS_EXCEL
    static const ExportKind kind{"xlsx", "Save Excel invoice", "Excel created",
                                 "Excel export failed", &exporters::export_invoice_excel};
#else
    static const ExportKind kind{"xlsx", "Save Excel invoice", "Excel created",
                                 "Excel export failed", &not_available};
#endif
    return kind;
}

const ExportKind& csv_export() {
    static const ExportKind kind{"csv", "Save CSV invoice", "CSV created", "CSV export failed",
                                 &exporters::export_invoice_csv};
    return kind;
}

const ExportKind& json_export() {
    static const ExportKind kind{"json", "Save JSON invoice", "JSON created", "JSON export failed",
                                 &exporters::export_invoice_json};
    return kind;
}

}  // namespace tallyforge::app

// The export kinds and their writers.
#include "app/export_actions.h"

#include "exporters/csv_exporter.h"
#include "exporters/excel_exporter.h"
#include "exporters/json_exporter.h"
#include "exporters/pdf_exporter.h"

namespace tallyforge::app {

const ExportKind& pdf_export() {
    static const ExportKind kind{"pdf", "Save PDF invoice", "PDF created", "PDF export failed",
                                 &exporters::export_invoice_pdf};
    return kind;
}

const ExportKind& excel_export() {
    static const ExportKind kind{"xlsx", "Save Excel invoice", "Excel created",
                                 "Excel export failed", &exporters::export_invoice_excel};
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

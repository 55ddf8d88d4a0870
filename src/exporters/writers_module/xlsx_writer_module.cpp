// The XLSX writer's module (the invoice workbook and the register): its side of
// document_writers.h, a table holding its own writers.
#include "exporters/document_writers.h"

extern "C" __attribute__((visibility("default"))) const tallyforge::exporters::DocumentWriters*
tallyforge_document_writers() {
    using namespace tallyforge::exporters;
    static const DocumentWriters table{.export_invoice_excel = &export_invoice_excel_with_vat,
                                       .export_document_excel = &export_document_excel,
                                       .export_invoice_register = &export_invoice_register};
    return &table;
}

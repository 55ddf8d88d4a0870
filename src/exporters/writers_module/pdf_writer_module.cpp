// The PDF writer's module: its side of document_writers.h, a table holding its own writers.
#include "exporters/document_writers.h"

extern "C" __attribute__((visibility("default"))) const tallyforge::exporters::DocumentWriters*
tallyforge_document_writers() {
    using namespace tallyforge::exporters;
    static const DocumentWriters table{.export_invoice_pdf = &export_invoice_pdf_with_vat,
                                       .invoice_pdf_bytes = &invoice_pdf_bytes,
                                       .export_invoice_pdf_with_code =
                                           &export_invoice_pdf_with_code};
    return &table;
}

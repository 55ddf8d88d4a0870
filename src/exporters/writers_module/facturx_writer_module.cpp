// The Factur-X writer's module: its side of document_writers.h, a table holding its own writers.
#include "exporters/document_writers.h"

extern "C" __attribute__((visibility("default"))) const tallyforge::exporters::DocumentWriters*
tallyforge_document_writers() {
    using namespace tallyforge::exporters;
    static const DocumentWriters table{.export_invoice_facturx = &export_invoice_facturx};
    return &table;
}

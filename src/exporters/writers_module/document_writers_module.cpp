// The module's side of document_writers.h: the table of the PDF, XLSX and Factur-X writers.
#include "exporters/document_writers.h"

namespace tallyforge::exporters {
namespace {

const DocumentWriters WRITERS{
#define TALLYFORGE_DOCUMENT_WRITER_ADDRESS(member, function) &function,
    TALLYFORGE_DOCUMENT_WRITER_FUNCTIONS(TALLYFORGE_DOCUMENT_WRITER_ADDRESS)
#undef TALLYFORGE_DOCUMENT_WRITER_ADDRESS
};

}  // namespace
}  // namespace tallyforge::exporters

extern "C" __attribute__((visibility("default"))) const tallyforge::exporters::DocumentWriters*
tallyforge_document_writers() {
    return &tallyforge::exporters::WRITERS;
}

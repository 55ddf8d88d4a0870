// The PDF, XLSX and Factur-X writers as the programs reach them. Each format lives in a module
// of its own, loaded when a file of that format is first written, with only its own libraries
// behind it: tallyforge-pdf-writer.so (libharu, HarfBuzz), tallyforge-xlsx-writer.so
// (libxlsxwriter) and tallyforge-facturx-writer.so (the PDF writer with qpdf and LittleCMS).
// Every other command starts without them, and a PDF export maps none of the XLSX libraries.
#pragma once

#include "exporters/excel_exporter.h"
#include "exporters/facturx_exporter.h"
#include "exporters/pdf_exporter.h"

namespace tallyforge::exporters {

// Every writer the modules hand out: F(module, member, exporters::function), `module` being
// one of TALLYFORGE_WRITER_MODULES below; callers write document_writers().member(...). One more
// writer is one more line here and one in its module's table (writers_module/). (A function
// pointer keeps no default arguments: callers pass every argument.)
#define TALLYFORGE_DOCUMENT_WRITER_FUNCTIONS(F)                          \
    F(pdf, export_invoice_pdf, exporters::export_invoice_pdf_with_vat)   \
    F(pdf, invoice_pdf_bytes, exporters::invoice_pdf_bytes)              \
    F(pdf, export_invoice_pdf_with_code, exporters::export_invoice_pdf_with_code) \
    F(xlsx, export_invoice_excel, exporters::export_invoice_excel_with_vat) \
    F(xlsx, export_document_excel, exporters::export_document_excel)     \
    F(xlsx, export_invoice_register, exporters::export_invoice_register) \
    F(facturx, export_invoice_facturx, exporters::export_invoice_facturx)

// The modules: M(module, "what it writes", "files it writes"), the texts naming it when it
// cannot be loaded.
#define TALLYFORGE_WRITER_MODULES(M)         \
    M(pdf, "The PDF writer", "PDF files")    \
    M(xlsx, "The XLSX writer", "XLSX files") \
    M(facturx, "The Factur-X writer", "Factur-X files")

struct DocumentWriters {
#define TALLYFORGE_DOCUMENT_WRITER_MEMBER(module, member, function) \
    decltype(&function) member = nullptr;
    TALLYFORGE_DOCUMENT_WRITER_FUNCTIONS(TALLYFORGE_DOCUMENT_WRITER_MEMBER)
#undef TALLYFORGE_DOCUMENT_WRITER_MEMBER
};

// The writers. Each member loads its module on its first call and throws UserError, naming the
// module, when it cannot be loaded.
const DocumentWriters& document_writers();

// The name of the function through which each module hands out its table: the members it
// holds are set, the others are null.
inline constexpr const char* DOCUMENT_WRITERS_ENTRY = "tallyforge_document_writers";

}  // namespace tallyforge::exporters

// The PDF, XLSX and Factur-X writers as the programs reach them: they live in a module of their
// own, tallyforge-document-writers.so, with libharu, libxlsxwriter, qpdf, HarfBuzz and LittleCMS
// behind it, loaded when such a file is first written. Every other command starts without them.
#pragma once

#include "exporters/excel_exporter.h"
#include "exporters/facturx_exporter.h"
#include "exporters/pdf_exporter.h"

namespace tallyforge::exporters {

// Every writer the module hands out: F(member, exporters::function); callers write
// document_writers().member(...). One more is one more line here. (A function pointer keeps
// no default arguments: callers pass every argument.)
#define TALLYFORGE_DOCUMENT_WRITER_FUNCTIONS(F)                    \
    F(export_invoice_pdf, exporters::export_invoice_pdf)           \
    F(export_invoice_excel, exporters::export_invoice_excel)       \
    F(export_invoice_register, exporters::export_invoice_register) \
    F(export_invoice_facturx, exporters::export_invoice_facturx)

struct DocumentWriters {
#define TALLYFORGE_DOCUMENT_WRITER_MEMBER(member, function) decltype(&function) member;
    TALLYFORGE_DOCUMENT_WRITER_FUNCTIONS(TALLYFORGE_DOCUMENT_WRITER_MEMBER)
#undef TALLYFORGE_DOCUMENT_WRITER_MEMBER
};

// The writers, their module loaded on the first call. Throws UserError when it cannot be
// loaded.
const DocumentWriters& document_writers();

// The name of the function through which the module hands out its table.
inline constexpr const char* DOCUMENT_WRITERS_ENTRY = "tallyforge_document_writers";
using DocumentWritersEntry = const DocumentWriters* (*)();

}  // namespace tallyforge::exporters

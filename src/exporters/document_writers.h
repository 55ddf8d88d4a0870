// The PDF, XLSX and Factur-X writers as the programs reach them. Each format lives in a module
// of its own, loaded when a file of that format is first written, with only its own libraries
// behind it: tallyforge-pdf-writer.so (libharu, HarfBuzz), tallyforge-xlsx-writer.so
// (libxlsxwriter) and tallyforge-facturx-writer.so (the PDF writer with qpdf and LittleCMS).
// Every other command starts without them, and a PDF export maps none of the XLSX libraries.
#pragma once

#include "exporters/excel_exporter.h"
#include "exporters/facturx_exporter.h"
#include "exporters/pdf_exporter.h"

#include <thread>

namespace tallyforge::exporters {

// Every writer the modules hand out: F(module, member, exporters::function), `module` being
// one of TALLYFORGE_WRITER_MODULES below; callers write document_writers().member(...). One more
// writer is one more line here and one in its module's table (writers_module/). (A function
// pointer keeps no default arguments: callers pass every argument.)
#define TALLYFORGE_DOCUMENT_WRITER_FUNCTIONS(F)                          \
    F(pdf, export_invoice_pdf, exporters::export_invoice_pdf)           \
    F(xlsx, export_invoice_excel, exporters::export_invoice_excel)       \
    F(xlsx, export_invoice_register, exporters::export_invoice_register) \
    F(facturx, export_invoice_facturx, exporters::export_invoice_facturx)

// The modules: M(module, "what it writes", "files it writes", always_shows_a_picture), the
// texts naming it when it cannot be loaded, and whether every file it writes shows a picture
// (the PDF's footer carries the brand mark).
#define TALLYFORGE_WRITER_MODULES(M)                        \
    M(pdf, "The PDF writer", "PDF files", true)             \
    M(xlsx, "The XLSX writer", "XLSX files", false)         \
    M(facturx, "The Factur-X writer", "Factur-X files", true)

enum class WriterModule {
#define TALLYFORGE_WRITER_MODULE_ENUM(module, what, files, pictures) module,
    TALLYFORGE_WRITER_MODULES(TALLYFORGE_WRITER_MODULE_ENUM)
#undef TALLYFORGE_WRITER_MODULE_ENUM
};

struct DocumentWriters {
#define TALLYFORGE_DOCUMENT_WRITER_MEMBER(module, member, function) \
    decltype(&function) member = nullptr;
    TALLYFORGE_DOCUMENT_WRITER_FUNCTIONS(TALLYFORGE_DOCUMENT_WRITER_MEMBER)
#undef TALLYFORGE_DOCUMENT_WRITER_MEMBER
};

// The writers. Each member loads its module on its first call and throws UserError, naming the
// module, when it cannot be loaded.
const DocumentWriters& document_writers();

// Starts loading `module` (and then the picture decoder, when every file of that format shows
// a picture, while the writer lays out the rest) on a thread of its own, so that the loading runs beside whatever the program does
// before it writes: on two cores a one-off export waits for the slower of the two, not for
// both. The thread ends when the loading has; the returned thread joins it when destroyed. A
// module that cannot be loaded is reported by the writer's own call, as without this.
std::jthread load_writer_ahead(WriterModule module);

// The name of the function through which each module hands out its table: the members it
// holds are set, the others are null.
inline constexpr const char* DOCUMENT_WRITERS_ENTRY = "tallyforge_document_writers";
using DocumentWritersEntry = const DocumentWriters* (*)();

}  // namespace tallyforge::exporters

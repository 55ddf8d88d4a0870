// Loading the document writers' module on first use, once per process.
#include "exporters/document_writers.h"

#include "core/errors.h"
#include "core/program_modules.h"

namespace tallyforge::exporters {
namespace {

struct LoadedWriters {
    const DocumentWriters* writers = nullptr;
    std::string error;
};

LoadedWriters load_writers() {
    std::string reasons;
    const auto entry = reinterpret_cast<DocumentWritersEntry>(program_modules::load_module_entry(
        TALLYFORGE_WRITERS_MODULE, DOCUMENT_WRITERS_ENTRY, reasons));
    if (entry) return {entry(), {}};
    return {nullptr, "The document writers " + std::string(TALLYFORGE_WRITERS_MODULE) +
                         " could not be loaded, so PDF, XLSX and Factur-X files cannot be "
                         "written." +
                         reasons};
}

}  // namespace

const DocumentWriters& document_writers() {
    static const LoadedWriters loaded = load_writers();
    if (!loaded.writers) throw UserError(loaded.error);
    return *loaded.writers;
}

}  // namespace tallyforge::exporters

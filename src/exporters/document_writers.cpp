// The writers' table the programs call: each member loads its format's module once per process
// and forwards to the module's own function.
#include "exporters/document_writers.h"

#include <utility>

#include "core/errors.h"
#include "core/program_modules.h"

namespace tallyforge::exporters {
namespace {

// One enumerator per module, in the order TALLYFORGE_WRITER_MODULES lists them, so each module
// gets its own instantiation of loaded<>.
enum class WriterModule {
#define TALLYFORGE_WRITER_MODULE_ENUM(module, what, files) module,
    TALLYFORGE_WRITER_MODULES(TALLYFORGE_WRITER_MODULE_ENUM)
#undef TALLYFORGE_WRITER_MODULE_ENUM
};

program_modules::LoadedTable<DocumentWriters> load_writers(const char* file_name, const char* what,
                                                           const char* files) {
    return program_modules::load_module_table<DocumentWriters>(file_name, DOCUMENT_WRITERS_ENTRY,
                                                               std::string(what) + " " + file_name +
                                                                   " could not be loaded, so " +
                                                                   files + " cannot be written.");
}

template <WriterModule module>
const DocumentWriters& loaded() {
    // A function-local static inside the template, so each module is loaded at most once per
    // process, on the first call to any of its writers. A failed load is kept and not retried.
    static const auto loaded_module = [] {
#define TALLYFORGE_WRITER_MODULE_LOAD(name, what, files) \
    if (module == WriterModule::name)                    \
        return load_writers(TALLYFORGE_WRITER_MODULE_FILE_##name, what, files);
        TALLYFORGE_WRITER_MODULES(TALLYFORGE_WRITER_MODULE_LOAD)
#undef TALLYFORGE_WRITER_MODULE_LOAD
        return program_modules::LoadedTable<DocumentWriters>{};
    }();
    // Every call after a failed load throws the same UserError again.
    if (!loaded_module.table) throw UserError(loaded_module.error);
    return *loaded_module.table;
}

// A function with the writer's own signature that calls the module's.
template <typename Function>
struct Forward;
template <typename Result, typename... Arguments>
struct Forward<Result (*)(Arguments...)> {
    // The parameter types are copied from the writer's own function-pointer type, so the address
    // of call fits the DocumentWriters member it stands in for.
    template <WriterModule module, auto member>
    static Result call(Arguments... arguments) {
        // By-value arguments are moved on to the module's function; reference arguments pass
        // through as they are.
        return (loaded<module>().*member)(std::forward<Arguments>(arguments)...);
    }
};

// Built during static initialisation. Each member points at a forwarder rather than at the module,
// so no module is loaded until one of its writers is called.
const DocumentWriters FORWARDERS = [] {
    DocumentWriters writers;
#define TALLYFORGE_DOCUMENT_WRITER_FORWARDER(module, member, function)                  \
    writers.member = &Forward<decltype(&function)>::template call<WriterModule::module, \
                                                                  &DocumentWriters::member>;
    TALLYFORGE_DOCUMENT_WRITER_FUNCTIONS(TALLYFORGE_DOCUMENT_WRITER_FORWARDER)
#undef TALLYFORGE_DOCUMENT_WRITER_FORWARDER
    return writers;
}();

}  // namespace

const DocumentWriters& document_writers() { return FORWARDERS; }

}  // namespace tallyforge::exporters

// Loading the shared-books engine's module on first use, once per process.
#include "server_engine.h"

#include "errors.h"
#include "program_modules.h"

namespace tallyforge::database {
const ServerEngine& server_engine() {
    static const auto loaded = program_modules::load_module_table<ServerEngine>(
        TALLYFORGE_SERVER_ENGINE_MODULE, SERVER_ENGINE_ENTRY,
        "The server engine " + std::string(TALLYFORGE_SERVER_ENGINE_MODULE) +
            " could not be loaded, so shared books cannot be opened.");
    if (!loaded.table) throw UserError(loaded.error);
    return *loaded.table;
}

}  // namespace tallyforge::database

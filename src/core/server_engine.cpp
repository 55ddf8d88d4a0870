// Loading the shared-books engine's module on first use, once per process.
#include "server_engine.h"

#include "errors.h"
#include "program_modules.h"

namespace tallyforge::database {
namespace {

struct LoadedEngine {
    const ServerEngine* engine = nullptr;
    std::string error;
};

LoadedEngine load_engine() {
    std::string reasons;
    const auto entry = reinterpret_cast<ServerEngineEntry>(program_modules::load_module_entry(
        TALLYFORGE_SERVER_ENGINE_MODULE, SERVER_ENGINE_ENTRY, reasons));
    if (entry) return {entry(), {}};
    return {nullptr, "The server engine " + std::string(TALLYFORGE_SERVER_ENGINE_MODULE) +
                         " could not be loaded, so shared books cannot be opened." + reasons};
}

}  // namespace

const ServerEngine& server_engine() {
    static const LoadedEngine loaded = load_engine();
    if (!loaded.engine) throw UserError(loaded.error);
    return *loaded.engine;
}

}  // namespace tallyforge::database

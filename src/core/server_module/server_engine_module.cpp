// The module's side of server_engine.h: the table of the shared-books engine's functions.
#include "core/server_engine.h"

namespace tallyforge::database {
namespace {

const ServerEngine ENGINE{
#define TALLYFORGE_SERVER_ENGINE_ADDRESS(member, function) &function,
    TALLYFORGE_SERVER_ENGINE_FUNCTIONS(TALLYFORGE_SERVER_ENGINE_ADDRESS)
#undef TALLYFORGE_SERVER_ENGINE_ADDRESS
};

}  // namespace
}  // namespace tallyforge::database

extern "C" __attribute__((visibility("default"))) const tallyforge::database::ServerEngine*
tallyforge_server_engine() {
    return &tallyforge::database::ENGINE;
}

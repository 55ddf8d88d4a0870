// Which listener the book in use has: shared books hear the server, the file has none.
#include "change_listener.h"

#include "server_engine.h"
#include "store_location.h"

namespace tallyforge::database {

std::unique_ptr<ChangeListener> listen_for_changes() {
    if (const std::string* server = server_location())
        return server_engine().listen_for_changes(*server);
    return nullptr;
}

}  // namespace tallyforge::database

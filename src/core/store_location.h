// Which engine holds the books: the local file (the default) or a shared server. Only the
// store's own units read this; callers name a location through database.h.
#pragma once

#include <string>

namespace tallyforge::database {

// The server's connection string when the books are shared, nothing when they are a file.
const std::string* server_location();

// Forgets a server location, so the store returns to a file (set_database_path).
void clear_server_location();

}  // namespace tallyforge::database

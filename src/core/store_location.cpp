// The location the store works on: a file path or a server's connection string.
#include "store_location.h"

#include "database.h"
#include "server_connection.h"

namespace tallyforge::database {
namespace {

std::string& server_override() {
    static std::string location;
    return location;
}

}  // namespace

const std::string* server_location() {
    return server_override().empty() ? nullptr : &server_override();
}

void clear_server_location() { server_override().clear(); }

void set_database_location(const std::string& location) {
    if (is_server_location(location)) {
        set_database_path({});
        server_override() = location;
    } else {
        set_database_path(location);
    }
}

std::string database_location() {
    if (const std::string* server = server_location()) return *server;
    return database_path().string();
}

bool is_shared_location(const std::string& location) { return is_server_location(location); }

std::string shared_books_name() {
    const std::string* server = server_location();
    return server ? server_location_name(*server) : std::string();
}

}  // namespace tallyforge::database

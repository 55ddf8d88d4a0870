// The location the store works on: a file path or a server's connection string.
#include "store_location.h"

#include "database.h"
#include "server_connection.h"
#include "server_password.h"

namespace tallyforge::database {
namespace {

std::string& server_override() {
    static std::string location;
    return location;
}

}  // namespace

const std::string* server_location() {
    if (server_override().empty()) return nullptr;
    // What the engine connects with: the location, and the password typed this run if any.
    // Made again only when either changes, so a caller's pointer stays valid through nested
    // store calls.
    static std::string connect_form, made_from, made_with;
    if (connect_form.empty() || made_from != server_override() || made_with != server_password()) {
        made_from = server_override();
        made_with = server_password();
        connect_form = location_with_password(made_from, made_with);
    }
    return &connect_form;
}

void clear_server_location() {
    server_override().clear();
    set_server_password({});
}

void set_database_location(const std::string& location) {
    // A password typed for one server is never offered to another.
    const std::string kept = location == server_override() ? server_password() : std::string();
    if (is_server_location(location)) {
        set_database_path({});
        server_override() = location;
    } else {
        set_database_path(location);
    }
    set_server_password(kept);
}

std::string database_location() {
    if (!server_override().empty()) return server_override();
    return database_path().string();
}

bool is_shared_location(const std::string& location) { return is_server_location(location); }

std::string shared_books_name() {
    return server_override().empty() ? std::string() : server_location_name(server_override());
}

}  // namespace tallyforge::database

// The location the store works on: a file path or a server's connection string.
#include "store_location.h"

#include <cctype>

#include "books_password.h"
#include "database.h"
#include "location_spelling.h"
#include "server_engine.h"

namespace tallyforge::database {
namespace {

std::string& server_override() {
    static std::string location;
    return location;
}

// libpq's keyword/value strings open with "keyword =" (a keyword is letters and "_"); only
// such a text needs the engine, which knows libpq's keywords.
bool opens_with_keyword(std::string_view location) {
    std::size_t i = 0;
    while (i < location.size() && std::isspace(static_cast<unsigned char>(location[i]))) ++i;
    const std::size_t keyword = i;
    while (i < location.size() &&
           (std::isalpha(static_cast<unsigned char>(location[i])) || location[i] == '_'))
        ++i;
    if (i == keyword) return false;
    while (i < location.size() && std::isspace(static_cast<unsigned char>(location[i]))) ++i;
    return i < location.size() && location[i] == '=';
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
    const std::string kept =
        libpq_spelling(location) == server_override() ? server_password() : std::string();
    if (is_shared_location(location)) {
        set_database_path({});
        server_override() = libpq_spelling(location);
    } else {
        set_database_path(location);
    }
    set_server_password(kept);
}

std::string database_location() {
    if (!server_override().empty()) return server_override();
    return database_path().string();
}

bool is_shared_location(const std::string& location) {
    const std::string text = libpq_spelling(location);
    if (has_server_scheme(text)) return true;
    return opens_with_keyword(text) && server_engine().is_server_location(text);
}

std::string shared_books_name() {
    return server_override().empty() ? std::string()
                                     : server_engine().server_location_name(server_override());
}

}  // namespace tallyforge::database

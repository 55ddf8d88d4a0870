// The location the store works on: a file path or a server's connection string.
#include "store_location.h"

#include <cctype>

#include "books_password.h"
#include "database.h"
#include "server_engine.h"

namespace tallyforge::database {
namespace {

std::string& server_override() {
    static std::string location;
    return location;
}

bool starts_with_server_scheme(std::string_view location) {
    for (std::string_view scheme : {"postgresql://", "postgres://"}) {
        if (location.size() < scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(location[i])) == scheme[i];
        if (same) return true;
    }
    return false;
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
    const std::string kept = location == server_override() ? server_password() : std::string();
    if (is_shared_location(location)) {
        set_database_path({});
        server_override() = location;
        // The scheme is recognised in any letter case, libpq reads it in lower case only.
        if (starts_with_server_scheme(location)) {
            std::string& stored = server_override();
            for (std::size_t i = 0; i < stored.find("://"); ++i)
                stored[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(stored[i])));
        }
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
    if (starts_with_server_scheme(location)) return true;
    return opens_with_keyword(location) && server_engine().is_server_location(location);
}

std::string shared_books_name() {
    return server_override().empty()
               ? std::string()
               : server_engine().server_location_name(server_override());
}

}  // namespace tallyforge::database

// The location the store works on: a file path or a server's connection string.
#include "store_location.h"

#include <cctype>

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
    return server_override().empty() ? nullptr : &server_override();
}

void clear_server_location() { server_override().clear(); }

void set_database_location(const std::string& location) {
    if (is_shared_location(location)) {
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

bool is_shared_location(const std::string& location) {
    if (starts_with_server_scheme(location)) return true;
    return opens_with_keyword(location) && server_engine().is_server_location(location);
}

std::string shared_books_name() {
    const std::string* server = server_location();
    return server ? server_engine().server_location_name(*server) : std::string();
}

}  // namespace tallyforge::database

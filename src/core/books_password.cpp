#include "books_password.h"

#include <cctype>
#include <cstdio>

namespace tallyforge::database {
namespace {

std::string& password_in_memory() {
    static std::string password;
    return password;
}

// libpq reads a location as a URI when it starts with one of its two schemes, spelt in
// lower case exactly (it compares them case-sensitively).
bool is_uri(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

// RFC 3986 percent-encoding of everything but the unreserved characters, as a URI's query
// value needs (libpq decodes it again).
std::string percent_encoded(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// A keyword/value string's quoted value: backslash and single quote escaped by a backslash.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

}  // namespace

void set_server_password(const std::string& password) { password_in_memory() = password; }

const std::string& server_password() { return password_in_memory(); }

std::string location_with_password(const std::string& location, const std::string& password) {
    if (password.empty()) return location;
    if (is_uri(location)) {
        const char joiner = location.find('?') == std::string::npos ? '?' : '&';
        return location + joiner + "password=" + percent_encoded(password);
    }
    return location + " password=" + quoted(password);
}

}  // namespace tallyforge::database

/*
 * Moves the store to other books, or only tries them, by setting the location and password and
 * then initializing the database and loading settings. A PreviousBooks guard records the location
 * and password first and sets them back when it is destroyed, which also happens when opening
 * throws. open_books marks the guard kept only after the opening succeeds; check_books never keeps
 * it, so the store always points back.
 */
#include "books_switch.h"

#include "database.h"
#include "books_password.h"

namespace tallyforge::database {
namespace {

// The store's location and password as they were; put back on destruction unless kept.
class PreviousBooks {
public:
    PreviousBooks() : location_(database_location()), password_(server_password()) {}
    ~PreviousBooks() {
        if (kept_) return;
        set_database_location(location_);
        set_server_password(password_);
    }
    PreviousBooks(const PreviousBooks&) = delete;
    PreviousBooks& operator=(const PreviousBooks&) = delete;
    void keep_new() { kept_ = true; }

private:
    std::string location_;
    std::string password_;
    bool kept_ = false;
};

void point_and_open(const std::string& location, const std::string& password) {
    set_database_location(location);
    set_server_password(password);
    initialize_database();
    load_settings();
}

}  // namespace

void open_books(const std::string& location, const std::string& password) {
    PreviousBooks previous;
    point_and_open(location, password);
    previous.keep_new();
}

std::string check_books(const std::string& location, const std::string& password) {
    PreviousBooks previous;
    point_and_open(location, password);
    const std::string server = shared_books_name();
    // An empty shared_books_name is taken to mean file books, which are then named by the file's
    // path.
    return server.empty() ? database_path().string() : server;
}

}  // namespace tallyforge::database

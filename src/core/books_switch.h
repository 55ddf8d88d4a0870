// Moving the store to other books while the program runs, and trying books without moving:
// the settings page's "Books" card does both.
#pragma once

#include <string>

namespace tallyforge::database {

// Points the store at `location` (empty: the program's own file), with `password` for a
// server that asks for one (empty: libpq's own means, ~/.pgpass or PGPASSWORD), and opens the
// books: what a first use creates is created, and the settings are read. When that fails the
// store is back where it was, with the password it had, and the error passes on.
void open_books(const std::string& location, const std::string& password);

// Opens the books at `location` as open_books does, then points the store back where it was.
// Gives the books' name: "host/dbname" for a server, the file's path for a file.
std::string check_books(const std::string& location, const std::string& password);

}  // namespace tallyforge::database

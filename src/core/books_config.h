// Where the window (and the companion) find their books: the command line's --database
// (the companion's --db), else the environment
// variable TALLYFORGE_DATABASE, else the one-line file "books.conf" in the data folder, else
// the program's own file. No password is ever written to that file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallyforge::database {

// data folder / "books.conf"
std::filesystem::path books_config_path();

// The location the window and the companion open, by the order above; empty for the
// program's own file. A server location that holds a password is refused with UserError,
// naming where it came from (`option_name` for the command line).
std::string chosen_books_location(const std::optional<std::string>& from_command_line,
                                  std::string_view option_name = "--database");

// Which of the places above chose the location.
enum class BooksSource { command_line, environment, saved_choice, own_file };
BooksSource chosen_books_source(const std::optional<std::string>& from_command_line);

// Refuses (UserError) a location that save_books_location would refuse: a server location
// that holds a password.
void check_storable_location(const std::string& location);

// Writes `location` (empty: the program's own file) as the saved choice. A server location
// that holds a password is refused with UserError: passwords stay in libpq's own places.
void save_books_location(const std::string& location);

}  // namespace tallyforge::database

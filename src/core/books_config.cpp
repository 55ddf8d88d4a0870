/*
 * Decides which books to open and stores the user's saved choice. choose looks first at the
 * command line, then at TALLYFORGE_DATABASE, then at the first trimmed line of books.conf, and
 * otherwise returns an empty location marked own_file. Opening and saving both refuse a shared
 * location that holds a password. A saved choice is written through a whole-file replace, and an
 * empty choice removes the file.
 */
#include "books_config.h"

#include <cstdlib>
#include <fstream>

#include "app_paths.h"
#include "errors.h"
#include "invoice_rules.h"
#include "private_files.h"
#include "server_engine.h"

namespace fs = std::filesystem;

namespace tallyforge::database {

fs::path books_config_path() { return app_paths::app_data_dir() / "books.conf"; }

namespace {

struct Choice {
    std::string location;
    BooksSource source;
};

// An empty command-line value or environment variable falls through to the next source. Only the
// first line of books.conf is read, so a blank first line means the own file even when later lines
// hold text.
Choice choose(const std::optional<std::string>& from_command_line) {
    if (from_command_line && !from_command_line->empty())
        return {*from_command_line, BooksSource::command_line};
    if (const char* env = std::getenv("TALLYFORGE_DATABASE"); env && *env)
        return {env, BooksSource::environment};
    std::ifstream file(books_config_path());
    std::string line;
    if (file && std::getline(file, line) && !invoice_rules::trim(line).empty())
        return {invoice_rules::trim(line), BooksSource::saved_choice};
    return {{}, BooksSource::own_file};
}

constexpr const char* HOLDS_PASSWORD =
    "The location holds a password, which the program never stores. Leave it out and keep it "
    "in ~/.pgpass or PGPASSWORD, or type it when the server asks.";

// Only shared locations are passed to the server engine to be checked for a password.
bool holds_password(const std::string& location) {
    return is_shared_location(location) && server_engine().server_location_has_password(location);
}

// The words name where the rejected location came from, so the user knows what to change.
std::string source_words(BooksSource source, std::string_view option_name) {
    switch (source) {
        case BooksSource::command_line:
            return std::string(option_name);
        case BooksSource::environment:
            return "TALLYFORGE_DATABASE";
        case BooksSource::saved_choice:
            return books_config_path().string();
        case BooksSource::own_file:
            break;
    }
    return {};
}

}  // namespace

std::string chosen_books_location(const std::optional<std::string>& from_command_line,
                                  std::string_view option_name) {
    const Choice choice = choose(from_command_line);
    // A password there would sit in a file, the environment or the list of processes.
    if (holds_password(choice.location))
        throw UserError("The books chosen by " + source_words(choice.source, option_name) +
                        " cannot be opened. " + HOLDS_PASSWORD);
    return choice.location;
}

// Runs the whole choice again, rereading the environment and the file on each call.
BooksSource chosen_books_source(const std::optional<std::string>& from_command_line) {
    return choose(from_command_line).source;
}

void check_storable_location(const std::string& location) {
    if (holds_password(location)) throw UserError(HOLDS_PASSWORD);
}

// The password check comes before any write, so a location that holds one is never stored. A
// choice that trims to empty deletes the file, which means the own file at the next start; the
// remove reports into ec and does not throw.
void save_books_location(const std::string& location) {
    check_storable_location(location);
    const std::string text = invoice_rules::trim(location);
    const fs::path path = books_config_path();
    std::error_code ec;
    if (text.empty()) {
        fs::remove(path, ec);
        return;
    }
    try {
        // Written whole beside the old choice and renamed over it: a start never reads half.
        private_files::replace_file_text(path, text + '\n');
    } catch (const fs::filesystem_error&) {
        throw UserError("The choice of books could not be written to " + path.string() + ".");
    }
}

}  // namespace tallyforge::database

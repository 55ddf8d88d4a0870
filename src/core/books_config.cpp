#include "books_config.h"

#include <cstdlib>
#include <fstream>

#include "app_paths.h"
#include "errors.h"
#include "invoice_rules.h"
#include "server_engine.h"

namespace fs = std::filesystem;

namespace tallyforge::database {

fs::path books_config_path() { return app_paths::app_data_dir() / "books.conf"; }

std::string chosen_books_location(const std::optional<std::string>& from_command_line) {
    if (from_command_line && !from_command_line->empty()) return *from_command_line;
    if (const char* env = std::getenv("TALLYFORGE_DATABASE"); env && *env) return env;
    std::ifstream file(books_config_path());
    std::string line;
    if (file && std::getline(file, line)) return invoice_rules::trim(line);
    return {};
}

void save_books_location(const std::string& location) {
    const std::string text = invoice_rules::trim(location);
    if (is_shared_location(text) && server_engine().server_location_has_password(text))
        throw UserError(
            "The location holds a password, which the program never stores. Leave it out and "
            "keep it in ~/.pgpass, or type it when the server asks.");
    std::error_code ec;
    if (text.empty()) {
        fs::remove(books_config_path(), ec);
        return;
    }
    std::ofstream file(books_config_path(), std::ios::binary | std::ios::trunc);
    file << text << '\n';
    if (!file.flush())
        throw UserError("The choice of books could not be written to " +
                        books_config_path().string() + ".");
}

}  // namespace tallyforge::database

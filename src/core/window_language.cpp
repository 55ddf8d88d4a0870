#include "window_language.h"

#include <algorithm>
#include <fstream>

#include "app_paths.h"
#include "errors.h"
#include "invoice_rules.h"
#include "private_files.h"

namespace fs = std::filesystem;

namespace tallyforge::database {

fs::path window_language_path() { return app_paths::app_data_dir() / "language.conf"; }

bool is_window_language(std::string_view language) {
    return std::find(WINDOW_LANGUAGES.begin(), WINDOW_LANGUAGES.end(), language) !=
           WINDOW_LANGUAGES.end();
}

std::string load_window_language() {
    // Read without making the data folder: a command that only reads writes nothing.
    std::ifstream file(app_paths::app_data_dir_path() / "language.conf");
    std::string line;
    if (file && std::getline(file, line)) {
        line = invoice_rules::trim(line);
        if (is_window_language(line)) return line;
    }
    return std::string(LANGUAGE_SYSTEM);
}

void save_window_language(std::string_view language) {
    if (!is_window_language(language)) throw UserError("Language must be system, en, de or fr.");
    const fs::path path = window_language_path();
    std::error_code ec;
    if (language == LANGUAGE_SYSTEM) {
        fs::remove(path, ec);
        return;
    }
    try {
        // Written whole beside the old choice and renamed over it: a start never reads half.
        private_files::replace_file_text(path, std::string(language) + '\n');
    } catch (const fs::filesystem_error&) {
        throw UserError("The language could not be written to " + path.string() + ".");
    }
}

}  // namespace tallyforge::database

// Folder rules: data under LOCALAPPDATA (or home), documents under home/Documents, and
// resources next to the program itself, never relative to the working directory.
#include "app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "private_files.h"

namespace fs = std::filesystem;

namespace tallyforge::app_paths {
namespace {

fs::path home_dir() {
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return fs::path(pw->pw_dir);
    return fs::current_path();
}

// The folders hold customers' names and addresses: what the program makes is the user's alone.
fs::path ensure(const fs::path& dir) {
    private_files::create_folders(dir);
    return dir;
}

fs::path documents_app_dir() { return home_dir() / "Documents" / std::string(APP_FOLDER); }

}  // namespace

fs::path app_data_dir() { return ensure(app_data_dir_path()); }

fs::path app_data_dir_path() {
    // A set but empty LOCALAPPDATA still counts as set (the folder is then relative).
    const char* local = std::getenv("LOCALAPPDATA");
    const fs::path base = local ? fs::path(local) : home_dir();
    return base / std::string(APP_FOLDER);
}

fs::path business_logos_dir() { return ensure(app_data_dir() / "Business Logos"); }
fs::path exports_dir() { return ensure(documents_app_dir() / "Exports"); }
fs::path backups_dir() { return ensure(documents_app_dir() / "Backups"); }
fs::path db_path() { return app_data_dir() / "invoices.db"; }

fs::path resource_base() {
    std::error_code ec;
    fs::path exe_dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec || exe_dir.empty()) return fs::current_path();
#ifdef TALLYFORGE_DATA_SUBDIR
    // Installed as <prefix>/bin/program with its data in <prefix>/share/tallyforge.
    const fs::path installed = exe_dir.parent_path() / TALLYFORGE_DATA_SUBDIR;
    if (fs::is_directory(installed / "assets", ec)) return installed;
#endif
    return exe_dir;
}

fs::path resource_path(std::string_view relative) {
    return resource_base() / fs::path(std::string(relative));
}

fs::path default_logo() { return resource_path("assets/zelvio_logo.png"); }
fs::path app_icon() { return resource_path("assets/zelvio.ico"); }

}  // namespace tallyforge::app_paths

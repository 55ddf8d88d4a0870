// Where the program keeps its files and finds the resources that ship with it.
#pragma once

#include <filesystem>
#include <string_view>

namespace tallyforge::app_paths {

inline constexpr std::string_view APP_FOLDER = "Zelvio Tallyforge";
// The build's version (the project's VERSION in CMakeLists.txt), shown in the sidebar and
// printed by --version.
inline constexpr std::string_view VERSION = TALLYFORGE_VERSION;

// Each folder function builds its path afresh and creates the folder with its parents on
// every call, so a folder deleted while the program runs comes back when next asked for.
// Each folder they make is 0700 (private_files); folders that exist keep their mode.
// Failures to create raise std::filesystem::filesystem_error.
std::filesystem::path app_data_dir();        // (LOCALAPPDATA or home) / "Zelvio Tallyforge"
// The same folder's path, without making it: for what only reads.
std::filesystem::path app_data_dir_path();
std::filesystem::path business_logos_dir();  // data folder / "Business Logos"
std::filesystem::path exports_dir();         // home / "Documents" / "Zelvio Tallyforge" / "Exports"
std::filesystem::path backups_dir();         // home / "Documents" / "Zelvio Tallyforge" / "Backups"

// The live database file: data folder / "invoices.db" (creates the data folder).
std::filesystem::path db_path();

// Resource base joined with `relative` ("assets/zelvio_logo.png"); nothing is checked.
std::filesystem::path resource_path(std::string_view relative);
std::filesystem::path default_logo();  // the brand mark, "assets/zelvio_logo.png"
std::filesystem::path app_icon();      // the window icon, "assets/zelvio.ico"

// The folder the resources are resolved against: the folder of the running program, or
// the installed data folder when the program runs from an installed layout.
std::filesystem::path resource_base();

}  // namespace tallyforge::app_paths

// Writing a finished document to disk: the parent folders first, then the whole file in one
// go. Failures carry the system's message and the path.
#pragma once

#include <filesystem>
#include <string_view>

namespace tallyforge::exporters {

// Creates the parent folder of `output_path` with any missing ancestors; an existing folder
// is no error. Throws std::filesystem::filesystem_error when a folder cannot be created.
void create_parent_folder(const std::filesystem::path& output_path);

// Creates the parent folder, then creates or truncates the file and writes `bytes` to it.
// Throws std::system_error (the system's message and the path) when the file cannot be
// opened or written; a failure while writing leaves what was written so far.
void write_output_file(const std::filesystem::path& output_path, std::string_view bytes);

}  // namespace tallyforge::exporters

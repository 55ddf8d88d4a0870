// The program's own modules: libraries loaded at run time by the work that needs them (the
// picture decoder, the server engine, the document writers), so that every other command
// starts without the libraries behind them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tallyforge::program_modules {

// Where a module is looked for, in order: beside the running program (the build tree), then
// under the installed layout's module folder relative to the program's folder.
std::vector<std::filesystem::path> module_candidates(std::string_view file_name);

// The address of `entry` in the first candidate that loads, or nullptr with the loader's
// reasons in `error`. A loaded module stays for the life of the process.
void* load_module_entry(std::string_view file_name, const char* entry, std::string& error);

}  // namespace tallyforge::program_modules

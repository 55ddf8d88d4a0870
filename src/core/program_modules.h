// The program's own modules: libraries loaded at run time by the work that needs them (the
// picture decoder, the server engine, the document writers), so that every other command
// starts without the libraries behind them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyforge::program_modules {

// Where a module is looked for, in order: beside the running program (the build tree), then
// under the installed layout's module folder relative to the program's folder.
std::vector<std::filesystem::path> module_candidates(std::string_view file_name);

// The address of `entry` in the first candidate that loads, or nullptr with the loader's
// reasons in `error`. A loaded module stays for the life of the process.
void* load_module_entry(std::string_view file_name, const char* entry, std::string& error);

// What a module hands out through its entry point (a function returning `const Table*`), or,
// when it cannot be loaded, the sentence to show for it.
template <typename Table>
struct LoadedTable {
    const Table* table = nullptr;
    std::string error;
};

// Loads `file_name` and calls its `entry`; on failure the error is `failure` followed by the
// loader's reasons. Callers keep the result in a function-local static: once per process.
template <typename Table>
LoadedTable<Table> load_module_table(std::string_view file_name, const char* entry,
                                     std::string failure) {
    std::string reasons;
    using Entry = const Table* (*)();
    if (const auto function = reinterpret_cast<Entry>(load_module_entry(file_name, entry, reasons)))
        return {function(), {}};
    return {nullptr, std::move(failure) + reasons};
}

}  // namespace tallyforge::program_modules

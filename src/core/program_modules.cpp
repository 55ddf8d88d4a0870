// Loading the program's modules with the system's dynamic loader.
#include "program_modules.h"

#include <dlfcn.h>

namespace tallyforge::program_modules {

namespace fs = std::filesystem;

std::vector<fs::path> module_candidates(std::string_view file_name) {
    std::error_code ec;
    const fs::path program_folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    return {program_folder / file_name,
            program_folder.parent_path() / TALLYFORGE_MODULE_SUBDIR / file_name};
}

void* load_module_entry(std::string_view file_name, const char* entry, std::string& error) {
    std::string reasons;
    for (const fs::path& candidate : module_candidates(file_name)) {
        std::error_code ec;
        if (!fs::exists(candidate, ec)) continue;
        // Its own symbols stay its own (RTLD_LOCAL); never closed, as what it hands out
        // lives as long as the program.
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            reasons += std::string(" ") + dlerror();
            continue;
        }
        if (void* address = dlsym(handle, entry)) return address;
        reasons += std::string(" ") + dlerror();
    }
    error = reasons;
    return nullptr;
}

}  // namespace tallyforge::program_modules

// The whole content of a written file, for byte-for-byte checks.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tallyforge::testing {

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace tallyforge::testing

// Parent folders and one-shot file writes for the document writers.
#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace tallyforge::exporters {
namespace {

// The deleter for unique_ptr, so the file is closed on every path that throws.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void throw_system_error(int error, const std::filesystem::path& path) {
    // Uses generic_category because the codes come from errno; the path's text becomes the
    // exception's message.
    throw std::system_error(error, std::generic_category(), path.string());
}

}  // namespace

void create_parent_folder(const std::filesystem::path& output_path) {
    const std::filesystem::path parent = output_path.parent_path();
    // A bare file name has an empty parent, so nothing is created. Folders that already exist are
    // not an error.
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

void write_output_file(const std::filesystem::path& output_path, std::string_view bytes) {
    create_parent_folder(output_path);
    // "wb" truncates an existing file and writes the bytes without newline translation.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(output_path.c_str(), "wb"));
    if (!file) throw_system_error(errno, output_path);
    // A short write may leave errno at 0, in which case EIO is reported.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw_system_error(errno ? errno : EIO, output_path);
    // Closing flushes the buffer; a full disk shows up here.
    if (std::fclose(file.release()) != 0) throw_system_error(errno ? errno : EIO, output_path);
}

}  // namespace tallyforge::exporters

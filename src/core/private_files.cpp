#include "private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace tallyforge::private_files {
namespace {

[[noreturn]] void fail(const char* what, const fs::path& path, int error = errno) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Opens `path` and syncs it to the disk (a file's data, or a folder's entries).
void sync(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) fail("cannot open for syncing", path);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0) fail("cannot sync", path, error);
}

}  // namespace

void create_folders(const fs::path& folder) {
    std::error_code ec;
    // The missing folders from the deepest up, then made from the top down.
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) fail("cannot make folder", *it);
    if (!fs::is_directory(folder, ec)) fail("cannot make folder", folder, ENOTDIR);
}

void create_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST) fail("cannot make file", path);
}

ReplacingFile::ReplacingFile(const fs::path& target) : target_(target) {
    // A link is followed: the file it points to is replaced, the link stays.
    if (std::error_code ec; fs::is_symlink(target, ec))
        if (fs::path resolved = fs::weakly_canonical(target, ec); !ec) target_ = resolved;
    const fs::path& target_file = target_;
    const fs::path folder =
        target_file.has_parent_path() ? target_file.parent_path() : fs::path(".");
    std::string name = (folder / ("." + target_file.filename().string() + ".XXXXXX")).string();
    // mkstemp makes the file 0600 under any umask.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) fail("cannot make a file in the folder", folder);
    ::close(fd);
    temporary_ = name;
}

ReplacingFile::~ReplacingFile() {
    if (committed_) return;
    std::error_code ignored;
    fs::remove(temporary_, ignored);
    // What the database engine may have left beside it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        fs::remove(temporary_.string() + suffix, ignored);
}

void ReplacingFile::commit() {
    sync(temporary_, O_RDONLY);
    // The file it replaces keeps its mode: a book or backup that the user made 0600 (or
    // shared with a group) stays so.
    if (struct stat old{}; ::stat(target_.c_str(), &old) == 0)
        if (::chmod(temporary_.c_str(), old.st_mode & 07777) != 0)
            fail("cannot set mode", temporary_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail("cannot rename", temporary_);
    committed_ = true;
    // The rename itself is made durable too; a folder that cannot be synced (some file
    // systems refuse) still holds the whole new file.
    try {
        sync(target_.has_parent_path() ? target_.parent_path() : fs::path("."),
             O_RDONLY | O_DIRECTORY);
    } catch (const fs::filesystem_error&) {
    }
}

void replace_file_text(const fs::path& target, std::string_view text) {
    ReplacingFile file(target);
    {
        std::ofstream out(file.path(), std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            throw fs::filesystem_error("cannot write", file.path(),
                                       std::make_error_code(std::errc::io_error));
    }
    file.commit();
}

}  // namespace tallyforge::private_files

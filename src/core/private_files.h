// Files that hold the books' data (the book, its backups, the choice of books) are the user's
// alone: made 0600 in folders made 0700, whatever the umask, as libpq asks of ~/.pgpass. A
// file that replaces another is written whole beside it and renamed over it at the end, so
// the old one stays as it was until the new one is complete.
#pragma once

#include <filesystem>
#include <string_view>

namespace tallyforge::private_files {

// Makes `folder` and its missing parents, each new one 0700; folders that exist keep their
// mode. Failures raise std::filesystem::filesystem_error.
void create_folders(const std::filesystem::path& folder);

// Makes `path` an empty file 0600 when nothing is there; an existing file is left alone.
// Failures raise std::filesystem::filesystem_error.
void create_file(const std::filesystem::path& path);

// A new file written under a temporary name in the folder of `target` (".NAME.XXXXXX", made
// 0600) and renamed over `target` by commit(). Destroyed without commit() (a failure, a
// cancel), it removes the temporary file and leaves `target` untouched.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::filesystem::path& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The temporary file to write; closed and empty at first.
    const std::filesystem::path& path() const { return temporary_; }
    // Syncs the temporary file to the disk, gives it the mode of the file it replaces (a
    // new file stays 0600), renames it over the target and syncs the folder. Nothing may
    // hold the temporary file open for writing any more.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

// Writes `text` as the whole of `target` through a ReplacingFile: a reader finds the old text
// or the new one, never half. Failures raise std::filesystem::filesystem_error.
void replace_file_text(const std::filesystem::path& target, std::string_view text);

}  // namespace tallyforge::private_files

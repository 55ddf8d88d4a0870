// Checking a picture's path before the decoder opens it.
#include "image_file.h"

#include <system_error>

namespace tallyforge::exporters {

// Refuses without opening the path, using only its file status: a folder sets is_folder so the
// caller can word that case apart.
bool is_readable_picture_path(const std::filesystem::path& path, ImageFileError& error) {
    namespace fs = std::filesystem;
    // The lookup reports failure through ec, not an exception; its message, when set, becomes the
    // reason below.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        error = {true, "it is a folder"};
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = {false, ec ? ec.message() : std::string("not a regular file")};
        return false;
    }
    return true;
}

}  // namespace tallyforge::exporters

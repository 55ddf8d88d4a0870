// Pictures read from disk by the writers (business and brand logos): decoded under the
// same size limit as the logo import, and never opened when the path is no regular file.
#pragma once

#include <filesystem>
#include <string>

namespace tallyforge::exporters {

// The most memory, in megabytes, that decoding one picture may take. A photograph of
// 8000 x 6000 pixels needs about 190 MB, beyond the image library's own default of 128 MB.
// The logo import of the window uses the same limit, so every logo it accepts can be read
// back by the writers.
inline constexpr int IMAGE_DECODE_LIMIT_MB = 1024;

// Why a picture could not be read.
struct ImageFileError {
    bool is_folder = false;  // the path names a folder
    std::string reason;      // for the message: "not a regular file", the decoder's words
};

// True when `path` names a regular file that may be handed to the decoder. A folder, or
// something other than a regular file (a FIFO or a device would block or never end), is
// refused with `error` filled in, without opening it.
bool is_readable_picture_path(const std::filesystem::path& path, ImageFileError& error);

}  // namespace tallyforge::exporters

// Reading pictures from disk for the writers.
#include "image_file.h"

#include <QFile>
#include <QImageReader>
#include <system_error>

namespace tallyforge::exporters {

QImage read_image_file(const std::filesystem::path& path, ImageFileError& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        error = {true, "it is a folder"};
        return {};
    }
    if (!fs::is_regular_file(status)) {
        error = {false, ec ? ec.message() : std::string("not a regular file")};
        return {};
    }
    QImageReader::setAllocationLimit(IMAGE_DECODE_LIMIT_MB);
    QImageReader reader(QFile::decodeName(path.c_str()));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        error = {false, reader.errorString().toStdString()};
        return {};
    }
    return image;
}

}  // namespace tallyforge::exporters

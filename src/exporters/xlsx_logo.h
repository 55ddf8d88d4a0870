// The business logo as the XLSX writers embed it: decoded and re-encoded as PNG,
// with the scale that shows it at a given size in pixels.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tallyforge::exporters {

struct XlsxImage {
    std::string png;     // the PNG bytes to embed
    double x_scale = 1;  // scale factors for the library, which divides by the PNG's density
    double y_scale = 1;
};

// The image at `path` shown at `width` x `height` pixels whatever its proportions, or
// nothing when the path names no regular file or no readable image. A picture larger than
// 1600 x 1600 is embedded reduced to fit that size.
std::optional<XlsxImage> load_xlsx_image(const std::filesystem::path& path, int width, int height);

}  // namespace tallyforge::exporters

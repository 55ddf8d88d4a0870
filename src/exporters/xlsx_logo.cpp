// Logo images for the XLSX writers.
#include "xlsx_logo.h"

#include "exporters/image_codec.h"

namespace tallyforge::exporters {
namespace {

// 96 dots per inch as the PNG density chunk stores it (dots per metre, a whole number).
constexpr int DOTS_PER_METRE = 3780;
// The density the library reads back from that chunk.
constexpr double LIBRARY_DPI = DOTS_PER_METRE * 0.0254;

}  // namespace

std::optional<XlsxImage> load_xlsx_image(const std::filesystem::path& path, int width, int height) {
    std::string error;
    const std::shared_ptr<const DecodedImage> image = read_image(path, error);
    if (!image) return std::nullopt;
    XlsxImage result;
    result.png = image->png(DOTS_PER_METRE);
    if (result.png.empty()) return std::nullopt;
    result.x_scale = static_cast<double>(width) / image->width() * LIBRARY_DPI / 96.0;
    result.y_scale = static_cast<double>(height) / image->height() * LIBRARY_DPI / 96.0;
    return result;
}

}  // namespace tallyforge::exporters

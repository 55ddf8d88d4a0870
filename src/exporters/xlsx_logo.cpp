// Logo images for the XLSX writers.
#include "xlsx_logo.h"

#include <algorithm>
#include <cmath>

#include "exporters/image_codec.h"

namespace tallyforge::exporters {
namespace {

// 96 dots per inch as the PNG density chunk stores it (dots per metre, a whole number).
constexpr int DOTS_PER_METRE = 3780;
// The density the library reads back from that chunk.
constexpr double LIBRARY_DPI = DOTS_PER_METRE * 0.0254;
// A larger picture is embedded reduced to this size, the size of an imported logo: the
// sheet shows it at 62 pixels, and a photograph in full would make the file huge and slow.
constexpr int MAX_SIDE = 1600;

}  // namespace

std::optional<XlsxImage> load_xlsx_image(const std::filesystem::path& path, int width, int height) {
    ImageFileError error;
    const std::shared_ptr<const DecodedImage> image = read_image(path, error);
    if (!image) return std::nullopt;
    XlsxImage result;
    result.png = image->png(DOTS_PER_METRE, MAX_SIDE);
    if (result.png.empty()) return std::nullopt;
    // The embedded size: the picture as png() reduced it to fit MAX_SIDE.
    const double reduce =
        std::min(1.0, static_cast<double>(MAX_SIDE) / std::max(image->width(), image->height()));
    const double embedded_width = std::max(1.0, std::round(image->width() * reduce));
    const double embedded_height = std::max(1.0, std::round(image->height() * reduce));
    result.x_scale = width / embedded_width * LIBRARY_DPI / 96.0;
    result.y_scale = height / embedded_height * LIBRARY_DPI / 96.0;
    return result;
}

}  // namespace tallyforge::exporters

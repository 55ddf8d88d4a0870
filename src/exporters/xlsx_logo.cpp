// Logo images for the XLSX writers.
#include "xlsx_logo.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "image_file.h"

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
    QImage image = read_image_file(path, error);
    if (image.isNull()) return std::nullopt;
    if (image.width() > MAX_SIDE || image.height() > MAX_SIDE)
        image = image.scaled(MAX_SIDE, MAX_SIDE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDotsPerMeterX(DOTS_PER_METRE);
    image.setDotsPerMeterY(DOTS_PER_METRE);

    XlsxImage result;
    QBuffer buffer(&result.png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return std::nullopt;
    result.x_scale = static_cast<double>(width) / image.width() * LIBRARY_DPI / 96.0;
    result.y_scale = static_cast<double>(height) / image.height() * LIBRARY_DPI / 96.0;
    return result;
}

}  // namespace tallyforge::exporters

// Logo images for the XLSX writers.
#include "xlsx_logo.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

namespace tallyforge::exporters {
namespace {

// 96 dots per inch as the PNG density chunk stores it (dots per metre, a whole number).
constexpr int DOTS_PER_METRE = 3780;
// The density the library reads back from that chunk.
constexpr double LIBRARY_DPI = DOTS_PER_METRE * 0.0254;

}  // namespace

std::optional<XlsxImage> load_xlsx_image(const std::filesystem::path& path, int width, int height) {
    QImageReader reader(QString::fromStdString(path.string()));
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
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

// The picture decoder behind image_codec.h, built on Qt's image classes.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>
#include <algorithm>
#include <mutex>
#include <optional>

#include "exporters/image_codec.h"

namespace tallyforge::exporters {
namespace {

class QtDecodedImage final : public DecodedImage {
public:
    explicit QtDecodedImage(QImage image) : image_(std::move(image)) {}

    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }

    // The last raster is kept: a picture shown on every invoice of a run is drawn at one size.
    RasterImage raster(int max_width, int max_height) const override {
        // raster() is const and keeps its cache in mutable members, so the lock guards both the
        // check and the rebuild.
        const std::lock_guard lock(mutex_);
        // Only one box size is cached, so calls that alternate between two sizes rebuild the
        // raster each time.
        if (!last_ || last_size_ != QSize(max_width, max_height)) {
            last_ = make_raster(max_width, max_height);
            last_size_ = QSize(max_width, max_height);
        }
        // Returns a copy of the cached raster, taken while the lock is still held.
        return *last_;
    }

    RasterImage make_raster(int max_width, int max_height) const {
        // The picture is only ever shrunk, never enlarged. Example: 1000 x 500 into a 200 x 200
        // box gives 200 x 100, keeping the aspect ratio; 150 x 80 stays as it is.
        const QImage fitted = (image_.width() > max_width || image_.height() > max_height)
                                  ? image_.scaled(max_width, max_height, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation)
                                  : image_;
        const bool has_alpha = fitted.hasAlphaChannel();
        // Converts to byte-ordered 8-bit formats, so each pixel is R,G,B or R,G,B,A in memory,
        // whatever the source format or the host's byte order.
        const QImage pixels =
            fitted.convertToFormat(has_alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        RasterImage out;
        out.width = pixels.width();
        out.height = pixels.height();
        const auto w = static_cast<std::size_t>(out.width);
        // The output planes are tightly packed, w*h*3 and w*h bytes. QImage scan lines may carry
        // padding at their ends, which is why the copy goes row by row.
        out.rgb.resize(w * static_cast<std::size_t>(out.height) * 3);
        if (has_alpha) out.alpha.resize(w * static_cast<std::size_t>(out.height));
        bool translucent = false;
        for (int y = 0; y < out.height; ++y) {
            const uchar* line = pixels.constScanLine(y);
            unsigned char* rgb = out.rgb.data() + static_cast<std::size_t>(y) * w * 3;
            if (!has_alpha) {
                // Copies only the w*3 bytes of pixels, leaving out any padding at the end of the
                // scan line.
                std::copy(line, line + w * 3, rgb);
                continue;
            }
            unsigned char* alpha = out.alpha.data() + static_cast<std::size_t>(y) * w;
            for (std::size_t x = 0; x < w; ++x) {
                // Splits each 4-byte RGBA pixel between the rgb plane and the separate alpha
                // plane.
                rgb[3 * x] = line[4 * x];
                rgb[3 * x + 1] = line[4 * x + 1];
                rgb[3 * x + 2] = line[4 * x + 2];
                alpha[x] = line[4 * x + 3];
                translucent = translucent || alpha[x] != 0xFF;
            }
        }
        // An alpha channel in which every pixel is 0xFF is dropped, so an empty alpha vector tells
        // callers the picture is opaque.
        if (!translucent) out.alpha.clear();
        return out;
    }

    std::string png(int dots_per_metre, int max_side) const override {
        // max_side bounds both sides: 4000 x 3000 with max_side 1000 becomes 1000 x 750, and a
        // smaller picture keeps its size.
        QImage image =
            (image_.width() > max_side || image_.height() > max_side)
                ? image_.scaled(max_side, max_side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : image_;
        // Qt writes this density into the PNG, where readers take it as the picture's physical
        // size.
        image.setDotsPerMeterX(dots_per_metre);
        image.setDotsPerMeterY(dots_per_metre);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // An empty string is what the caller gets when encoding fails.
        if (!writer.write(image)) return {};
        return bytes.toStdString();
    }

private:
    QImage image_;
    mutable std::mutex mutex_;
    // The raster cache: the last result and the box it was made for. They are mutable because
    // raster() is const.
    mutable std::optional<RasterImage> last_;
    mutable QSize last_size_;
};

// The codec the module exports. It tries Qt's PNG reader alone first and falls back to a reader
// that tries every format by content.
class QtImageCodec final : public ImageCodec {
public:
    std::unique_ptr<DecodedImage> read(const std::filesystem::path& path,
                                       std::string& error) const override {
        // The allocation limit is a static, process-wide setting of QImageReader. It is set before
        // every read, so the shared limit holds whatever value was set before.
        QImageReader::setAllocationLimit(IMAGE_DECODE_LIMIT_MB);
        const QString name = QFile::decodeName(path.c_str());
        // The format is told by the content, never by the name. A reader left to find it
        // loads every image plugin (WebP, TIFF, MNG ... and their libraries) to ask each;
        // a PNG, the usual logo and the brand mark, is first offered to Qt's own PNG decoder
        // alone, which recognises its signature and needs no plugin.
        QImageReader png(name, "png");
        // With auto-detection off, this reader is bound to the PNG handler, so canRead() is true
        // only for content that handler accepts.
        png.setAutoDetectImageFormat(false);
        if (png.canRead()) return decoded(png, error);
        QImageReader reader(name);
        // The fallback also decides by content rather than by the file suffix.
        reader.setDecideFormatFromContent(true);
        return decoded(reader, error);
    }

private:
    static std::unique_ptr<DecodedImage> decoded(QImageReader& reader, std::string& error) {
        QImage image = reader.read();
        // A null or zero-sized image is a failure: error takes the reader's message and nullptr is
        // returned, so callers need only check the pointer.
        if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
            error = reader.errorString().toStdString();
            return nullptr;
        }
        return std::make_unique<QtDecodedImage>(std::move(image));
    }
};

}  // namespace
}  // namespace tallyforge::exporters

// Has C linkage, so the module's codec is reachable by this one unmangled name. It returns a
// function-local static, built on the first call and shared by every later one.
extern "C" Q_DECL_EXPORT const tallyforge::exporters::ImageCodec* tallyforge_image_codec() {
    static const tallyforge::exporters::QtImageCodec codec;
    return &codec;
}

// Importing a chosen picture as the business logo's PNG copy, and its small preview.
#include "app/logo_import.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "app/dialogs.h"
#include "app/window_words.h"
#include "core/app_paths.h"
#include "core/errors.h"
#include "exporters/image_file.h"

namespace tallyforge::app {
namespace {

constexpr int MAX_SIDE = 1600;
constexpr int PREVIEW_WIDTH = 82;
constexpr int PREVIEW_HEIGHT = 64;

// "business-logo-YYYYMMDD-HHMMSS-ffffff.png" for a local time with microseconds.
QString copy_name(std::chrono::system_clock::time_point now) {
    const auto since_epoch = now.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(since_epoch - seconds).count();
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return QStringLiteral("business-logo-%1-%2.png")
        .arg(QString::fromLatin1(stamp))
        .arg(static_cast<long long>(micros), 6, 10, QLatin1Char('0'));
}

// The size within MAX_SIDE x MAX_SIDE that keeps the picture's aspect ratio: the longer side
// becomes MAX_SIDE, the shorter one is rounded to the nearest pixel and keeps at least one
// (a very thin strip would otherwise shrink to nothing).
QSize fitted_size(QSize size) {
    const bool wide = size.width() >= size.height();
    const double longer = wide ? size.width() : size.height();
    const double shorter = wide ? size.height() : size.width();
    const int side = std::max(1, static_cast<int>(std::lround(shorter * MAX_SIDE / longer)));
    return wide ? QSize(MAX_SIDE, side) : QSize(side, MAX_SIDE);
}

// Decodes a picture by its content; a null image when it cannot be read. The import and
// the preview share the decoding limit, so a picture that can be imported also previews.
QImage read_picture(const QString& path) {
    QImageReader::setAllocationLimit(exporters::IMAGE_DECODE_LIMIT_MB);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool is_rgb_or_rgba(QImage::Format format) {
    switch (format) {
        case QImage::Format_RGB32:
        case QImage::Format_RGB888:
        case QImage::Format_RGBX8888:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBA8888_Premultiplied:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString import_business_logo(const QString& source) {
    const std::filesystem::path source_path = source.toStdString();
    std::error_code ec;
    if (source.isEmpty() || !std::filesystem::exists(source_path, ec))
        throw UserError(Words::tr("The selected logo file no longer exists.").toStdString());

    const std::filesystem::path folder = app_paths::business_logos_dir();
    auto now = std::chrono::system_clock::now();
    QString destination = QString::fromStdString((folder / copy_name(now).toStdString()).string());
    // Two imports in one microsecond would share a name; the next free microsecond is taken.
    while (QFileInfo::exists(destination)) {
        now += std::chrono::microseconds(1);
        destination = QString::fromStdString((folder / copy_name(now).toStdString()).string());
    }

    QImage picture = read_picture(source);
    if (picture.isNull())
        throw UserError(Words::tr("The selected file is not a supported image.").toStdString());

    // A GIF is a palette picture whatever form the decoder hands it over in; it is
    // stored as RGBA, as a palette PNG is.
    const bool palette_file = QImageReader::imageFormat(source) == "gif";
    const bool keep_mode = is_rgb_or_rgba(picture.format()) && !palette_file;
    const bool has_alpha = picture.hasAlphaChannel();
    if (picture.width() > MAX_SIDE || picture.height() > MAX_SIDE)
        picture = picture.scaled(fitted_size(picture.size()), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    // RGB stays RGB and RGBA stays RGBA; every other mode becomes RGBA.
    picture = picture.convertToFormat(keep_mode && !has_alpha ? QImage::Format_RGB32
                                                              : QImage::Format_ARGB32);

    QImageWriter writer(destination, "png");
    writer.setCompression(100);  // Qt's 0..100 scale: 100 is the smallest file
    if (!writer.write(picture)) {
        QFile::remove(destination);
        throw UserError(Words::tr("The selected file is not a supported image.").toStdString());
    }
    return destination;
}

void preview_logo(QLabel* preview, const QString& path) {
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        const QImage image = read_picture(path);
        if (!image.isNull()) {
            preview->setText(QString());
            preview->setPixmap(QPixmap::fromImage(image.scaled(
                PREVIEW_WIDTH, PREVIEW_HEIGHT, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            return;
        }
    }
    preview->setPixmap(QPixmap());
    preview->setText(Words::tr(NO_LOGO_TEXT));
}

bool choose_business_logo(Dialogs& dialogs, QWidget* parent, const QString& title,
                          QString& logo_path) {
    FileRequest request;
    request.title = title;
    request.filters = {{Words::tr("Image files"), {"*.png", "*.jpg", "*.jpeg", "*.webp", "*.bmp"}},
                       {Words::tr("All files"), {"*.*"}}};
    const QString chosen = dialogs.open_file(parent, request);
    if (chosen.isEmpty()) return false;
    try {
        logo_path = import_business_logo(chosen);
        return true;
    } catch (const std::exception& e) {
        dialogs.error(parent, Words::tr("Logo could not be added"),
                      QString::fromStdString(e.what()));
        return false;
    }
}

}  // namespace tallyforge::app

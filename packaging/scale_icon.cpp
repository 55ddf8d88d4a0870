// Writes the application icon at one of the small sizes a desktop asks for (menus, panels,
// title bars), scaled down from the largest committed PNG of the same artwork.
// usage: scale_icon SOURCE.png SIZE OUTPUT.png
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_icon SOURCE.png SIZE OUTPUT.png\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (source.isNull() || size <= 0 || size > source.width() || size > source.height()) {
        std::fprintf(stderr, "scale_icon: cannot make a %s pixel icon of %s\n", argv[2], argv[1]);
        return 1;
    }
    // Smooth scaling averages every source pixel a target pixel covers, so thin strokes
    // fade rather than vanish at 16 pixels.
    const QImage icon =
        source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    QImageWriter writer(QString::fromLocal8Bit(argv[3]), "png");
    writer.setCompression(100);
    if (!writer.write(icon)) {
        std::fprintf(stderr, "scale_icon: %s: %s\n", argv[3], qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}

// Reading the brand mark for the sidebar and the top bar.
#include "app/brand_mark.h"

#include <QFileInfo>

#include "core/app_paths.h"

namespace tallyforge::app {

QPixmap brand_mark_at(const QString& path, int side) {
    QPixmap pixmap;
    if (!QFileInfo(path).isFile() || !pixmap.load(path)) return {};
    return pixmap.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap brand_mark(int side) {
    return brand_mark_at(QString::fromStdString(app_paths::default_logo().string()), side);
}

}  // namespace tallyforge::app

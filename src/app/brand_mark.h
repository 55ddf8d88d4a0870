// The product's brand mark as the shell shows it: read afresh from the shipped resource
// each time, and left out when the file is missing or is no readable image.
#pragma once

#include <QPixmap>
#include <QString>

namespace tallyforge::app {

// The picture at `path` drawn at `side` x `side`; a null pixmap when there is nothing
// readable there.
QPixmap brand_mark_at(const QString& path, int side);

// The shipped brand mark ("assets/zelvio_logo.png") at `side` x `side`, or a null pixmap.
QPixmap brand_mark(int side);

}  // namespace tallyforge::app

// The pinned copy of a table's headings.
#include "app/sticky_headings.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "app/palette.h"

namespace tallyforge::app {
namespace {
constexpr int BAND_PADDING = 6;  // below the headings, so the band does not end at the text
}  // namespace

StickyHeadings::StickyHeadings(QScrollArea* area, QWidget* table,
                               const std::vector<QLabel*>& headings)
    : QObject(table), area_(area), table_(table), headings_(headings) {
    band_ = new QFrame(area->viewport());
    band_->setObjectName(QStringLiteral("sticky_headings"));
    fill_colour(band_, CARD_BG, 0);
    for (QLabel* heading : headings_) {
        auto* copy = new QLabel(heading->text(), band_);
        label_colour(copy);
        copy->setFont(heading->font());
        copy->setAlignment(heading->alignment());
        copy->setAccessibleName(QString());  // the table's own headings are read, not these
        copies_.push_back(copy);
    }
    band_->hide();
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &StickyHeadings::_place);
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &StickyHeadings::_place);
    table->installEventFilter(this);
    area->viewport()->installEventFilter(this);
}

StickyHeadings::~StickyHeadings() { delete band_.data(); }

bool StickyHeadings::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
            _place();
            break;
        default:
            break;
    }
    return false;
}

void StickyHeadings::_place() {
    if (!band_ || headings_.empty()) return;
    int bottom = 0;
    for (QLabel* heading : headings_) bottom = std::max(bottom, heading->geometry().bottom() + 1);
    const int height = bottom + BAND_PADDING;
    const QPoint top = table_->mapTo(area_->viewport(), QPoint(0, 0));
    // Pinned while the headings are above the view and rows of the table are still in it.
    const bool pinned = table_->isVisible() && top.y() < 0 && top.y() + table_->height() > height;
    if (!pinned) {
        band_->hide();
        return;
    }
    band_->setGeometry(top.x(), 0, table_->width(), height);
    for (std::size_t i = 0; i < headings_.size(); ++i) copies_[i]->setGeometry(headings_[i]->geometry());
    band_->show();
    band_->raise();
}

}  // namespace tallyforge::app

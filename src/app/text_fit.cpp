#include "app/text_fit.h"

#include <QFontMetrics>
#include <QPushButton>
#include <algorithm>

namespace tallyforge::app {

int text_width(const QPushButton* button) {
    // A little room on both sides: the English texts that fit their widths today measure
    // no wider than this (a test keeps them at their widths).
    constexpr int padding = 8;
    QFont font = button->font();
    font.setBold(true);
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(text) + padding;
}

void fix_width_to_text(QPushButton* button, int width) {
    button->setFixedWidth(std::max(width, text_width(button)));
}

}  // namespace tallyforge::app

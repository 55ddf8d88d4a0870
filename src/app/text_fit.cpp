#include "app/text_fit.h"

#include <QFontMetrics>
#include <QPushButton>
#include <algorithm>

namespace tallyforge::app {

int text_width(const QPushButton* button) {
    // Padding on both sides as the window's button style draws it, and a little air.
    constexpr int padding = 18;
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

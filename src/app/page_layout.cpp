// Layout helpers of the dashboard and the settings page.
#include "app/page_layout.h"

#include "app/palette.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tallyforge::app {

// The page's own grid has zero margins and holds only the scroll area. All content goes into the
// returned grid on the body widget inside it.
QGridLayout* scrolling_page(QWidget* page) {
    auto* page_grid = new QGridLayout(page);
    page_grid->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea(page);
    // The name is derived from the page's name, for example "dashboard" becomes
    // "dashboard_scroll".
    scroll->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    // A resizable body follows the viewport's width, so column 0's stretch fills it. It grows
    // wider only when its content needs more, and then the sideways bar appears.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Sideways too, in a window narrower than the page.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page_grid->addWidget(scroll, 0, 0);

    // Transparent all the way down, so the content area's colour shows between the cards.
    auto* body = new QWidget(scroll);
    body->setProperty("look", QStringLiteral("transparent"));
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);

    auto* column = new QGridLayout(body);
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(0);
    column->setColumnStretch(0, 1);
    return column;
}

// Gives back the grid and hands the new frame out through `panel`, which must point to writable
// storage.
QGridLayout* card_panel(QWidget* parent, const char* name, QFrame** panel) {
    *panel = new QFrame(parent);
    (*panel)->setObjectName(QString::fromLatin1(name));
    card(*panel);
    auto* grid = new QGridLayout(*panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

QLabel* card_heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    set_font(label, 18, true);
    title_colour(label);
    return label;
}

QLabel* card_hint(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label_colour(label);
    return label;
}

QPushButton* card_button(const QString& text, const char* name, QWidget* parent) {
    // Buttons without a width of their own are at least this wide.
    constexpr int default_width = 140;
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedHeight(30);
    button->setMinimumWidth(default_width);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Each widget gets its own vertical layout whose contents margins are the padding. `align` places
// the widget inside that cell, and the cell always spans one row.
void add_padded(QGridLayout* grid, QWidget* widget, int row, int column, QMargins padding,
                Qt::Alignment align, int column_span) {
    auto* cell = new QVBoxLayout;
    cell->setContentsMargins(padding);
    cell->setSpacing(0);
    cell->addWidget(widget, 0, align);
    grid->addLayout(cell, row, column, 1, column_span);
}

}  // namespace tallyforge::app

// The scrolling body of the dashboard and the settings page.
#include "app/page_scroll.h"

#include <QGridLayout>
#include <QScrollArea>

namespace tallyforge::app {

QGridLayout* scrolling_page(QWidget* page) {
    auto* page_grid = new QGridLayout(page);
    page_grid->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

}  // namespace tallyforge::app

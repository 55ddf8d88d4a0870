// Layout helpers of the dashboard and the settings page: the vertically scrolling,
// transparent page body, and widgets placed in grid cells with padding around them.
#pragma once

#include <QMargins>
#include <Qt>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace tallyforge::app {

// Fills `page` with a scroll area and gives back the grid of its content, whose column 0
// stretches and whose margins are 24 at the sides and 18 above and below.
QGridLayout* scrolling_page(QWidget* page);

// A frame with the card look, named `name`, and the grid that lays out its content without
// margins or spacing of its own (each cell brings its padding).
QGridLayout* card_panel(QWidget* parent, const char* name, QFrame** panel);

// A card's heading: size 18 bold in the title colour.
QLabel* card_heading(const QString& text, QWidget* parent);

// A card's explanation under its heading: wrapped, in the label colour.
QLabel* card_hint(const QString& text, QWidget* parent);

// A button of a card, named `name`: 30 high and at least 140 wide.
QPushButton* card_button(const QString& text, const char* name, QWidget* parent);

// Places `widget` in a grid cell with `padding` (left, top, right, bottom) around it. The
// padding is kept outside the widget, where no style sheet can take it over.
void add_padded(QGridLayout* grid, QWidget* widget, int row, int column, QMargins padding,
                Qt::Alignment align = {}, int column_span = 1);

}  // namespace tallyforge::app

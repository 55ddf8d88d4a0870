// The vertically scrolling, transparent body that the dashboard and the settings page
// fill: a page-wide scroll area whose content column stretches across its width.
#pragma once

class QGridLayout;
class QWidget;

namespace tallyforge::app {

// Fills `page` with a scroll area and gives back the grid of its content, whose column 0
// stretches and whose margins are 24 at the sides and 18 above and below.
QGridLayout* scrolling_page(QWidget* page);

}  // namespace tallyforge::app

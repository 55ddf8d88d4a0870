#include "app/history_page.h"

namespace tallyforge::app {

HistoryPage::HistoryPage(Tallyforge& window, QWidget* parent) : QWidget(parent), window_(window) {}

}  // namespace tallyforge::app

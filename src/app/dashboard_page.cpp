#include "app/dashboard_page.h"

namespace tallyforge::app {

DashboardPage::DashboardPage(Tallyforge& window, QWidget* parent) : QWidget(parent), window_(window) {}

}  // namespace tallyforge::app

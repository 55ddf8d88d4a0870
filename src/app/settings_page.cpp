#include "app/settings_page.h"

namespace tallyforge::app {

SettingsPage::SettingsPage(Tallyforge& window, QWidget* parent) : QWidget(parent), window_(window) {}

}  // namespace tallyforge::app

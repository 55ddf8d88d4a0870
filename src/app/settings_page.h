#pragma once

#include <QWidget>

namespace tallyforge::app {

class Tallyforge;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(Tallyforge& window, QWidget* parent = nullptr);

private:
    Tallyforge& window_;
};

}  // namespace tallyforge::app

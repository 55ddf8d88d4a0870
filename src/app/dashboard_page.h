#pragma once

#include <QWidget>

namespace tallyforge::app {

class Tallyforge;

class DashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPage(Tallyforge& window, QWidget* parent = nullptr);

private:
    Tallyforge& window_;
};

}  // namespace tallyforge::app

#pragma once

#include <QWidget>

namespace tallyforge::app {

class Tallyforge;

class HistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPage(Tallyforge& window, QWidget* parent = nullptr);

private:
    Tallyforge& window_;
};

}  // namespace tallyforge::app

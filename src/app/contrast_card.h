// The settings page's "Contrast" card: standard contrast (the window's own palette) or high
// contrast (every text at least 4.5:1, every control outline and the focus at least 3:1). A
// choice takes effect at once and is kept in the book.
#pragma once

#include <QFrame>

class QRadioButton;

namespace tallyforge::app {

class Tallyforge;

// Applies the contrast kept in the book; standard when it cannot be read.
void apply_stored_contrast();

class ContrastCard : public QFrame {
    Q_OBJECT
public:
    ContrastCard(Tallyforge& window, QWidget* parent);

    // Stores and applies the contrast of the chosen button ("standard" or "high").
    void choose_contrast(bool high);

private:
    Tallyforge& window_;
    QRadioButton* standard_ = nullptr;
    QRadioButton* high_ = nullptr;
};

}  // namespace tallyforge::app

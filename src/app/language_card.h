// The settings page's "Language" card: the window's language (the system's, English, German
// or French), kept for this user on this computer. A choice is stored at once and applies at
// the next start, when the window is built in it.
#pragma once

#include <QFrame>

class QComboBox;

namespace tallyforge::app {

class Tallyforge;

class LanguageCard : public QFrame {
    Q_OBJECT
public:
    LanguageCard(Tallyforge& window, QWidget* parent);

    // Stores the language of the drop-down's entry `index`.
    void choose_language(int index);

private:
    Tallyforge& window_;
    QComboBox* language_ = nullptr;
};

}  // namespace tallyforge::app

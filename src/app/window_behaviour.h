// Behaviour that every page shares, kept in one place: a drop-down takes the mouse wheel only
// while it has the keyboard focus (otherwise the page under it scrolls), Return presses a
// focused button as Space does, scroll areas are no stop of the Tab chain, fields are named
// by the label beside them, long free texts elide with the whole text on hover (an entry
// not being edited shows the beginning of its text), and the focused control is always
// scrolled into view.
#pragma once

#include <QLabel>
#include <QString>

class QWidget;

namespace tallyforge::app {

// Installs the application-wide part once (later calls do nothing): the wheel and Return
// handling and the accessible names of drop-downs.
void install_window_behaviour();

// Scrolls every scrolling page around `widget` so that the widget is in view. The window
// does this by itself for the focused control.
void scroll_into_view(QWidget* widget);

// Ties `label` to `field` as its buddy and gives the field (and the edit inside an editable
// drop-down) the label's text as its accessible name.
void name_by_label(QLabel* label, QWidget* field);
// The accessible name of a field without a label of its own beside it (a line-item field
// named after its column and row); also the edit inside an editable drop-down.
void name_field(QWidget* field, const QString& name);

// A drop-down whose closed box never changes its value from the keyboard or the wheel:
// only a pick from the open list does. Its typed text stays what was typed.
void pick_only_from_list(QWidget* combo);

// A one-line label that never asks for more width than it is given: a text that does not
// fit ends in "…" and the whole text is its tooltip.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void set_full_text(const QString& text);
    QString full_text() const { return full_text_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString full_text_;
};

}  // namespace tallyforge::app

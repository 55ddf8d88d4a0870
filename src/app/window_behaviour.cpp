// The shared behaviour of every page: wheel, Return and Tab policies, names for assistive
// technology and eliding labels.
#include "app/window_behaviour.h"

#include "app/accessible_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace tallyforge::app {
namespace {

// The space QLineEdit keeps between its frame and its text on either side.
constexpr int TEXT_INSET = 2;

// Marks an entry that already goes back to its beginning when filled.
constexpr const char* SHOWS_BEGINNING = "tallyforge_shows_beginning";

// Marks a drop-down that never takes the wheel, focused or not.
constexpr const char* PICK_ONLY = "tallyforge_pick_only";

bool holds_focus(const QWidget* widget) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// The page that scrolls under `widget`: its nearest scroll area that is not a list.
QAbstractScrollArea* scrolling_ancestor(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (area && !qobject_cast<QAbstractItemView*>(w)) return area;
    }
    return nullptr;
}

bool is_return(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class WindowBehaviour : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
                polish(watched);
                break;
            case QEvent::Wheel:
                if (auto* combo = qobject_cast<QComboBox*>(watched)) return wheel(combo, event);
                break;
            case QEvent::KeyPress:
                if (auto* button = qobject_cast<QAbstractButton*>(watched))
                    return press(button, static_cast<QKeyEvent*>(event));
                break;
            case QEvent::FocusOut:
                // An editable drop-down hands its focus events to its edit directly.
                if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->lineEdit())
                    watched = combo->lineEdit();
                if (auto* edit = qobject_cast<QLineEdit*>(watched))
                    left(edit, static_cast<QFocusEvent*>(event)->reason());
                break;
            case QEvent::ToolTip:
                if (auto* edit = qobject_cast<QLineEdit*>(watched))
                    return whole_text_tip(edit, static_cast<QHelpEvent*>(event));
                break;
            default:
                break;
        }
        return false;
    }

private:
    static void polish(QObject* watched) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
            // Qt's default lets the wheel give a drop-down the focus, and with it the wheel.
            combo->setFocusPolicy(Qt::StrongFocus);
            // The box keeps the width its page gives it, whatever the length of an entry.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            if (combo->minimumContentsLength() == 0) combo->setMinimumContentsLength(8);
        } else if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // The edit inside an editable drop-down is named as the drop-down is, when
            // nothing named it before it is first shown.
            auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
            if (combo && combo->lineEdit() == edit && edit->accessibleName().isEmpty())
                edit->setAccessibleName(combo->accessibleName());
            show_beginning(edit);
        } else if (auto* area = qobject_cast<QScrollArea*>(watched)) {
            area->setFocusPolicy(Qt::NoFocus);  // a page body, not a control
        }
    }

    // An unfocused drop-down passes the wheel on to the page that scrolls under it.
    static bool wheel(QComboBox* combo, QEvent* event) {
        if (holds_focus(combo) && !combo->property(PICK_ONLY).toBool()) return false;
        if (QAbstractScrollArea* page = scrolling_ancestor(combo))
            QCoreApplication::sendEvent(page->verticalScrollBar(), event);
        event->accept();
        return true;
    }

    // An entry that is not being edited shows the beginning of its text, also after the
    // program filled it (which leaves the cursor, and with it the view, at the end).
    static void show_beginning(QLineEdit* edit) {
        if (!being_edited(edit)) edit->setCursorPosition(0);
        if (edit->property(SHOWS_BEGINNING).toBool()) return;  // polished again
        edit->setProperty(SHOWS_BEGINNING, true);
        // setText clears the modified flag; typing sets it.
        connect(edit, &QLineEdit::textChanged, edit, [edit] {
            if (!edit->isModified() && !being_edited(edit)) edit->setCursorPosition(0);
        });
    }

    // The edit of an editable drop-down is typed into while the drop-down has the focus.
    static bool being_edited(const QLineEdit* edit) {
        const QWidget* owner = edit->parentWidget();
        return edit->hasFocus() ||
               (qobject_cast<const QComboBox*>(owner) && owner->hasFocus());
    }

    // Left by Tab or a click elsewhere, the entry goes back to its beginning; a menu or
    // another window in between leaves it as it was.
    static void left(QLineEdit* edit, Qt::FocusReason reason) {
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
        edit->setCursorPosition(0);
    }

    // The whole text of an entry too narrow for it, on hover (unless the entry has a tip of
    // its own).
    static bool whole_text_tip(QLineEdit* edit, QHelpEvent* help) {
        if (!edit->toolTip().isEmpty() || edit->echoMode() != QLineEdit::Normal) return false;
        const int room = edit->contentsRect().width() - edit->textMargins().left() -
                         edit->textMargins().right() - 2 * TEXT_INSET;
        if (edit->fontMetrics().horizontalAdvance(edit->text()) <= room) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), edit->text(), edit);
        }
        return true;
    }

    static bool press(QAbstractButton* button, QKeyEvent* key) {
        if (!is_return(key) || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};

// What a reader says for a drop-down: its label as the name and its text as the value.
// (Qt's own interface names a drop-down by its current text on this platform.)
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* combo = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name && !combo->accessibleName().isEmpty())
            return combo->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value) return combo->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* named_combo_factory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("QComboBox") && object && object->isWidgetType())
        if (auto* combo = qobject_cast<QComboBox*>(object)) return new NamedComboBox(combo);
    return nullptr;
}

// Keys and the wheel of a closed drop-down that would step to another entry are dropped;
// so is Return, which would take a typed name that matches an entry as a pick.
class PickOnlyFilter : public QObject {
public:
    explicit PickOnlyFilter(QComboBox* combo) : QObject(combo), combo_(combo) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || combo_->view()->isVisible()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::AltModifier) return false;  // Alt+Down opens the list
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return true;
            default:
                return false;
        }
    }

private:
    QComboBox* combo_;
};

// Room kept above and below a control scrolled into view, so that its label and focus ring
// show too.
constexpr int VIEW_MARGIN = 24;

// The point and the margin around it that ensureVisible needs to show a span of `length`
// from `start` in a view of `room`: the whole span with VIEW_MARGIN when it fits, otherwise
// as much as fits from its start.
std::pair<int, int> centre_and_margin(int start, int length, int room) {
    if (length + 2 * VIEW_MARGIN <= room) return {start + length / 2, length / 2 + VIEW_MARGIN};
    const int shown = std::min(length, room);
    return {start + shown / 2, shown / 2};
}

}  // namespace

void install_window_behaviour() {
    static QPointer<QObject> installed;
    if (installed) return;
    installed = new WindowBehaviour(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
    QAccessible::installFactory(named_combo_factory);
    install_accessible_controls();
    // Whatever moved the focus (Tab, a shortcut, a new line, a page switch), the focused
    // control is scrolled into view once its page has been laid out.
    QObject::connect(qApp, &QApplication::focusChanged, installed, [](QWidget*, QWidget* now) {
        if (!now) return;
        QTimer::singleShot(0, now, [target = QPointer<QWidget>(now)] {
            if (target && target->hasFocus()) scroll_into_view(target);
        });
    });
}

void scroll_into_view(QWidget* widget) {
    // Every scrolling page around the widget, the innermost first; lists and text boxes
    // scroll their own content and are left alone.
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget)) continue;
        if (QLayout* layout = area->widget()->layout()) layout->activate();
        // The whole control, not only a text box's cursor line as ensureWidgetVisible does;
        // of a control larger than the view, its start.
        const QRect rect(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
        const QSize room = area->viewport()->size();
        const auto [x, x_margin] = centre_and_margin(rect.left(), rect.width(), room.width());
        const auto [y, y_margin] = centre_and_margin(rect.top(), rect.height(), room.height());
        area->ensureVisible(x, y, x_margin, y_margin);
    }
}

void name_field(QWidget* field, const QString& name) {
    field->setAccessibleName(name);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
}

void name_by_label(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    name_field(field, label->text().remove(QLatin1Char('&')));
}

void pick_only_from_list(QWidget* widget) {
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo) return;
    combo->setProperty(PICK_ONLY, true);
    auto* filter = new PickOnlyFilter(combo);
    combo->installEventFilter(filter);
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(filter);
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::set_full_text(const QString& text) {
    full_text_ = text;
    updateGeometry();
    elide();
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) * 4,
            QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(full_text_) + m.left() + m.right() + 2,
            QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide() {
    const QString shown =
        fontMetrics().elidedText(full_text_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == full_text_ ? QString() : full_text_);
}

}  // namespace tallyforge::app

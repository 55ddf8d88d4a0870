// Accessible interfaces of the disclosure and the menu button, and announcements.
#include "app/accessible_controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace tallyforge::app {
namespace {

constexpr const char* DISCLOSURE_OPEN = "tallyforge_disclosure_open";

QString plain_text(const QAbstractButton* button) {
    return button->text().remove(QLatin1Char('&'));
}

// A button named by its own text (without the mnemonic's ampersand) unless given a name.
class NamedButton : public QAccessibleWidget {
public:
    NamedButton(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return plain_text(button());
        return QAccessibleWidget::text(t);
    }

protected:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A push button that shows or hides a section: "expanded" or "collapsed", and pressing it
// toggles.
class DisclosureButton : public NamedButton {
public:
    explicit DisclosureButton(QAbstractButton* button) : NamedButton(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const bool open = disclosure_open(button());
        s.expandable = true;
        s.expanded = open;
        s.collapsed = !open;
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            button()->click();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }
};

// A button that opens a menu. Qt leaves such a menu out of the tree (a popup is no child of
// any window): here the open menu is the button's child, so a reader finds the menu and its
// items under the button that opened it.
class MenuButton : public NamedButton {
public:
    explicit MenuButton(QPushButton* button) : NamedButton(button, QAccessible::ButtonMenu) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expandable = true;
        s.expanded = open_menu() != nullptr;
        s.collapsed = !s.expanded;
        return s;
    }

    int childCount() const override { return open_menu() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override {
        QMenu* menu = open_menu();
        return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        QMenu* menu = open_menu();
        return menu && child && child->object() == menu ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()};
    }

    void doAction(const QString& name) override {
        // The menu runs its own loop: it opens once this call has returned to the reader.
        if (name == showMenuAction() || name == pressAction())
            QMetaObject::invokeMethod(button(), &QPushButton::showMenu, Qt::QueuedConnection);
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
    QMenu* open_menu() const {
        QMenu* menu = button()->menu();
        return menu && menu->isVisible() ? menu : nullptr;
    }
};

QAccessibleInterface* controls_factory(const QString&, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button) return nullptr;
    if (button->property(DISCLOSURE_OPEN).isValid()) return new DisclosureButton(button);
    if (auto* push = qobject_cast<QPushButton*>(button); push && push->menu())
        return new MenuButton(push);
    return nullptr;
}

// Drops the interface Qt may have made for `object` before it was marked, so that the next
// look goes through the factory above.
void forget_interface(QObject* object) {
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

void state_changed(QObject* object) {
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(object, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void install_accessible_controls() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(controls_factory);
}

void make_disclosure(QAbstractButton* button, bool open) {
    button->setCheckable(false);
    button->setProperty(DISCLOSURE_OPEN, open);
    forget_interface(button);
}

void set_button_menu(QPushButton* button, QMenu* menu) {
    button->setMenu(menu);
    // Opened from the keyboard, the menu's first item takes the focus, as a reader expects:
    // it is told of the menu through that item.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions)
            if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
                menu->setActiveAction(action);
                break;
            }
    });
    forget_interface(button);
}

void set_disclosure_open(QAbstractButton* button, bool open) {
    if (disclosure_open(button) == open) return;
    button->setProperty(DISCLOSURE_OPEN, open);
    state_changed(button);
}

bool disclosure_open(const QAbstractButton* button) {
    return button->property(DISCLOSURE_OPEN).toBool();
}

void announce(QLabel* label, const QString& text) {
    label->setText(text);
    label->show();
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != label)
        focus->setAccessibleDescription(text);  // heard as a change of the focused control
}

}  // namespace tallyforge::app

// The main menu, its actions and the keys that open it.
#include "app/main_menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/invoice_page.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_words.h"

namespace tallyforge::app {
namespace {

// Alt pressed and released with no other key between opens the menu, as it opens a menu bar.
class AltOpensMenu : public QObject {
public:
    // Parented to the button, so it is deleted along with it; the filter sits on the whole
    // application so it sees Alt whichever widget has the focus.
    AltOpensMenu(QPushButton* button) : QObject(button), button_(button) {
        qApp->installEventFilter(this);
    }

protected:
    // Tracks whether Alt went down and up with nothing in between. For example, Alt pressed and
    // then Tab pressed: the Tab press sets alone_ to false, so the Alt release opens nothing. It
    // always returns false, so no event is taken from its target.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The press of Alt itself may or may not carry its own modifier (X11 reports the
            // state before the key); any other modifier means a combination.
            alone_ = key->key() == Qt::Key_Alt && !key->isAutoRepeat() &&
                     (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeated releases are skipped along with the presses, so a held Alt still
            // counts as one press.
            if (key->key() == Qt::Key_Alt && alone_ && !key->isAutoRepeat()) {
                alone_ = false;
                // Only the active window opens its menu, and not while a popup such as a combo box
                // list or this menu is up.
                if (button_->window()->isActiveWindow() && !QApplication::activePopupWidget())
                    open_main_menu(button_);
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            alone_ = false;
        }
        return false;
    }

private:
    QPushButton* button_;
    bool alone_ = false;
};

struct Entry {
    const char* text;
    const char* keys;  // empty: no shortcut
    const char* name;
};

}  // namespace

QPushButton* build_main_menu(Tallyforge& window) {
    auto* button = new QPushButton(&window);
    button->setObjectName(QStringLiteral("main_menu_button"));
    // The accessible name is set apart from the text, so a screen reader says "Menu" rather than
    // the symbol.
    button->setText(Words::tr("\u2630  Menu"));
    button->setAccessibleName(Words::tr("Menu"));
    button->setToolTip(Words::tr("Menu (F10)"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(34);
    secondary_button(button);

    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("main_menu"));
    menu->setAccessibleName(Words::tr("Menu"));
    button->setMenu(menu);

    Tallyforge* w = &window;
    // Each action belongs to the window and is also listed in the menu. Its text is translated
    // when it is built, from the source string that the call site marks.
    const auto add = [&](const char* text, const char* keys, const char* name, auto run) {
        auto* action = new QAction(Words::tr(text), &window);
        action->setObjectName(QLatin1String(name));
        // An empty `keys` string starts with its terminator, so the test fails and no shortcut is
        // bound.
        if (*keys) {
            action->setShortcut(QKeySequence(QLatin1String(keys)));
            // Bound for the whole application, whichever widget has the focus.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        QObject::connect(action, &QAction::triggered, w, run);
        window.addAction(action);  // its keys work while the menu is closed
        menu->addAction(action);
        return action;
    };
    // leave_page() may refuse, and then the current page stays as it is. The page-switching
    // entries all check it first.
    add(QT_TRANSLATE_NOOP("Words", "&New invoice"), "Ctrl+N", "action_new_invoice", [w] {
        if (w->leave_page()) w->new_invoice();
    });
    QAction* save = add(QT_TRANSLATE_NOOP("Words", "&Save invoice"), "Ctrl+S",
                        "action_save_invoice", [w] {
        // These entries act on the invoice page when it is on show and do nothing otherwise.
        if (InvoicePage* page = w->invoice_page()) page->save_invoice(false);
    });
    QAction* issue = add(QT_TRANSLATE_NOOP("Words", "&Issue invoice\u2026"), "Ctrl+I",
                         "action_issue_invoice", [w] {
        if (InvoicePage* page = w->invoice_page()) page->issue_invoice();
    });
    QAction* print = add(QT_TRANSLATE_NOOP("Words", "&Print invoice\u2026"), "Ctrl+P",
                         "action_print_invoice", [w] {
        if (InvoicePage* page = w->invoice_page()) page->print_invoice();
    });
    QAction* undo = add(QT_TRANSLATE_NOOP("Words", "&Undo remove line"), "Ctrl+Z",
                        "action_undo_remove_line", [w] {
        if (InvoicePage* page = w->invoice_page()) page->undo_remove_line();
    });
    menu->addSeparator();
    add("&Dashboard", "", "action_dashboard", [w] {
        if (w->leave_page()) w->show_dashboard();
    });
    add(QT_TRANSLATE_NOOP("Words", "Invoice &history"), "Ctrl+F", "action_history", [w] {
        if (w->leave_page()) w->show_history();
    });
    add("S&ettings", "", "action_settings", [w] {
        if (w->leave_page()) w->show_settings();
    });
    menu->addSeparator();
    add("&Help", "F1", "action_help",
        [w] { w->dialogs().information(w, Words::tr("Tallyforge help"), help_text()); });
    add("&Quit", "Ctrl+Q", "action_quit", [w] { w->close(); });

    // The invoice's own entries name what they would do only where there is an invoice.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [w, save, issue, print, undo] {
        InvoicePage* page = w->invoice_page();
        save->setEnabled(page != nullptr);
        issue->setEnabled(page != nullptr);
        print->setEnabled(page != nullptr);
        // Undo also needs a removed line to bring back, not only an invoice.
        undo->setEnabled(page && page->can_undo_remove_line());
    });
    // Disabled entries would also swallow their keys; they are enabled again once it closes.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [save, issue, print, undo] {
        for (QAction* a : {save, issue, print, undo}) a->setEnabled(true);
    });

    // F10 opens the menu from any widget. If the menu is already open, open_main_menu() ignores
    // it.
    auto* f10 = new QAction(&window);
    f10->setObjectName(QStringLiteral("action_open_menu"));
    f10->setShortcut(QKeySequence(Qt::Key_F10));
    f10->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(f10, &QAction::triggered, button, [button] { open_main_menu(button); });
    window.addAction(f10);
    // Owned by the button through its parent, so the pointer need not be kept.
    new AltOpensMenu(button);
    return button;
}

// Pops the menu up just below the button with their right edges lined up. For example, a button
// 120 wide and a menu 200 wide give x = 120 − 200 = −80, so the menu reaches 80 pixels to the left
// of the button.
void open_main_menu(QPushButton* button) {
    QMenu* menu = button->menu();
    // Returning when the menu is visible keeps F10 or Alt from popping it up a second time.
    if (!menu || menu->isVisible()) return;
    menu->popup(
        button->mapToGlobal(QPoint(button->width() - menu->sizeHint().width(), button->height())));
    const QList<QAction*> actions = menu->actions();
    // The first entry is highlighted at once, so the arrows and Enter work without a mouse.
    if (!actions.isEmpty()) menu->setActiveAction(actions.front());
}

// The shortcuts listed here repeat the keys bound in build_main_menu(); changing a binding there
// does not change this text. A tab separates each key from its meaning.
QString help_text() {
    return Words::tr(
        "First steps\n"
        "1. Settings: enter your business profile (name, address, tax defaults) and choose "
        "your logo.\n"
        "2. New Invoice: fill in the customer and the items, then Save.\n"
        "3. Export the invoice as PDF, Excel, CSV, JSON or an e-invoice, or print it.\n"
        "\n"
        "Shortcuts\n"
        "Ctrl+N\tNew invoice\n"
        "Ctrl+S\tSave the invoice\n"
        "Ctrl+I\tIssue the invoice (makes it final)\n"
        "Ctrl+P\tPrint the invoice\n"
        "Ctrl+Z\tUndo the last removed line (outside a text field)\n"
        "Ctrl+F\tInvoice history\n"
        "Ctrl+Q\tQuit\n"
        "F10 or Alt\tOpen the menu\n"
        "Alt+Down\tOpen the calendar of a date field\n"
        "F1\tThis help");
}

}  // namespace tallyforge::app

// The window as a screen reader sees it: the e-invoice menu and its items under the button
// that opens it, the e-invoice details as an expandable button, the connection test's
// result announced, and a name for every control that takes the focus. (The offscreen
// platform has no accessibility bridge, so the events themselves are not heard here.)
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

QAccessibleInterface* reader(QObject* object) { return QAccessible::queryAccessibleInterface(object); }


// What a reader calls the widget: its interface's name.
QString spoken_name(QWidget* widget) { return reader(widget)->text(QAccessible::Name).trimmed(); }

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void the_einvoice_menu_and_its_items_are_under_the_button() {
        WindowFixture f;
        f.window().new_invoice();
        f.activate();
        auto* button = f.find<QPushButton>("top_einvoice");
        QAccessibleInterface* face = reader(button);
        QCOMPARE(face->role(), QAccessible::ButtonMenu);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("E-invoice"));
        QVERIFY(face->state().hasPopup);
        QVERIFY(face->state().collapsed);
        QCOMPARE(face->childCount(), 0);

        // Opened from the keyboard; looked at while open, then closed with Escape.
        QStringList items;
        QAccessible::Role menu_role = QAccessible::NoRole;
        bool expanded = false, first_item_focused = false;
        QTimer::singleShot(50, [&] {
            QMenu* menu = button->menu();
            expanded = face->state().expanded;
            if (face->childCount() == 1) {
                QAccessibleInterface* open = face->child(0);
                menu_role = open->role();
                for (int i = 0; i < open->childCount(); ++i)
                    if (open->child(i)->role() == QAccessible::MenuItem)
                        items << open->child(i)->text(QAccessible::Name);
            }
            // A reader is told of the open menu through its focused first item.
            first_item_focused = menu->activeAction() == menu->actions().first();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(menu_role, QAccessible::PopupMenu);
        QVERIFY(expanded);
        QVERIFY(first_item_focused);
        QCOMPARE(items, (QStringList{"XRechnung CII", "XRechnung UBL", "Peppol UBL", "Factur-X PDF"}));
        QTRY_COMPARE(face->childCount(), 0);
    }

    void the_einvoice_details_are_an_expandable_button() {
        WindowFixture f;
        f.window().new_invoice();
        f.activate();
        auto* toggle = f.find<QToolButton>("einvoice_details_toggle");
        QAccessibleInterface* face = reader(toggle);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("E-invoice details"));
        QVERIFY(face->state().expandable);
        QVERIFY(face->state().collapsed);
        QVERIFY(!face->state().checkable);
        // Pressed as a reader presses it, then with the keyboard.
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(f.find("einvoice_details_body")->isVisible());
        QVERIFY(face->state().expanded);
        QVERIFY(!face->state().collapsed);
        toggle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toggle, Qt::Key_Space);
        QVERIFY(!f.find("einvoice_details_body")->isVisible());
        QVERIFY(face->state().collapsed);
    }

    void the_connection_test_result_is_announced() {
        WindowFixture f;
        f.window().show_settings();
        f.activate();
        auto* test = f.find<QPushButton>("books_test_connection");
        test->setFocus(Qt::TabFocusReason);
        QTest::keyClick(test, Qt::Key_Space);
        QWidget* result = f.find("books_test_result");
        const QString said = f.text("books_test_result");
        QVERIFY(said.startsWith(QStringLiteral("This computer's file opens")));
        QCOMPARE(reader(result)->text(QAccessible::Name), said);
        // The button that asked, which keeps the focus, hears it as its description.
        QCOMPARE(QApplication::focusWidget(), test);
        QCOMPARE(reader(test)->text(QAccessible::Description), said);
    }

    // Every control of every page that takes the focus, and the edit inside each editable
    // drop-down, has a name a reader can say.
    void every_focusable_control_has_a_name() {
        WindowFixture f([] { store_invoice({"INV-1"}); });
        const auto pages = {std::make_pair("dashboard", &app::Tallyforge::show_dashboard),
                            std::make_pair("invoice", &app::Tallyforge::new_invoice),
                            std::make_pair("history", &app::Tallyforge::show_history),
                            std::make_pair("settings", &app::Tallyforge::show_settings)};
        for (const auto& [page_name, show] : pages) {
            (f.window().*show)();
            if (f.workspace()) f.click("einvoice_details_toggle");  // its fields too
            if (QWidget* test = f.find("books_test_connection")) f.click(test);
            QApplication::processEvents();
            QWidget* page = f.find("page_frame");
            int looked_at = 0;
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(page)) continue;
                const bool stop = (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
                auto* combo = qobject_cast<QComboBox*>(w->parentWidget());
                const bool inner_edit = combo && combo->lineEdit() == w;
                if (!stop && !inner_edit) continue;
                ++looked_at;
                QVERIFY2(!spoken_name(w).isEmpty(),
                         qPrintable(QStringLiteral("%1: %2 (%3)")
                                        .arg(QLatin1String(page_name), w->objectName(),
                                             QLatin1String(w->metaObject()->className()))));
            }
            QVERIFY2(looked_at > 2, page_name);
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

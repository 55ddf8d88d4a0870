// The window used without a mouse and with a careless one: the wheel over drop-downs, the
// customer pick, select-all in amount entries, Return on buttons and list rows, the Tab
// chain, the focus after a new invoice, End in a long history and the focus ring.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "app/history_page.h"
#include "app/invoice_list_view.h"
#include "app/invoice_page.h"
#include "app/item_row.h"
#include "app/palette.h"
#include "app/window_style.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// One notch of the wheel, downwards, over the middle of `widget`.
void wheel_down(QWidget* widget) {
    // The centre of the widget's own rectangle, in its local coordinates. The same point mapped to
    // the screen is the event's global position.
    const QPointF at = QRectF(widget->rect()).center();
    // An angle delta of -120 on the vertical axis is one wheel notch turned towards the user,
    // which scrolls down. The event carries no buttons, no modifiers and no scroll phase, and is
    // not inverted.
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the event at once, so its effect can be checked on the next line. A wheel
    // event the widget ignores is passed on to its parents, which is how the page's scroll area
    // can receive it.
    QApplication::sendEvent(widget, &wheel);
}

// The vertical scroll bar of the scroll area named "invoice_scroll", looked up again on each call.
QScrollBar* page_scroll(WindowFixture& f) {
    return f.find<QScrollArea>("invoice_scroll")->verticalScrollBar();
}

// Makes the fixture's window the active window and waits until it is reported active.
// QApplication::focusWidget reports the focus only inside the active window, and the key clicks
// and focus checks in the tests rely on it.
void activate(WindowFixture& f) {
    f.window().activateWindow();
    QApplication::setActiveWindow(&f.window());
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
}

// A customer with details, stored by a save, and a fresh invoice on show afterwards.
void store_customer(WindowFixture& f) {
    // Starts a fresh invoice so the details below go into an empty form.
    f.window().new_invoice();
    f.type_minimal_invoice("Acme Ltd");
    f.set("customer_phone", "555-0199");
    f.set("customer_email", "ap@acme.example");
    f.set("customer_address", "7 Mill Lane");
    // The save must succeed so that the customer, with its phone, email and address, is stored for
    // later picks.
    QVERIFY(f.click("top_save"));
    // The fixture's record of the dialogs shown by the save is cleared, so later checks start from
    // none.
    f.dialogs().forget();
    // A second fresh invoice leaves the customer fields empty, so a test can tell a pick apart
    // from text left over.
    f.window().new_invoice();
}

// Whether the whole of `widget` shows in the workspace's scrolling view.
bool in_view(QWidget* widget) {
    // The scroll area is looked up from the widget's top-level window, so that window must hold
    // one named "invoice_scroll".
    auto* area = widget->window()->findChild<QScrollArea*>("invoice_scroll");
    // The widget's rectangle mapped into viewport coordinates. mapTo needs the viewport to be an
    // ancestor of the widget.
    const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    // contains with a rectangle is true only when all of it lies inside, so a control cut at an
    // edge counts as out of view.
    return area->viewport()->rect().contains(shown);
}

// The widgets that Tab visits from `start`, `count` presses, by accessible name or else
// object name.
QStringList tab_chain(QWidget* start, int count) {
    // The Tab focus reason focuses the start as Tab would. The first name recorded is that of
    // whichever widget ends up with the focus.
    start->setFocus(Qt::TabFocusReason);
    QStringList names;
    const auto name = [](const QWidget* w) {
        // The accessible name wins when it is set. That is why the expected lists mix readable
        // names such as "Business name" with object names such as "top_save".
        return w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
    };
    names << name(QApplication::focusWidget());
    // `count` names take count - 1 presses. For a count of 3, the chain is the start and the next
    // two stops.
    for (int i = 1; i < count; ++i) {
        // Each Tab goes to the current focus widget, so the chain follows wherever the focus
        // moved.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << name(QApplication::focusWidget());
    }
    return names;
}

}  // namespace

// QTest runs each private slot as one test, and each test builds its own WindowFixture. A slot
// ending in _data supplies the rows for the slot with the same name without that ending.
class KeyboardAndWheelTest : public QObject {
    Q_OBJECT
private slots:
    void wheel_over_an_unfocused_drop_down_scrolls_the_page() {
        WindowFixture f;
        // At this size the page is taller than the view, which the check below needs so the page
        // has room to scroll.
        f.window().resize(1180, 760);
        store_customer(f);
        QApplication::processEvents();
        auto* status = f.find<QComboBox>("status");
        auto* customer = f.find<QComboBox>("customer_combo");
        QVERIFY(page_scroll(f)->maximum() > 0);  // the page is taller than the window
        // The customer box is tried first, then the status box, each from the same starting state.
        for (QComboBox* combo : {customer, status}) {
            SCOPED_TRACE(combo->objectName().toStdString());
            // The focus is put elsewhere, so the drop-down under the wheel is unfocused.
            f.find("business_name")->setFocus();
            // Half-way down leaves room to scroll further, so a rise in the value shows that the
            // wheel reached the page.
            page_scroll(f)->setValue(page_scroll(f)->maximum() / 2);
            const int before = page_scroll(f)->value();
            const QString text = combo->currentText();
            // Four notches over the box must leave its text as it was and move the page down.
            for (int i = 0; i < 4; ++i) wheel_down(combo);
            QCOMPARE(combo->currentText(), text);
            QVERIFY(page_scroll(f)->value() > before);
        }
        // The phone stays empty, so the wheel did not pick the stored customer either.
        QCOMPARE(f.text("customer_phone"), QString());
        // StrongFocus takes the focus by Tab and by click but not by the wheel, so turning the
        // wheel over the box does not focus it.
        QCOMPARE(combo_policy(status), Qt::StrongFocus);

        // Focused, the status box takes the wheel; the customer box never picks by it.
        activate(f);
        // Activating the window first lets setFocus give the status box the keyboard focus, and
        // once focused it takes the wheel itself.
        status->setFocus();
        // Starting from "Unpaid", one notch down moves to the next entry, which the check expects
        // to be "Partial".
        status->setCurrentIndex(status->findText("Unpaid"));
        wheel_down(status);
        QCOMPARE(status->currentText(), QStringLiteral("Partial"));
        // Even when focused, the customer box must neither pick a stored entry by the wheel nor
        // fill in the phone.
        customer->setFocus();
        wheel_down(customer);
        QCOMPARE(f.text("customer_combo"), QString());
        QCOMPARE(f.text("customer_phone"), QString());
    }

    void only_a_pick_from_the_open_list_fills_the_customer() {
        WindowFixture f;
        store_customer(f);
        activate(f);
        auto* combo = f.find<QComboBox>("customer_combo");
        // Return on a typed name that matches a stored customer is no pick.
        f.set("customer_combo", "Acme Ltd");
        // Return on the editable box's line edit, with typed text equal to the stored name, must
        // not fill in the customer's details.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(f.text("customer_phone"), QString());
        // Nor are Up and Down on the closed box.
        f.set("customer_combo", "");
        // Down, Up and Down again on the closed box must leave its text and the phone empty.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(combo, key);
        QCOMPARE(f.text("customer_combo"), QString());
        QCOMPARE(f.text("customer_phone"), QString());
        // Choosing the entry in the open list is.
        combo->showPopup();
        // QTRY_VERIFY keeps processing events until the popup's list shows or its timeout passes.
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // Row 0 of the box's model holds the stored customer. The click lands at the centre of
        // that row's rectangle in the list's viewport.
        const QRect item = list->visualRect(combo->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        // The text is polled until the pick is applied. The phone, email and address must then
        // hold the values that store_customer saved.
        QTRY_COMPARE(f.text("customer_combo"), QStringLiteral("Acme Ltd"));
        QCOMPARE(f.text("customer_phone"), QStringLiteral("555-0199"));
        QCOMPARE(f.text("customer_email"), QStringLiteral("ap@acme.example"));
        QCOMPARE(f.text("customer_address"), QStringLiteral("7 Mill Lane"));
    }

    void double_click_in_an_amount_entry_selects_the_whole_text() {
        WindowFixture f;
        f.window().new_invoice();
        activate(f);
        // The unit price entry of the invoice's first row is tried first, then the discount entry.
        auto* price = f.workspace()->item_rows().front()->unit_price();
        for (QLineEdit* entry : {price, f.find<QLineEdit>("discount")}) {
            SCOPED_TRACE(entry->objectName().toStdString());
            entry->setText(QStringLiteral("12.50"));
            // A point 12 pixels in from the right edge, at half the height, lies on the text's
            // last characters. The single click first places the cursor there.
            const QPoint at(entry->width() - 12, entry->height() / 2);
            QTest::mouseClick(entry, Qt::LeftButton, {}, at);
            QTest::mouseDClick(entry, Qt::LeftButton, {}, at);
            QApplication::processEvents();
            // The double click must select the whole of "12.50", so the 9 typed below replaces it
            // and leaves "9".
            QCOMPARE(entry->selectedText(), QStringLiteral("12.50"));
            QTest::keyClick(entry, Qt::Key_9);
            QCOMPARE(entry->text(), QStringLiteral("9"));
        }
    }

    void return_presses_a_focused_button() {
        WindowFixture f;
        f.window().new_invoice();
        activate(f);
        auto* add = f.find<QPushButton>("add_product");
        add->setFocus();
        // Return on the focused button acts as a click, so the fresh invoice's one row becomes
        // two.
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(f.workspace()->item_rows().size(), std::size_t{2});
        // The keypad's Enter carries KeypadModifier, and it too adds a row, making three.
        QTest::keyClick(add, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.workspace()->item_rows().size(), std::size_t{3});
    }

    void tab_follows_the_page_as_it_reads() {
        WindowFixture f;
        f.window().new_invoice();
        auto* page = f.workspace();
        // A second row makes the chain cover two lines and shows how Tab passes from one line to
        // the next.
        page->add_item_row();
        QApplication::processEvents();  // the page's widgets are shown once the loop runs
        activate(f);
        // The stops in page order: the top toolbar, the business and customer fields, five stops
        // per line, the add buttons, the totals fields and the bottom toolbar.
        const QStringList expected_start = {"top_save",
                                            "top_issue",
                                            "top_pdf",
                                            "top_excel",
                                            "top_csv",
                                            "top_json",
                                            "top_einvoice",
                                            "top_clear",
                                            "Business name",
                                            "Invoice number",
                                            "Invoice date",
                                            "Due date",
                                            "choose_invoice_logo",
                                            "remove_invoice_logo",
                                            "Customer name",
                                            "Phone",
                                            "Email",
                                            "Address",
                                            "einvoice_details_toggle",
                                            "Document language",
                                            "Description, line 1",
                                            "Unit price / rate, line 1",
                                            "Qty / Hours, line 1",
                                            "Receipt #, line 1",
                                            "Remove line item, line 1",
                                            "Description, line 2",
                                            "Unit price / rate, line 2",
                                            "Qty / Hours, line 2",
                                            "Receipt #, line 2",
                                            "Remove line item, line 2",
                                            "add_product",
                                            "add_hourly",
                                            "add_flat_service",
                                            "rates_per_line",
                                            "Notes",
                                            "Payment terms",
                                            "Tax rate %",
                                            "Discount",
                                            "Amount paid",
                                            "Status",
                                            "add_allowance_charge",
                                            "bottom_save",
                                            "bottom_pdf",
                                            "bottom_excel",
                                            "bottom_csv",
                                            "bottom_json",
                                            "bottom_einvoice",
                                            "bottom_clear"};
        // One name is taken per stop, starting from the top Save, as many as the list holds.
        const QStringList chain = tab_chain(f.find("top_save"), expected_start.size());
        // Both chains are joined into one string, so a mismatch prints them whole, side by side.
        QCOMPARE(chain.join(" | "), expected_start.join(" | "));
        // Opened, the e-invoice details come right after their button, as they read.
        f.find<QWidget>("einvoice_details_toggle")->setFocus(Qt::TabFocusReason);
        // Space on the focused toggle opens the e-invoice details. Their fields then sit between
        // the toggle and "Document language" in the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Fifteen stops: the toggle, its details' fields, then the three stops that follow them.
        QCOMPARE(
            tab_chain(f.find("einvoice_details_toggle"), 15).join(" | "),
            QStringList({"einvoice_details_toggle", "Street", "Post code", "City", "Country code",
                         "VAT identifier", "Buyer reference", "Electronic address",
                         "Address scheme", "Delivery date", "VAT category at 0 %",
                         "Exemption reason", "Document language", "Description, line 1",
                         "Unit price / rate, line 1"})
                .join(" | "));
        // No scroll area is a stop of its own.
        for (auto* area : f.window().findChildren<QScrollArea*>())
            QCOMPARE(area->focusPolicy(), Qt::NoFocus);
    }

    // Each row names an add button and the description its new line starts with. That description
    // is empty for a product and a set text for the hourly and flat-service lines.
    void an_add_button_puts_the_focus_on_the_new_line_in_view_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("description");
        QTest::newRow("product") << "add_product"
                                 << "";
        QTest::newRow("hourly") << "add_hourly"
                                << "Labor / Service (hourly)";
        QTest::newRow("flat service") << "add_flat_service"
                                      << "Service fee";
    }
    void an_add_button_puts_the_focus_on_the_new_line_in_view() {
        QFETCH(QString, button);
        QFETCH(QString, description);
        WindowFixture f;
        f.window().new_invoice();
        // At the minimum size the page is taller than the view, so the new line can only be in
        // view if the page scrolls to it.
        f.window().resize(f.window().minimumSize());
        activate(f);
        // Eight more rows on top of the fresh invoice's one make nine, so the first add makes 10
        // lines and the second 11.
        for (int i = 0; i < 8; ++i) f.workspace()->add_item_row();
        auto* add = f.find<QPushButton>(button);
        for (std::size_t lines = 10; lines <= 11; ++lines) {
            // Clicked the first time, Return on the focused button the second.
            if (lines == 10) {
                f.click(add);
            } else {
                add->setFocus(Qt::TabFocusReason);
                QTest::keyClick(add, Qt::Key_Return);
            }
            // Pending events are processed before the checks, so the new row's layout and any
            // scrolling have taken effect.
            QApplication::processEvents();
            QCOMPARE(f.workspace()->item_rows().size(), lines);
            // The new line is the last row. Its description entry must hold the focus, start with
            // the row's text and lie wholly in the view.
            QLineEdit* typed = f.workspace()->item_rows().back()->description();
            QCOMPARE(QApplication::focusWidget(), typed);
            QCOMPARE(typed->text(), description);
            QVERIFY(in_view(typed));
        }
    }

    void return_and_arrows_move_between_lines() {
        WindowFixture f;
        f.window().new_invoice();
        activate(f);
        app::InvoicePage* page = f.workspace();
        page->add_item_row();
        // Calls the given ItemRow accessor, passed as a member-function pointer, on the row at
        // `line`. The rows are held through smart pointers, hence get().
        const auto field = [&](std::size_t line, auto which) {
            return (page->item_rows()[line].get()->*which)();
        };
        // Return in the last field of a line goes to the next line, then onto a new one.
        field(0, &app::ItemRow::receipt)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), field(1, &app::ItemRow::description));
        QCOMPARE(page->item_rows().size(), std::size_t{2});
        field(1, &app::ItemRow::receipt)->setFocus(Qt::TabFocusReason);
        // On the last line the same key, here the keypad's Enter, appends a third row and focuses
        // its description.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(page->item_rows().size(), std::size_t{3});
        QCOMPARE(QApplication::focusWidget(), field(2, &app::ItemRow::description));
        // Return elsewhere in a line adds nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(page->item_rows().size(), std::size_t{3});
        // Up and Down keep the column and stop at the first and the last line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), field(1, &app::ItemRow::description));
        field(0, &app::ItemRow::quantity)->setFocus(Qt::TabFocusReason);
        // Up on the first line leaves the focus where it is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), field(0, &app::ItemRow::quantity));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), field(1, &app::ItemRow::quantity));
        field(2, &app::ItemRow::remove_button)->setFocus(Qt::TabFocusReason);
        // Down on the last line stays on its remove button, and Up from there keeps the same
        // column.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), field(2, &app::ItemRow::remove_button));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), field(1, &app::ItemRow::remove_button));
        // None of the arrow keys added a row.
        QCOMPARE(page->item_rows().size(), std::size_t{3});
    }

    // On a 30-line invoice at the smallest window, Tab through the whole page and round
    // to its top: every control that takes the focus is in view, whole.
    void tab_keeps_the_focused_control_in_view() {
        WindowFixture f;
        f.window().new_invoice();
        f.window().resize(f.window().minimumSize());
        activate(f);
        // Together with the fresh invoice's row, 29 more give the 30 lines.
        for (int i = 0; i < 29; ++i) f.workspace()->add_item_row();
        QApplication::processEvents();
        QWidget* last = f.find("bottom_clear");
        // Focusing the last control with the Tab reason scrolls the page to its end, so the scroll
        // bar must sit at its maximum.
        last->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(in_view(last));
        QScrollBar* scroll = page_scroll(f);
        QCOMPARE(scroll->value(), scroll->maximum());
        // Back to the top Save from the bottom, as Tab wraps round.
        QWidget* first = f.find("top_save");
        first->setFocus(Qt::TabFocusReason);
        // At most 200 Tab presses are sent, stopping when the focus reaches the bottom Clear. The
        // bound ends the loop if the chain never gets there, and the comparison after the loop
        // then fails.
        for (int i = 0; i < 200 && QApplication::focusWidget() != last; ++i) {
            QWidget* focus = QApplication::focusWidget();
            // Events are processed so the scroll caused by the previous Tab has happened before
            // the check.
            QApplication::processEvents();
            // The failure message names the out-of-view control by its object and accessible
            // names.
            QVERIFY2(in_view(focus),
                     qPrintable(focus->objectName() + " " + focus->accessibleName()));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), last);
        // Going back to the top Save must scroll the page back to its start, a value of 0.
        first->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(in_view(first));
        QCOMPARE(scroll->value(), 0);
    }

    void a_new_invoice_puts_the_focus_into_the_form() {
        // The setup stores a business name in the settings, so the new invoice's business name is
        // already filled.
        WindowFixture f([] {
            WindowFixture::store_settings([](SettingsRecord& s) { s.business_name = "Harbour"; });
        });
        activate(f);
        // Ctrl+N sent to the window opens a new invoice.
        QTest::keyClick(&f.window(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.workspace());
        // The business name is filled, the number and dates too: the customer is the first
        // empty field.
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("customer_combo"));
        // The second path, the dashboard and then the sidebar's invoice entry, must focus the same
        // field.
        f.window().show_dashboard();
        f.click("nav_invoice");
        QVERIFY(f.workspace());
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("customer_combo"));
    }

    void return_on_a_list_row_opens_the_invoice() {
        WindowFixture f([] {
            // Two stored invoices, each with a number and a date.
            store_invoice({"INV-A", "2025-03-01"});
            store_invoice({"INV-B", "2025-03-02"});
        });
        activate(f);
        f.window().show_history();
        auto* list = f.find<app::InvoiceListView>("history_tree");
        list->setFocus();
        // Row 1 holds INV-A, so the list shows INV-B above it. Return there must open INV-A in the
        // workspace.
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(f.workspace());
        QCOMPARE(f.text("invoice_number"), QStringLiteral("INV-A"));
    }

    void end_reaches_the_last_matching_invoice() {
        // Stores 1600 invoices, more than the history list loads at first.
        WindowFixture f([] { store_bulk_invoices(1600, 10.0); });
        activate(f);
        f.window().show_history();
        auto* list = f.find<app::InvoiceListView>("history_tree");
        QVERIFY(list->model()->rowCount() < 1600);  // loaded a page at a time
        // End is tried with no modifier, with Ctrl and with Shift. Each must load every remaining
        // page and land on the last row, 1599.
        for (Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier},
              Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
            // Each try starts again from the first row, so an earlier End cannot leave the answer
            // in place.
            list->setCurrentIndex(list->model()->index(0, 0));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_End, mods);
            QCOMPARE(list->model()->rowCount(), 1600);
            QCOMPARE(list->currentIndex().row(), 1599);
        }
    }

    // Five controls on three pages, each tried in the light and the dark theme, give ten rows
    // named by theme and object name.
    void focused_controls_show_a_ring_with_contrast_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        for (const char* theme : {"light", "dark"}) {
            for (const auto& [page, name] :
                 std::initializer_list<std::pair<const char*, const char*>>{
                     {"invoice", "top_save"},
                     {"invoice", "top_clear"},
                     {"invoice", "nav_dashboard"},
                     {"settings", "backup_db"},
                     {"history", "history_export_register"}})
                QTest::newRow((std::string(theme) + " " + name).c_str()) << theme << page << name;
        }
    }
    void focused_controls_show_a_ring_with_contrast() {
        QFETCH(QString, theme);
        QFETCH(QString, page);
        QFETCH(QString, name);
        WindowFixture f([&] {
            // The setup stores the row's theme in the settings, so the window is styled with it.
            WindowFixture::store_settings(
                [&](SettingsRecord& s) { s.theme = theme.toStdString(); });
        });
        activate(f);
        // The page that holds the control is put on show.
        if (page == "invoice") f.window().new_invoice();
        if (page == "settings") f.window().show_settings();
        if (page == "history") f.window().show_history();
        auto* button = f.find<QPushButton>(name);
        QVERIFY2(button, qPrintable(name));
        // A control further down a long page is scrolled into view first, as Tab would.
        QApplication::processEvents();
        // Every enclosing scroll area scrolls the button into view with an 8-pixel margin, so its
        // edges and the pixels just outside it can be grabbed.
        for (QWidget* w = button->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(button, 8, 8);
        // The focus goes to the central widget, so the first grab shows the button unfocused.
        f.find("central")->setFocus();
        QApplication::processEvents();
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage focused = button->grab().toImage();
        // The two grabs must differ, so focusing changes what the button shows.
        QVERIFY(plain != focused);
        // The ring's colour at the middle of the left edge, against the colour just
        // outside the button.
        const QColor ring = focused.pixelColor(focused.width() > 0 ? 0 : 0, focused.height() / 2);
        QCOMPARE(ring.rgb(), app::focus_colour(button).rgb());
        // A point two pixels left of the button, mapped into window coordinates. A 1×1 grab of the
        // window there gives the background around the button.
        const QPoint outside = button->mapTo(&f.window(), QPoint(-2, button->height() / 2));
        const QColor around =
            f.window().grab(QRect(outside, QSize(1, 1))).toImage().pixelColor(0, 0);
        // The ring against that background must reach a contrast ratio of at least 3.
        QVERIFY2(app::contrast_ratio(ring, around) >= 3.0,
                 qPrintable(ring.name() + " on " + around.name()));
    }

    void a_focused_list_shows_the_ring() {
        // Each theme builds its own fixture, with one stored invoice so the list has a row.
        for (const char* theme : {"light", "dark"}) {
            SCOPED_TRACE(theme);
            WindowFixture f([&] {
                WindowFixture::store_settings([&](SettingsRecord& s) { s.theme = theme; });
                store_invoice({"INV-A"});
            });
            activate(f);
            f.window().show_history();
            auto* list = f.find<app::InvoiceListView>("history_tree");
            // The search box takes the focus first, so the first grab shows the list unfocused.
            f.find("history_search")->setFocus();
            QApplication::processEvents();
            const QImage plain = list->viewport()->grab().toImage();
            list->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage focused = list->viewport()->grab().toImage();
            QVERIFY(plain != focused);
            // The ring is read one pixel inside the viewport's left edge. It is compared for
            // contrast with the pixel at column 8, further inside the list.
            const QColor ring = focused.pixelColor(1, focused.height() / 2);
            QCOMPARE(ring.rgb(), app::focus_colour(list).rgb());
            const QColor inside = focused.pixelColor(8, focused.height() / 2);
            QVERIFY2(app::contrast_ratio(ring, inside) >= 3.0,
                     qPrintable(ring.name() + " on " + inside.name()));
        }
    }

private:
    // A plain private function rather than a slot, so QTest does not run it as a test.
    static Qt::FocusPolicy combo_policy(QComboBox* combo) { return combo->focusPolicy(); }
};

// Supplies main, which builds the application object and runs every test slot. The moc include
// below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(KeyboardAndWheelTest)
#include "keyboard_and_wheel_test.moc"

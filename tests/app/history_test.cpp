// The history page driven like a user: the search on every keystroke, the status filter,
// the selection rule, open, duplicate, mark paid, delete, the register export, and store
// failures shown in boxes.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "app/history_page.h"
#include "app/invoice_list_view.h"
#include "app/item_row.h"
#include "core/app_paths.h"
#include "core/database.h"
#include "core/vat_store.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"
#include "support/xlsx_reader.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using app::InvoiceListModel;
using app::InvoiceListView;
using Kind = ShownBox::Kind;

namespace {

// Drives the history page through its widgets as a user would and checks the list, the dialogs and
// the store after each action. HistoryWindow builds a window over five stored invoices, switches
// to the history page and clears any boxes shown so far, so each test starts from the same list
// and an empty box record. Widgets are found by object name and driven with QTest keys and mouse
// clicks. The fixture's dialog double records every box and file request and supplies scripted
// answers, and the tests compare those records as joined "kind: title: text" strings. A few tests
// change the store directly with database calls, or send it to a broken file, to check the page's
// reloads and error reports.
const QString SELECT_FIRST = QStringLiteral("information: Invoice history: Select an invoice first.");

// Five invoices; the list shows them as 5, 4, 3, 2, 1 (newest date first, then highest id).
void store_five() {
    // The due-day default of 14 is what a duplicate uses for its due date, and the symbol is the
    // one every money cell is expected to show.
    WindowFixture::store_settings([](SettingsRecord& s) {
        s.default_due_days = 14;
        s.currency_symbol = "\u00a3";
    });
    // Insertion order gives ids 1 to 5, so id 3 is the invoice with two lines and id 5 is the one
    // with the discount; later tests rely on these ids.
    store_invoice({.number = "INV-20250101-0001", .date = "2025-01-01", .customer = "Acme Ltd",
                   .total = 100});
    store_invoice({.number = "INV-20250201-0001", .date = "2025-02-01", .customer = "Bluewater Cafe",
                   .total = 200, .paid = 200, .status = "Paid"});
    store_invoice({.number = "INV-20250215-0001", .date = "2025-02-15", .customer = "Harbor Hotel",
                   .total = 300, .paid = 100, .status = "Partial", .tax_rate = 7.5,
                   .items = {{"Room hire", 120, 2, 240, "R-1"}, {"Catering", 60, 1, 60, ""}}});
    store_invoice({.number = "INV-20250301-0001", .date = "2025-03-01", .customer = "Acme Ltd",
                   .total = 400, .status = "Void"});
    store_invoice({.number = "INV-20250301-0002", .date = "2025-03-01", .customer = "Zed Paint",
                   .total = 50, .status = "Draft", .discount = 12.5});
}


// The constructor runs store_five before the window exists, so the first list load already sees
// all five invoices.
struct HistoryWindow : WindowFixture {
    HistoryWindow() : WindowFixture(store_five) {
        window().show_history();
        QApplication::processEvents();  // lays the new page out, as the event loop would
        // Clearing the record here keeps boxes from start-up out of what each test compares.
        dialogs().forget();
    }
    InvoiceListView* tree() const { return find<InvoiceListView>("history_tree"); }
    QLineEdit* search() const { return find<QLineEdit>("history_search"); }
    QComboBox* status() const { return find<QComboBox>("history_status"); }

    // Reads the number column of every row in view order, so it reflects searches, filters and
    // sorting as they appear on screen.
    QStringList numbers() const {
        QStringList out;
        for (int r = 0; r < tree()->model()->rowCount(); ++r)
            out << tree()->model()->index(r, InvoiceListModel::Number).data().toString();
        return out;
    }
    QString cell(int row, int column) const {
        return tree()->model()->index(row, column).data().toString();
    }
    void select_row(int row, Qt::KeyboardModifiers modifiers = {}) const {
        // Clicks the centre of the row's first cell, so the row must be laid out; modifiers let a
        // test extend the selection with Ctrl.
        const QPoint at = tree()->visualRect(tree()->model()->index(row, 0)).center();
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers, at);
    }
    // Every box shown since the page was built, as "kind: title: text | ...".
    QString boxes() {
        QStringList all;
        // Joining with " | " lets one comparison check both the order and the count of the boxes.
        for (const auto& b : dialogs().boxes()) all << describe(b);
        return all.join(" | ");
    }
};

// The expected list order: the two invoices sharing a date come with the higher id first, then the
// dates descend.
const QStringList ALL = {"INV-20250301-0002", "INV-20250301-0001", "INV-20250215-0001",
                         "INV-20250201-0001", "INV-20250101-0001"};

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    // The page opens with an empty search that has the focus, status "All" and every invoice
    // listed.
    void lists_every_invoice_newest_first_in_full_form() {
        HistoryWindow w;
        QCOMPARE(w.window().current_page(), QStringLiteral("history"));
        QCOMPARE(w.numbers(), ALL);
        QCOMPARE(w.search()->text(), QString());
        QVERIFY(w.search()->hasFocus());
        QCOMPARE(w.status()->currentText(), QStringLiteral("All"));
        // Fifteen rows is the visible-row count the list view gives to the history height.
        QCOMPARE(w.tree()->visible_rows(), 15);
        // Full rows carry the paid amount, shown with the settings' symbol.
        QCOMPARE(w.cell(2, InvoiceListModel::Paid), QStringLiteral("\u00a3100.00"));
        // Balance is total minus paid: 300 - 100 = 200 for the partly paid invoice in row 2.
        QCOMPARE(w.cell(2, InvoiceListModel::Balance), QStringLiteral("\u00a3200.00"));
        // The status box holds "All" plus six statuses, so index 6 is the last one, Void.
        QCOMPARE(w.status()->count(), 7);
        QCOMPARE(w.status()->itemText(6), QStringLiteral("Void"));
    }

    void every_keystroke_requeries_the_list() {
        HistoryWindow w;
        w.search()->setFocus();
        // Each pair is the text after one more typed character and the rows expected: "A" matches
        // all five without regard to case, "Ac" only the two invoices of one customer, and the
        // unmatched fourth letter leaves none.
        const QList<QPair<QString, int>> steps = {{"A", 5}, {"Ac", 2}, {"Acm", 2}, {"Acmx", 0}};
        for (const auto& [text, rows] : steps) {
            WindowFixture::type(w.search(), text.right(1));
            QCOMPARE(w.search()->text(), text);
            QCOMPARE(w.numbers().size(), rows);
        }
        // Backspace also requeries, and the two matches come back in list order.
        QTest::keyClick(w.search(), Qt::Key_Backspace);
        QCOMPARE(w.numbers(), (QStringList{"INV-20250301-0001", "INV-20250101-0001"}));
    }

    void search_matches_number_customer_date_and_status_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // "2025-02" matches the invoice dates of rows 2 and 3 only.
        QTest::newRow("year and month") << "2025-02" << QStringList{ALL[2], ALL[3]};
        // The search is a substring match without regard to case, so "PAID" finds both Paid and
        // Unpaid but not Partial.
        QTest::newRow("paid matches Paid and Unpaid") << "PAID" << QStringList{ALL[3], ALL[4]};
        QTest::newRow("customer, any case") << "harbor" << QStringList{ALL[2]};
        // A search of blanks only lists every invoice, as an empty one does.
        QTest::newRow("blanks only") << "   " << ALL;
        // Were "_" taken literally no row would match, since no number, customer, date or status
        // holds one; all five come back because it matches any single character.
        QTest::newRow("underscore stands for any one character") << "_" << ALL;
        // Customer e-mail addresses are stored, as the duplicate test shows, yet they are outside
        // the searched fields.
        QTest::newRow("an e-mail is not searched") << "billing@" << QStringList{};
    }
    void search_matches_number_customer_date_and_status() {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        HistoryWindow w;
        // replace_text sets the whole text in one step, so only the final text is checked.
        WindowFixture::replace_text(w.search(), search);
        QCOMPARE(w.numbers(), expected);
    }

    void picking_a_status_filters_and_keeps_the_search() {
        HistoryWindow w;
        WindowFixture::replace_text(w.search(), "2025");
        // Down from "All": Draft, Unpaid, Partial, Paid; each pick refreshes.
        for (int i = 0; i < 4; ++i) QTest::keyClick(w.status(), Qt::Key_Down);
        QCOMPARE(w.status()->currentText(), QStringLiteral("Paid"));
        // With the search "2025" every invoice matches, so the Paid filter alone leaves row 3.
        QCOMPARE(w.numbers(), QStringList{ALL[3]});
        // Four steps up return to "All", and the search text survives both changes of filter.
        for (int i = 0; i < 4; ++i) QTest::keyClick(w.status(), Qt::Key_Up);
        QCOMPARE(w.status()->currentText(), QStringLiteral("All"));
        QCOMPARE(w.numbers(), ALL);
        QCOMPARE(w.search()->text(), QStringLiteral("2025"));
    }

    void typed_status_applies_at_the_next_refresh_and_matches_exactly() {
        HistoryWindow w;
        // Typing into the status box sets text without choosing an item, so nothing is reloaded
        // until Refresh is pressed.
        WindowFixture::replace_text(w.status(), "Void");
        QCOMPARE(w.numbers(), ALL);  // typing alone runs nothing
        QVERIFY(w.click("history_refresh"));
        QCOMPARE(w.numbers(), QStringList{ALL[1]});
        // The lower-case "void" finds nothing, which shows the typed status is compared exactly,
        // case included.
        WindowFixture::replace_text(w.status(), "void");
        QVERIFY(w.click("history_refresh"));
        QCOMPARE(w.numbers(), QStringList{});
    }

    void commands_wait_for_a_selection_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("open") << "history_open";
        QTest::newRow("duplicate") << "history_duplicate";
        QTest::newRow("mark paid") << "history_mark_paid";
        QTest::newRow("delete") << "history_delete";
    }
    void commands_wait_for_a_selection() {
        QFETCH(QString, button);
        HistoryWindow w;
        // Each command is disabled until a row is selected; clicking it then must show no box and
        // change neither the page nor the list.
        auto* command = w.find<QPushButton>(button);
        QVERIFY(!command->isEnabled());
        QVERIFY(w.click(button));
        QCOMPARE(w.boxes(), QString());  // a disabled button does nothing
        QCOMPARE(w.window().current_page(), QStringLiteral("history"));
        QCOMPARE(w.numbers(), ALL);
        // Export works on the listed invoices, so it stays enabled without a selection.
        QVERIFY(w.find<QPushButton>("history_export_register")->isEnabled());
        w.select_row(2);
        QVERIFY(command->isEnabled());
        // A new search starts without a selection.
        WindowFixture::type(w.search(), "Acme");
        QVERIFY(!command->isEnabled());
    }

    // The keyboard alone: Down from the search enters the list on its first row, the arrows
    // move the selection, Return opens with the focus in the form, Delete asks.
    void the_list_is_used_with_the_keys() {
        {
            HistoryWindow w;
            w.activate();
            w.search()->setFocus();
            // Down in the search box moves the focus into the list and selects its first row.
            QTest::keyClick(w.search(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), w.tree());
            QCOMPARE(w.tree()->first_selected_id(), w.tree()->invoice_model().invoice_at(0).id);
            QVERIFY(w.find<QPushButton>("history_open")->isEnabled());
            // Two more Downs move a single selection to row 2; the arrows replace the selection
            // rather than extend it.
            QTest::keyClick(w.tree(), Qt::Key_Down);
            QTest::keyClick(w.tree(), Qt::Key_Down);
            QCOMPARE(w.tree()->selectionModel()->selectedRows().size(), 1);
            QCOMPARE(w.tree()->first_selected_id(), w.tree()->invoice_model().invoice_at(2).id);
            // Return opens the selected invoice and puts the focus in the form's first field.
            QTest::keyClick(w.tree(), Qt::Key_Return);
            QCOMPARE(w.window().current_page(), QStringLiteral("invoice"));
            QCOMPARE(w.text("invoice_number"), ALL[2]);
            QCOMPARE(QApplication::focusWidget(), w.find<QWidget>("business_name"));
        }
        {
            HistoryWindow w;
            w.activate();
            // Tabbed into, the list's current row is selected at once.
            w.tree()->setFocus(Qt::TabFocusReason);
            QVERIFY(w.tree()->selectionModel()->hasSelection());
            QTest::keyClick(w.tree(), Qt::Key_Down);
            // Down moves the selection from row 0 to row 1, which is then the row Delete acts on.
            QTest::keyClick(w.tree(), Qt::Key_Delete);  // no scripted answer: no
            QCOMPARE(w.boxes(), QStringLiteral(
                                    "question: Delete invoice: Permanently delete the selected invoice?"));
            QCOMPARE(w.numbers(), ALL);
            // With yes scripted, the second Delete removes row 1 and the other four keep their
            // order.
            w.dialogs().answer_question(true);
            QTest::keyClick(w.tree(), Qt::Key_Delete);
            QCOMPARE(w.numbers(), (QStringList{ALL[0], ALL[2], ALL[3], ALL[4]}));
        }
    }

    void a_heading_sorts_the_list_and_says_so() {
        HistoryWindow w;
        QHeaderView* header = w.tree()->header();
        // Row 0 is the newest invoice, whose customer sorts last by name.
        w.select_row(0);  // Zed Paint's invoice
        const auto customers = [&] {
            QStringList out;
            for (int r = 0; r < w.tree()->model()->rowCount(); ++r)
                out << w.cell(r, InvoiceListModel::Customer);
            return out;
        };
        const auto click_heading = [&](int column) {
            // The click lands 10 pixels inside the section's left edge at mid-height, inside the
            // heading under test.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        // A first click on a heading sorts ascending, and the view's description names the column
        // and the direction.
        click_heading(InvoiceListModel::Customer);
        QCOMPARE(customers(), (QStringList{"Acme Ltd", "Acme Ltd", "Bluewater Cafe", "Harbor Hotel",
                                           "Zed Paint"}));
        QCOMPARE(header->sortIndicatorSection(), int(InvoiceListModel::Customer));
        QCOMPARE(w.tree()->accessibleDescription(), QStringLiteral("Sorted by Customer, ascending"));
        // Only the sorted column's header carries an accessible description; the Total column's is
        // empty.
        QCOMPARE(w.tree()->model()->headerData(InvoiceListModel::Customer, Qt::Horizontal,
                                               Qt::AccessibleDescriptionRole),
                 QVariant(QStringLiteral("Sorted ascending")));
        QCOMPARE(w.tree()->model()->headerData(InvoiceListModel::Total, Qt::Horizontal,
                                               Qt::AccessibleDescriptionRole),
                 QVariant());
        // The selection stays on its invoice.
        QCOMPARE(w.cell(w.tree()->selectionModel()->selectedRows().front().row(),
                        InvoiceListModel::Customer),
                 QStringLiteral("Zed Paint"));
        // A second click on the same heading reverses the order, so the last name comes first.
        click_heading(InvoiceListModel::Customer);
        QCOMPARE(customers().front(), QStringLiteral("Zed Paint"));
        QCOMPARE(w.tree()->accessibleDescription(), QStringLiteral("Sorted by Customer, descending"));
        // Amounts sort as numbers, and a new search keeps the order.
        click_heading(InvoiceListModel::Total);
        // Money sorts by value: the first click on Total is ascending, giving 50 first and 400
        // last.
        QCOMPARE(w.cell(0, InvoiceListModel::Total), QStringLiteral("\u00a350.00"));
        QCOMPARE(w.cell(4, InvoiceListModel::Total), QStringLiteral("\u00a3400.00"));
        // The search reloads the list but keeps the Total order, so the 100 invoice comes before
        // the 400 one.
        WindowFixture::type(w.search(), "Acme");
        QCOMPARE(w.numbers(), (QStringList{"INV-20250101-0001", "INV-20250301-0001"}));
    }

    // Sorted, the list is the whole book's, not only its first page.
    void a_sorted_long_list_holds_every_invoice() {
        // A bare fixture with 1200 stored invoices, more than one page of the list.
        WindowFixture f([] { store_bulk_invoices(1200, 10.0); });
        f.window().show_history();
        auto* tree = f.find<InvoiceListView>("history_tree");
        // Before sorting, the model holds only its first page.
        QCOMPARE(tree->model()->rowCount(), InvoiceListModel::PAGE_SIZE);
        // Sorting loads the whole list, so descending numbers run from the highest bulk number
        // down to the lowest.
        tree->sortByColumn(InvoiceListModel::Number, Qt::DescendingOrder);
        QCOMPARE(tree->model()->rowCount(), 1200);
        QCOMPARE(tree->model()->index(0, InvoiceListModel::Number).data().toString(),
                 QStringLiteral("BULK-01200"));
        QCOMPARE(tree->model()->index(1199, InvoiceListModel::Number).data().toString(),
                 QStringLiteral("BULK-00001"));
        QApplication::processEvents();
        // After layout, the scroll bar shows that not all 1200 rows fit.
        QVERIFY(tree->verticalScrollBar()->isVisible());  // rows are hidden below
    }

    void double_click_on_empty_space_asks_for_a_selection() {
        HistoryWindow w;
        // Five pixels above the bottom of a viewport sized for fifteen rows lies below the five
        // rows, on no item.
        const QPoint below(20, w.tree()->viewport()->height() - 5);
        QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, below);
        // The single click on empty space leaves no row selected, so the double-click reports the
        // need for a selection.
        QTest::mouseDClick(w.tree()->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(w.boxes(), SELECT_FIRST);
    }

    void open_and_double_click_load_the_invoice() {
        {
            HistoryWindow w;
            w.select_row(2);
            QVERIFY(w.click("history_open"));
            QCOMPARE(w.window().current_page(), QStringLiteral("invoice"));
            QCOMPARE(w.workspace()->save_state(), QStringLiteral("Editing INV-20250215-0001"));
            // Row 2 is the invoice stored third, whose id is 3.
            QCOMPARE(w.workspace()->current_invoice_id(), std::optional<std::int64_t>(3));
        }
        {
            HistoryWindow w;
            // A single click selects row 4 first, then the double-click opens it.
            const QPoint at = w.tree()->visualRect(w.tree()->model()->index(4, 0)).center();
            QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w.tree()->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(w.window().current_page(), QStringLiteral("invoice"));
            QCOMPARE(w.text("invoice_number"), QStringLiteral("INV-20250101-0001"));
        }
    }

    void duplicate_fills_a_new_unsaved_invoice_from_the_source() {
        HistoryWindow w;
        // The source has a paid amount and a Partial status; the copy must drop both.
        w.select_row(2);  // Partial, tax 7.5, no discount, two lines
        QVERIFY(w.click("history_duplicate"));
        QCOMPARE(w.window().current_page(), QStringLiteral("invoice"));
        app::InvoicePage* page = w.workspace();
        QVERIFY(page);
        const QDate today = QDate::currentDate();
        // A duplicate has no id until it is saved.
        QCOMPARE(page->current_invoice_id(), std::nullopt);
        QCOMPARE(w.text("business_name"), QStringLiteral("Zelvio Test Co"));
        // The new number and dates come from today: the number uses today's date with sequence
        // 0001, and the due date is 14 days on, from the settings stored for the test.
        QCOMPARE(w.text("invoice_number"),
                 QStringLiteral("INV-%1-0001").arg(today.toString("yyyyMMdd")));
        QCOMPARE(w.text("invoice_date"), today.toString(Qt::ISODate));
        QCOMPARE(w.text("due_date"), today.addDays(14).toString(Qt::ISODate));
        QCOMPARE(w.text("customer_combo"), QStringLiteral("Harbor Hotel"));
        QCOMPARE(w.text("customer_phone"), QStringLiteral("555-0100"));
        QCOMPARE(w.text("customer_email"), QStringLiteral("billing@example.com"));
        QCOMPARE(w.text("customer_address"), QStringLiteral("1 Main Street\nSpringfield"));
        QCOMPARE(w.text("tax_rate"), QStringLiteral("7.5"));
        // The source has no discount, so the field stays empty rather than showing zero.
        QCOMPARE(w.text("discount"), QString());
        QCOMPARE(w.text("amount_paid"), QString());
        // Paid amount and status are not copied; a copy always starts Unpaid.
        QCOMPARE(w.text("status"), QStringLiteral("Unpaid"));
        QCOMPARE(w.text("notes_text"), QStringLiteral("Notes of INV-20250215-0001"));
        QCOMPARE(w.text("terms_text"), QStringLiteral("Net 30"));
        QCOMPARE(page->item_rows().size(), std::size_t(2));
        QCOMPARE(page->save_state(),
                 QStringLiteral("Duplicated from INV-20250215-0001 \u2022 not saved"));

        // Saving stores a new invoice and leaves the source as it was.
        QVERIFY(page->save_invoice(true));
        // Saving the duplicate adds a sixth invoice, and the source keeps its Partial status and
        // its two lines.
        const auto rows = database::list_invoices();
        QCOMPARE(rows.size(), std::size_t(6));
        const auto source = database::get_invoice(3);
        QCOMPARE(source.invoice.record.status, std::string("Partial"));
        QCOMPARE(source.items.size(), std::size_t(2));
    }

    void duplicate_carries_the_lines_rates_and_the_discounts_before_tax() {
        HistoryWindow w;
        InvoiceVat vat;
        // The first line keeps every default; the second has its own 19 % rate, category and unit
        // code.
        vat.lines = {LineVat{}, LineVat{19.0, "S", "", "HUR"}};
        AllowanceCharge charge;
        charge.charge = true;
        charge.amount = 5.0;
        charge.reason_code = "FC";
        vat.allowances_charges.push_back(charge);
        // The VAT data is saved for invoice 3 and read back, and the read-back value is what the
        // duplicate must equal.
        database::save_invoice_vat(3, vat);
        // The store keeps a line's data without what only repeats the defaults (S above 0 %).
        vat = database::load_invoice_vat(3);
        QCOMPARE(vat.lines.size(), std::size_t(2));
        QCOMPARE(vat.lines[1].tax_rate, std::optional<double>(19.0));
        QCOMPARE(vat.lines[1].unit_code, std::string("HUR"));
        // Row 2 is invoice 3, the one whose VAT data was just stored.
        w.select_row(2);  // INV-20250215-0001, two lines
        QVERIFY(w.click("history_duplicate"));
        app::InvoicePage* page = w.workspace();
        QVERIFY(page);
        QCOMPARE(page->vat().lines, vat.lines);
        QCOMPARE(page->vat().allowances_charges, vat.allowances_charges);
        // A per-line rate in the source turns on rates per line in the copy.
        QVERIFY(page->rates_per_line());
        // Filling the form from the source does not count as an unsaved change.
        QVERIFY(!page->has_unsaved_changes());
        QVERIFY(page->save_invoice(true));
        // After saving, the copy's own stored VAT data matches the source's.
        const InvoiceVat copied = database::load_invoice_vat(*page->current_invoice_id());
        QCOMPARE(copied.lines, vat.lines);
        QCOMPARE(copied.allowances_charges, vat.allowances_charges);
    }

    void duplicate_shows_zero_tax_and_a_two_decimal_discount_and_adds_no_empty_row() {
        HistoryWindow w;
        // Row 0 is invoice 5, stored with a discount of 12.5, no tax rate and no lines.
        w.select_row(0);  // Draft, tax 0, discount 12.5, no lines
        QVERIFY(w.click("history_duplicate"));
        QCOMPARE(w.text("tax_rate"), QStringLiteral("0"));
        // A zero tax rate shows as "0", while the discount shows with two decimals, 12.5 becoming
        // "12.50".
        QCOMPARE(w.text("discount"), QStringLiteral("12.50"));
        QCOMPARE(w.text("status"), QStringLiteral("Unpaid"));
        // A source without lines gives a copy without item rows; no blank row is added.
        QCOMPARE(w.workspace()->item_rows().size(), std::size_t(0));
    }

    void mark_paid_asks_and_refreshes_on_yes_only() {
        HistoryWindow w;
        w.select_row(4);
        // Scripted no: the question is shown, the row keeps its Unpaid status and the selection
        // stays.
        w.dialogs().answer_question(false);
        QVERIFY(w.click("history_mark_paid"));
        QCOMPARE(w.boxes(),
                 QStringLiteral("question: Mark paid: Set this invoice balance to $0 and status to Paid?"));
        // Row 4 is the oldest invoice, total 100 with nothing paid.
        QCOMPARE(w.cell(4, InvoiceListModel::Status), QStringLiteral("Unpaid"));
        QVERIFY(w.tree()->first_selected_id().has_value());

        // On yes the store is updated and the list reloaded: paid becomes the total, 100, and the
        // balance 100 - 100 = 0.
        w.dialogs().answer_question(true);
        QVERIFY(w.click("history_mark_paid"));
        QCOMPARE(w.cell(4, InvoiceListModel::Status), QStringLiteral("Paid"));
        QCOMPARE(w.cell(4, InvoiceListModel::Paid), QStringLiteral("\u00a3100.00"));
        QCOMPARE(w.cell(4, InvoiceListModel::Balance), QStringLiteral("\u00a30.00"));
        // The reload clears the selection.
        QCOMPARE(w.tree()->first_selected_id(), std::nullopt);
    }

    void delete_asks_and_removes_on_yes_only() {
        HistoryWindow w;
        // Row 1 is the voided invoice; with no scripted answer the question returns no and nothing
        // is removed.
        w.select_row(1);
        QVERIFY(w.click("history_delete"));  // no scripted answer: no
        QCOMPARE(w.boxes(),
                 QStringLiteral("question: Delete invoice: Permanently delete the selected invoice?"));
        QCOMPARE(w.numbers(), ALL);
        w.dialogs().answer_question(true);
        QVERIFY(w.click("history_delete"));
        QCOMPARE(w.numbers(), (QStringList{ALL[0], ALL[2], ALL[3], ALL[4]}));
    }

    void several_selected_rows_act_on_the_topmost() {
        HistoryWindow w;
        // Ctrl adds row 1 to the selection of row 3; the command acts on the topmost selected row,
        // 1.
        w.select_row(3);
        w.select_row(1, Qt::ControlModifier);
        QCOMPARE(w.tree()->selectionModel()->selectedRows().size(), 2);
        w.dialogs().answer_question(true);
        QVERIFY(w.click("history_delete"));
        QCOMPARE(w.numbers(), (QStringList{ALL[0], ALL[2], ALL[3], ALL[4]}));
    }

    void register_export_writes_the_listed_invoices() {
        HistoryWindow w;
        // The search "acme" leaves two invoices, and the export writes just those.
        WindowFixture::replace_text(w.search(), "acme");
        const auto path = w.home().root() / "out" / "register.xlsx";
        // The scripted path answers the save dialog; its folder does not exist yet.
        w.dialogs().answer_file(QString::fromStdString(path.string()));
        QVERIFY(w.click("history_export_register"));

        // The request must propose today's dated name in the exports folder, with one Excel filter
        // and the .xlsx extension.
        QCOMPARE(w.dialogs().file_dialogs().size(), std::size_t(1));
        const app::FileRequest& r = w.dialogs().file_dialogs().front().request;
        QCOMPARE(r.title, QStringLiteral("Save invoice register"));
        QCOMPARE(r.start_folder, QString::fromStdString(app_paths::exports_dir().string()));
        QCOMPARE(r.proposed_name, QStringLiteral("ZV-Invoice-Register-%1.xlsx")
                                      .arg(QDate::currentDate().toString(Qt::ISODate)));
        QCOMPARE(r.default_extension, QStringLiteral(".xlsx"));
        QCOMPARE(r.filters.size(), std::size_t(1));
        QCOMPARE(r.filters[0].label, QStringLiteral("Excel workbook"));
        QCOMPARE(r.filters[0].patterns, QStringList{"*.xlsx"});
        QCOMPARE(w.boxes(), QStringLiteral("information: Register exported: Saved to:\n") +
                                QString::fromStdString(path.string()));

        // Row 1 holds headings, so the two listed invoices fill A2 and A3 in list order, and A4
        // stays empty.
        const XlsxSheet sheet(XlsxFile{path});
        QCOMPARE(QString::fromStdString(sheet.text("A2")), ALL[1]);
        QCOMPARE(QString::fromStdString(sheet.text("A3")), ALL[4]);
        QVERIFY(!sheet.has_cell("A4"));
        // Column E's cells carry a number format that holds the settings' currency symbol.
        QVERIFY(QString::fromStdString(sheet.style("E2").number_format).contains("\u00a3"));
    }

    void register_export_with_no_match_or_a_cancel_writes_nothing() {
        HistoryWindow w;
        // With nothing listed, export stops with a message before asking for a path.
        WindowFixture::replace_text(w.search(), "no such invoice");
        QVERIFY(w.click("history_export_register"));
        QCOMPARE(w.boxes(), QStringLiteral(
                                "information: Export register: There are no matching invoices to export."));
        QVERIFY(w.dialogs().file_dialogs().empty());

        w.dialogs().forget();
        // With every invoice listed, the save dialog opens, but with no scripted path it counts as
        // cancelled: no box and no file.
        WindowFixture::replace_text(w.search(), "");
        QVERIFY(w.click("history_export_register"));  // no scripted path: cancelled
        QCOMPARE(w.dialogs().file_dialogs().size(), std::size_t(1));
        QVERIFY(w.dialogs().boxes().empty());
        QVERIFY(std::filesystem::is_empty(app_paths::exports_dir()));
    }

    void register_that_cannot_be_written_shows_the_failure() {
        HistoryWindow w;
        // A plain file in place of a folder makes the target directory impossible to create.
        const auto blocker = w.home().root() / "a-file";
        std::ofstream(blocker) << "x";
        // The requested file lies under that plain file, so the write must fail.
        w.dialogs().answer_file(QString::fromStdString((blocker / "register.xlsx").string()));
        QVERIFY(w.click("history_export_register"));
        QCOMPARE(w.dialogs().boxes().size(), std::size_t(1));
        QCOMPARE(w.dialogs().boxes()[0].kind, Kind::error);
        QCOMPARE(w.dialogs().boxes()[0].title, QStringLiteral("Export failed"));
        // In words, naming the folder, with the system's text after it.
        const QString text = w.dialogs().boxes()[0].text;
        // Either wording is accepted, as long as the folder is named; the raw library message text
        // must not appear.
        QVERIFY2(text.startsWith(QStringLiteral("The folder could not be created or opened:\n") +
                                 QString::fromStdString(blocker.string())) ||
                     text.startsWith(QStringLiteral("The file could not be written in the folder:\n") +
                                     QString::fromStdString(blocker.string())),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("filesystem error")));
    }

    void store_failures_are_shown_and_the_page_stays() {
        HistoryWindow w;
        w.select_row(4);
        {
            // Inside this scope the store points at a file that is not a database, so every store
            // call fails.
            StoreRedirect broken(write_not_a_database(w.home().root() / "broken.db"));
            w.dialogs().answer_question(true);
            QVERIFY(w.click("history_mark_paid"));
            w.dialogs().answer_question(true);
            QVERIFY(w.click("history_delete"));
            // Duplicate asks no question, so it adds an error box only.
            QVERIFY(w.click("history_duplicate"));
            const QString broken_text =
                QString::fromStdString(not_a_database_text(w.home().root() / "broken.db"));
            QCOMPARE(w.boxes(), QStringLiteral("question: Mark paid: Set this invoice balance to $0 "
                                               "and status to Paid? | "
                                               "error: Mark paid failed: %1 | "
                                               "question: Delete invoice: Permanently delete the "
                                               "selected invoice? | "
                                               "error: Delete failed: %1 | "
                                               "error: Duplicate failed: %1")
                                    .arg(broken_text));
            // Clearing the record lets the refresh failure be checked alone.
            w.dialogs().forget();
            QVERIFY(w.click("history_refresh"));
            QCOMPARE(w.boxes(), QStringLiteral("error: Cannot load invoices: ") + broken_text);
            // A failed load leaves the list empty while the page stays open.
            QCOMPARE(w.numbers(), QStringList{});
        }
        // When the redirect ends with the scope, the real store is used again and a refresh lists
        // the five invoices.
        QCOMPARE(w.window().current_page(), QStringLiteral("history"));
        QVERIFY(w.click("history_refresh"));
        QCOMPARE(w.numbers(), ALL);
    }

    void a_long_list_loads_page_by_page_as_it_scrolls() {
        HistoryWindow w;
        // The bulk invoices are added after the page loaded, so only a refresh shows them.
        store_bulk_invoices(1200, 10);
        QVERIFY(w.click("history_refresh"));
        const int page = InvoiceListModel::PAGE_SIZE;
        QCOMPARE(w.tree()->model()->rowCount(), page);
        // The five older-test invoices come first in list order, ahead of the bulk ones.
        QCOMPARE(w.numbers().first(), QStringLiteral("INV-20250301-0002"));  // the newest first
        // Scrolling to the bottom makes the model fetch its next page during event processing.
        w.tree()->scrollToBottom();
        QApplication::processEvents();
        QVERIFY(w.tree()->model()->rowCount() > page);
        // At most three more scrolls, stopping once the model has nothing more to fetch.
        for (int i = 0; i < 3 && w.tree()->model()->canFetchMore({}); ++i) {
            w.tree()->scrollToBottom();
            QApplication::processEvents();
        }
        // 1200 bulk invoices plus the five gives 1205 rows.
        QCOMPARE(w.tree()->model()->rowCount(), 1205);
        // The pages join without a gap or a repeat, in the list's order.
        const QStringList shown = w.numbers();
        QCOMPARE(shown.last(), QStringLiteral("BULK-00001"));
        // Positions 5 to 7 follow the five stored invoices with the highest bulk numbers in
        // descending order.
        QCOMPARE(shown.mid(5, 3), (QStringList{"BULK-01200", "BULK-01199", "BULK-01198"}));
        // A set of the same size as the list proves no invoice shows twice.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 1205);
        QVERIFY(!w.tree()->model()->canFetchMore({}));

        // A later page that cannot be read ends the list and says why, once the loop is idle.
        QVERIFY(w.click("history_refresh"));
        // Refresh first, so only the first page is loaded when the store breaks.
        StoreRedirect broken(write_not_a_database(w.home().root() / "broken.db"));
        w.tree()->scrollToBottom();
        QApplication::processEvents();
        // The failed fetch adds no rows, leaving the first page.
        QCOMPARE(w.tree()->model()->rowCount(), page);
        // The box appears only after the event loop runs, so the comparison retries until it
        // matches.
        QTRY_COMPARE(w.boxes(),
                     QStringLiteral("error: Cannot load invoices: ") +
                         QString::fromStdString(not_a_database_text(w.home().root() / "broken.db")));
    }

    void duplicating_an_invoice_deleted_meanwhile_reports_it() {
        HistoryWindow w;
        w.select_row(0);
        // Invoice 5 is the selected row 0; removing it from the store leaves the list showing a
        // row that no longer exists.
        database::delete_invoice(5);
        QVERIFY(w.click("history_duplicate"));
        // The failure reports the missing invoice and the page does not switch to the form.
        QCOMPARE(w.boxes(), QStringLiteral("error: Duplicate failed: Invoice not found."));
        QCOMPARE(w.window().current_page(), QStringLiteral("history"));
    }
};

QTEST_MAIN(HistoryTest)
#include "history_test.moc"

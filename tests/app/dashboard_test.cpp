// The dashboard driven like a user: the four figures, the recent list with its dash in the
// paid column, opening from the list, the two buttons, and a store that cannot be read.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/dashboard_page.h"
#include "app/invoice_list_view.h"
#include "core/database.h"
#include "core/sqlite_connection.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using app::InvoiceListModel;
using app::InvoiceListView;

namespace {

// The four figures, in the order count, invoiced, received, outstanding, are compared as one list.
QStringList figures(const WindowFixture& f) {
    return {f.text("metric_invoice_count"), f.text("metric_total_invoiced"),
            f.text("metric_total_received"), f.text("metric_outstanding")};
}

// Reads the display text of one cell through the view's model, so the test sees what the list
// shows.
QString cell(const InvoiceListView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

}  // namespace

class DashboardTest : public QObject {
    Q_OBJECT
private slots:
    void empty_store_shows_zero_figures_and_an_empty_list() {
        WindowFixture f;
        QCOMPARE(figures(f), (QStringList{"0", "$0.00", "$0.00", "$0.00"}));
        auto* recent = f.find<InvoiceListView>("recent_tree");
        QVERIFY(recent);
        QCOMPARE(recent->model()->rowCount(), 0);
        // Six rows are visible even with an empty list, so the view keeps a fixed height.
        QCOMPARE(recent->visible_rows(), 6);
        QVERIFY(f.dialogs().boxes().empty());
    }

    void figures_leave_out_void_invoices_and_use_the_settings_symbol() {
        WindowFixture f([] {
            WindowFixture::store_settings([](SettingsRecord& s) { s.currency_symbol = "\u20ac"; });
            store_invoice({.number = "INV-A", .total = 1000.5, .paid = 250.25, .status = "Partial"});
            store_invoice({.number = "INV-B", .total = 200, .paid = 200, .status = "Paid"});
            store_invoice({.number = "INV-V", .total = 5000, .paid = 0, .status = "Void"});
        });
        // Only INV-A and INV-B count: invoiced is 1000.50 + 200 = 1200.50, received is 250.25 +
        // 200 = 450.25, and outstanding is 1200.50 − 450.25 = 750.25.
        QCOMPARE(figures(f),
                 (QStringList{"2", "\u20ac1,200.50", "\u20ac450.25", "\u20ac750.25"}));
        // The void invoice is still listed, and every money cell carries the symbol of the
        // settings, not the "$" the invoices were stored with.
        auto* recent = f.find<InvoiceListView>("recent_tree");
        QCOMPARE(recent->model()->rowCount(), 3);
        QStringList numbers;
        for (int r = 0; r < 3; ++r) {
            numbers << cell(recent, r, InvoiceListModel::Number);
            QVERIFY(cell(recent, r, InvoiceListModel::Total).startsWith("\u20ac"));
            // An em dash is expected in the paid column on every row, including the row marked
            // Paid.
            QCOMPARE(cell(recent, r, InvoiceListModel::Paid), QStringLiteral("\u2014"));
        }
        QVERIFY(numbers.contains("INV-V"));
    }

    void invoice_count_has_thousands_separators() {
        WindowFixture f([] {
            store_bulk_invoices(1234, 10.0);
        });
        // 1234 invoices of 10.00 each make 12,340.00, and with nothing received the outstanding
        // amount equals the invoiced total.
        QCOMPARE(figures(f), (QStringList{"1,234", "$12,340.00", "$0.00", "$12,340.00"}));
    }

    void recent_list_holds_the_eight_latest_changes_newest_first() {
        WindowFixture f([] {
            for (int i = 1; i <= 10; ++i)
                store_invoice({.number = QStringLiteral("INV-%1").arg(i, 2, 10, QChar('0')).toStdString()});
        });
        // Stored a minute apart, in id order; then marking the oldest one paid makes it the
        // most recently changed.
        database::Connection(database::database_path())
            .exec("UPDATE invoices SET updated_at = printf('2025-01-01T10:%02d:00', id)");
        database::mark_invoice_paid(1);
        // The dashboard is shown again because the store was changed behind the window's back.
        f.window().show_dashboard();
        auto* recent = f.find<InvoiceListView>("recent_tree");
        QCOMPARE(recent->model()->rowCount(), 8);
        QCOMPARE(cell(recent, 0, InvoiceListModel::Number), QStringLiteral("INV-01"));
        QCOMPARE(cell(recent, 0, InvoiceListModel::Status), QStringLiteral("Paid"));
        QCOMPARE(cell(recent, 1, InvoiceListModel::Number), QStringLiteral("INV-10"));
        // The list starts with INV-01, then runs INV-10 down to INV-04, which is 1 + 7 = 8 rows;
        // INV-03 and INV-02 are left out.
        QCOMPARE(cell(recent, 7, InvoiceListModel::Number), QStringLiteral("INV-04"));
        // Six rows show; the other two are reached by scrolling.
        const int heading = recent->header()->height();
        // The expected height is the header, six rows of 34 pixels each, and the frame on both
        // sides.
        QCOMPARE(recent->height(), heading + 6 * 34 + 2 * recent->frameWidth());
    }

    void double_click_opens_the_invoice_in_the_workspace() {
        WindowFixture f([] {
            store_invoice({.number = "INV-OLD", .customer = "Old Customer"});
            store_invoice({.number = "INV-NEW", .customer = "New Customer"});
        });
        auto* recent = f.find<InvoiceListView>("recent_tree");
        // Newest first, so row 1 is INV-OLD, the one stored earlier.
        const QPoint at = recent->visualRect(recent->model()->index(1, 0)).center();
        // The single click selects the row before the double click opens it.
        QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.window().current_page(), QStringLiteral("invoice"));
        QVERIFY(f.workspace());
        QCOMPARE(f.workspace()->save_state(), QStringLiteral("Editing INV-OLD"));
        QCOMPARE(f.text("invoice_number"), QStringLiteral("INV-OLD"));
    }

    void double_click_with_nothing_selected_does_nothing() {
        WindowFixture f([] { store_invoice({.number = "INV-1"}); });
        auto* recent = f.find<InvoiceListView>("recent_tree");
        // Below the last row: nothing gets selected.
        const QPoint below(20, recent->viewport()->height() - 5);
        QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(f.window().current_page(), QStringLiteral("dashboard"));
        QVERIFY(f.dialogs().boxes().empty());
    }

    void buttons_start_an_invoice_and_show_the_history() {
        WindowFixture f;
        QVERIFY(f.click("create_invoice"));
        QCOMPARE(f.window().current_page(), QStringLiteral("invoice"));
        QCOMPARE(f.workspace()->save_state(), QStringLiteral("New unsaved invoice"));
        f.window().show_dashboard();
        QVERIFY(f.click("view_all"));
        QCOMPARE(f.window().current_page(), QStringLiteral("history"));
        // "View all" opens the history with an empty search.
        QCOMPARE(f.text("history_search"), QString());
    }

    void unreadable_store_shows_an_error_and_dashes() {
        WindowFixture f([] { store_invoice({.number = "INV-1"}); });
        {
            // The redirect applies only inside this block; once it ends the store is back, which
            // the last check relies on.
            StoreRedirect broken(write_not_a_database(f.home().root() / "broken.db"));
            // Earlier boxes are cleared, so only the error from this load is counted.
            f.dialogs().forget();
            f.window().show_dashboard();
        }
        QCOMPARE(f.dialogs().boxes().size(), std::size_t(1));
        const ShownBox& box = f.dialogs().boxes().front();
        QCOMPARE(box.kind, ShownBox::Kind::error);
        QCOMPARE(box.title, QStringLiteral("Cannot load dashboard"));
        QCOMPARE(box.text,
                 QString::fromStdString(not_a_database_text(f.home().root() / "broken.db")));
        // The figures show dashes instead of zeros when the store cannot be read.
        QCOMPARE(figures(f), (QStringList{"\u2014", "\u2014", "\u2014", "\u2014"}));
        QCOMPARE(f.find<InvoiceListView>("recent_tree")->model()->rowCount(), 0);
        // The window goes on working with the store back.
        f.window().show_dashboard();
        QCOMPARE(figures(f).first(), QStringLiteral("1"));
    }
};

QTEST_MAIN(DashboardTest)
#include "dashboard_test.moc"

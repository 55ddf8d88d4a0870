// The invoice list view: headings, cell texts, the row id, the visible-row rule, the
// "first selected" rule and the double-click that opens.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QtTest>

#include "app/invoice_list_view.h"
#include "app/palette.h"

using tallyforge::InvoiceSummary;
using tallyforge::app::InvoiceListModel;
using tallyforge::app::InvoiceListView;
namespace app = tallyforge::app;

namespace {

// Builds invoice rows directly and checks the list view and its model without a store: headings
// and column widths, money texts formatted with a given symbol, the invoice id carried in every
// cell, the rule from widget height to visible rows, scrolling, which selected row counts as
// first, the double-click that emits open_requested, heading hover colour and tooltips. Rows go in
// through set_invoices, which replaces the list and drops any selection, or append_invoice, which
// adds a short-form row. Each test makes its own view, shown on screen only where layout, painting
// or mouse events matter.
InvoiceSummary full_row(std::int64_t id, std::string number, double total, double paid,
                        double balance) {
    InvoiceSummary s;
    s.id = id;
    s.invoice_number = std::move(number);
    s.invoice_date = "2025-03-01";
    s.due_date = "2025-03-31";
    s.customer_name = "Acme Ltd";
    s.total = total;
    s.amount_paid = paid;
    s.balance_due = balance;
    s.status = "Partial";
    s.updated_at = "2025-03-01T10:00:00";
    return s;
}

// Four rows with ids 40, 30, 20, 10 in that order, so a row's id differs from its position;
// balances are total minus paid, 20 - 5 = 15 for the second row.
std::vector<InvoiceSummary> four_rows() {
    return {full_row(40, "INV-4", 10, 0, 10), full_row(30, "INV-3", 20, 5, 15),
            full_row(20, "INV-2", 30, 30, 0), full_row(10, "INV-1", 40, 0, 40)};
}

}  // namespace

class InvoiceListViewTest : public QObject {
    Q_OBJECT
private slots:
    void headings_widths_and_alignments() {
        InvoiceListView view;
        const auto& model = view.invoice_model();
        const QStringList expected = {"Invoice #", "Date",    "Customer", "Total",
                                      "Paid",      "Balance", "Status"};
        // Fixed widths for each column; the customer column's 250 is only its starting width.
        const QList<int> widths = {175, 105, 250, 105, 105, 105, 95};
        QCOMPARE(model.columnCount(), 7);
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), expected[c]);
            // The customer column stretches with the view; the others keep their widths.
            if (c != InvoiceListModel::Customer) QCOMPARE(view.columnWidth(c), widths[c]);
        }
        // At 1200 pixels wide the headings fill the viewport exactly, so the customer column grows
        // past 250.
        view.resize(1200, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.header()->length(), view.viewport()->width());
        QVERIFY(view.columnWidth(InvoiceListModel::Customer) > 250);
        view.invoice_model().set_invoices({full_row(1, "INV-1", 1, 1, 0)}, "$");
        const auto align = [&](int c) {
            return model.index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                   Qt::AlignHorizontal_Mask;
        };
        // Text columns align left and the three money columns align right.
        for (int c : {0, 1, 2, 6}) QCOMPARE(align(c), Qt::Alignment(Qt::AlignLeft));
        for (int c : {3, 4, 5}) QCOMPARE(align(c), Qt::Alignment(Qt::AlignRight));
        // Rows are 34 pixels high, the figure the visible-row rule is built on.
        QCOMPARE(model.index(0, 3).data(Qt::SizeHintRole).toSize().height(), 34);
    }

    void cells_show_money_with_the_given_symbol() {
        InvoiceListView view;
        auto& model = view.invoice_model();
        // Amounts round to two decimals with thousands separators: 1234567.891 shows as
        // 1,234,567.89 and 0.125 as 0.12.
        model.set_invoices({full_row(7, "INV-20250301-0001", 1234567.891, 0.125, 1234567.766)},
                           "\u20ac");
        const QStringList expected = {"INV-20250301-0001", "2025-03-01",     "Acme Ltd",
                                      "\u20ac1,234,567.89",  "\u20ac0.12", "\u20ac1,234,567.77",
                                      "Partial"};
        for (int c = 0; c < 7; ++c) QCOMPARE(model.index(0, c).data().toString(), expected[c]);
        // Every cell returns the row's invoice id under the user role, whatever the column.
        for (int c = 0; c < 7; ++c) QCOMPARE(model.index(0, c).data(Qt::UserRole).toLongLong(), 7);
    }

    void short_rows_show_a_dash_for_paid_and_empty_texts_as_empty() {
        InvoiceListView view;
        auto& model = view.invoice_model();
        // Only the id and amounts are set, so the text fields stay empty.
        InvoiceSummary recent;  // the short form: no due date, paid amount or update stamp
        recent.id = 3;
        recent.total = 50;
        recent.balance_due = 50;
        model.set_invoices({}, "$");
        model.append_invoice(recent);
        QCOMPARE(model.rowCount(), 1);
        // With no paid amount the Paid cell shows a dash rather than zero, while Total still shows
        // as money.
        QCOMPARE(model.index(0, InvoiceListModel::Paid).data().toString(), QString("\u2014"));
        QCOMPARE(model.index(0, InvoiceListModel::Total).data().toString(), QString("$50.00"));
        QCOMPARE(model.index(0, InvoiceListModel::Number).data().toString(), QString());
        QCOMPARE(model.index(0, InvoiceListModel::Status).data().toString(), QString());
    }

    void visible_rows_follow_the_height_rule_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        // The rows follow 34-pixel steps: 420 holds 12 whole rows, 220 holds 6 and 520 holds 15.
        QTest::newRow("default") << 420 << 12;
        QTest::newRow("dashboard") << 220 << 6;
        QTest::newRow("history") << 520 << 15;
        // 237 is one pixel short of 7 × 34 = 238, so it still gives 6 rows.
        QTest::newRow("just under one row more") << 237 << 6;
        // Heights too small for five rows, zero included, still give five.
        QTest::newRow("small keeps five") << 100 << 5;
        QTest::newRow("zero keeps five") << 0 << 5;
    }
    void visible_rows_follow_the_height_rule() {
        QFETCH(int, height);
        QFETCH(int, rows);
        QCOMPARE(InvoiceListView::visible_rows_for_height(height), rows);
        InvoiceListView view(nullptr, height);
        QCOMPARE(view.visible_rows(), rows);
        const int heading = view.header()->sizeHint().height();
        // The size hint is the heading height plus 34 pixels per visible row plus the frame on
        // both sides.
        QCOMPARE(view.sizeHint().height(), heading + rows * 34 + 2 * view.frameWidth());
    }

    void rows_past_the_visible_ones_show_a_scroll_bar() {
        InvoiceListView view(nullptr, 220);  // six visible rows, as on the dashboard
        std::vector<InvoiceSummary> rows;
        // Eight rows in a view sized for six leave two below the fold.
        for (int i = 1; i <= 8; ++i) rows.push_back(full_row(i, "INV-" + std::to_string(i), 1, 0, 1));
        view.invoice_model().set_invoices(rows, "$");
        view.resize(view.sizeHint());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The scroll bar says that rows are hidden; sideways the customer column gives way.
        QVERIFY(view.verticalScrollBar()->isVisible());
        QVERIFY(!view.horizontalScrollBar()->isVisible());
        QCOMPARE(view.header()->length(), view.viewport()->width());
        const QModelIndex last = view.model()->index(7, 0);
        QVERIFY(!view.viewport()->rect().contains(view.visualRect(last)));
        // The wheel brings the last rows into view.
        const QPoint middle = view.viewport()->rect().center();
        // A wheel delta of -360 is three notches downward, enough to bring the last row into view.
        QWheelEvent wheel(middle, view.viewport()->mapToGlobal(middle), {}, {0, -120 * 3},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        QVERIFY(view.viewport()->rect().contains(view.visualRect(last)));
        // With every row in view there is none.
        rows.resize(6);
        view.invoice_model().set_invoices(rows, "$");
        QTRY_VERIFY(!view.verticalScrollBar()->isVisible());
    }

    void first_selected_is_the_topmost_selected_row() {
        InvoiceListView view;
        view.invoice_model().set_invoices(four_rows(), "$");
        QCOMPARE(view.first_selected_id(), std::nullopt);
        const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        // Rows 3 and 1 are selected in that order; the topmost, row 1, wins whatever the order of
        // selection, giving id 30.
        view.selectionModel()->select(view.model()->index(3, 0), flags);
        view.selectionModel()->select(view.model()->index(1, 0), flags);
        QCOMPARE(view.selectionModel()->selectedRows().size(), 2);
        QCOMPARE(view.first_selected_id(), std::optional<std::int64_t>(30));
        // Refilling the list drops the selection with the rows.
        view.invoice_model().set_invoices(four_rows(), "$");
        QCOMPARE(view.first_selected_id(), std::nullopt);
    }

    void left_double_click_asks_to_open_and_other_buttons_do_not() {
        InvoiceListView view;
        view.invoice_model().set_invoices(four_rows(), "$");
        view.resize(900, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy opened(&view, &InvoiceListView::open_requested);
        const QPoint at = view.visualRect(view.model()->index(2, 0)).center();
        // A left click then a left double-click on row 2 emits one open request and leaves id 20
        // selected.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(view.first_selected_id(), std::optional<std::int64_t>(20));
        // A right-button double-click emits nothing more.
        QTest::mouseDClick(view.viewport(), Qt::RightButton, {}, at);
        QCOMPARE(opened.count(), 1);
    }

    void heading_under_the_pointer_turns_navy_2() {
        app::set_appearance(app::Appearance::light);
        InvoiceListView view;
        view.resize(1000, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* headings = view.header()->viewport();
        // Samples the heading's colour 3 pixels inside its left edge and 3 pixels from the top of
        // a fresh grab.
        const auto colour_of = [&](int section) {
            const QImage shot = headings->grab().toImage();
            return shot.pixelColor(view.header()->sectionViewportPosition(section) + 3, 3).name();
        };
        const int date = InvoiceListModel::Date;
        QTest::mouseMove(headings, QPoint(view.header()->sectionViewportPosition(date) + 20,
                                          headings->height() / 2));
        // Hovering the Date heading changes its colour, possibly after a repaint, while an
        // unhovered heading keeps the normal colour.
        QTRY_COMPARE(colour_of(date), QString(app::NAVY_2).toLower());
        QCOMPARE(colour_of(InvoiceListModel::Status), QString(app::NAVY).toLower());
    }

    void long_numbers_and_names_show_whole_on_hover() {
        InvoiceListView view;
        auto& model = view.invoice_model();
        model.set_invoices({full_row(1, "ACME-2026-PROJECT-ALPHA-REVISION", 1, 1, 0)}, "$");
        // The tooltip gives the whole invoice number, and the customer tooltip matches the cell
        // text.
        QCOMPARE(model.index(0, InvoiceListModel::Number).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("ACME-2026-PROJECT-ALPHA-REVISION"));
        QCOMPARE(model.index(0, InvoiceListModel::Customer).data(Qt::ToolTipRole).toString(),
                 model.cell_text(0, InvoiceListModel::Customer));
    }
};

QTEST_MAIN(InvoiceListViewTest)
#include "invoice_list_view_test.moc"

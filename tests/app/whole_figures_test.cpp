// What the window shows and says: every amount whole in labels and list columns, no "$inf"
// in the live summary, long texts elided so that each page fits the smallest window, and
// the names that a screen reader announces for fields, rows and figures.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "app/invoice_list_view.h"
#include "app/item_row.h"
#include "app/window_behaviour.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// The label shows its whole text: nothing of it lies outside what it draws in.
bool shows_whole(const QLabel* label) {
    // Measures the text as a single line in the label's own font and compares it with the contents
    // rectangle, which excludes the frame and margins, so a figure that only fits by overlapping
    // the frame still fails.
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
    return needed <= label->contentsRect().width();
}

QString reader_name(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

// A widget lies inside the window's width (and is not clipped at its right edge).
bool within_window(QWidget* widget, QWidget* window) {
    // QRect::right() is left + width - 1, so the strict comparison passes when the widget's last
    // pixel column lies inside the window. For example, a 100 px widget at x = 1080 in a 1180 px
    // window has right() 1179 and passes.
    const QRect r(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return r.right() < window->width();
}

}  // namespace

// Each slot builds its own WindowFixture, so settings, stored invoices and window size do not
// carry over between slots.
class WholeFiguresTest : public QObject {
    Q_OBJECT
private slots:
    // No settings are stored, so the dollar sign and no tax apply. The fresh row's quantity is
    // left as it is, and each expected balance is just the price with thousands separators, e.g.
    // 1234567.89 gives $1,234,567.89.
    void summary_and_line_totals_show_every_digit_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("balance");
        QTest::newRow("millions") << "1234567.89"
                                  << "$1,234,567.89";
        QTest::newRow("tens of millions") << "12345678.90"
                                          << "$12,345,678.90";
        QTest::newRow("twelve digits") << "123456789012.34"
                                       << "$123,456,789,012.34";
    }
    void summary_and_line_totals_show_every_digit() {
        QFETCH(QString, price);
        QFETCH(QString, balance);
        WindowFixture f;
        f.window().new_invoice();
        // 1180 by 760 is the smallest of the window sizes these tests use, so every digit has to
        // fit at the narrowest layout.
        f.window().resize(1180, 760);
        auto& row = *f.workspace()->item_rows().front();
        WindowFixture::replace_text(row.unit_price(), price);
        // Lets the recalculation and relayout triggered by the typed price settle before any text
        // is read or measured.
        QApplication::processEvents();
        QCOMPARE(f.text("balance"), balance);
        // tax_amount is left out here because with no tax rate it stays at the short $0.00.
        for (const char* name : {"subtotal", "total", "balance"}) {
            SCOPED_TRACE(name);
            QVERIFY(shows_whole(f.find<QLabel>(name)));
        }
        QCOMPARE(row.total()->text(), balance);
        QVERIFY(shows_whole(row.total()));
    }

    // 1e308 is close to the largest double, so 1e308 × 10 overflows to infinity. Every figure that
    // would otherwise print "inf" or "nan" must show a sentence instead.
    void summary_of_overflowing_amounts_says_what_a_save_would() {
        WindowFixture f;
        f.window().new_invoice();
        auto& row = *f.workspace()->item_rows().front();
        WindowFixture::replace_text(row.unit_price(), "1e308");
        WindowFixture::replace_text(row.quantity(), "10");
        for (QLabel* figure : {f.find<QLabel>("subtotal"), f.find<QLabel>("tax_amount"),
                               f.find<QLabel>("total"), f.find<QLabel>("balance"), row.total()}) {
            SCOPED_TRACE(figure->objectName().toStdString());
            // contains() is case-sensitive here, which is enough to catch both "$inf" and "-inf"
            // as formatted.
            QVERIFY(!figure->text().contains("inf") && !figure->text().contains("nan"));
        }
        QCOMPARE(f.text("balance"), QStringLiteral("Too large to add up"));
        QCOMPARE(row.total()->text(), QStringLiteral("Too large to add up"));
        // And the save refuses with the sentence behind it.
        f.type_minimal_invoice();
        WindowFixture::replace_text(row.unit_price(), "1e308");
        QVERIFY(f.click("top_save"));
        // The refusal uses the same overflow condition as the live figures, with its own full
        // sentence.
        QCOMPARE(f.dialogs().boxes().back().text,
                 QStringLiteral("The amounts are too large to add up."));
    }

    // The stored invoice totals 3,057,812.45 with 1,000,000 paid, which leaves a balance of
    // 2,057,812.45. Each money column must be wide enough for its own amount on both lists.
    void money_columns_widen_to_their_amounts() {
        // The lambda runs before the window is built, so the dashboard reads the settings and the
        // invoice on its first load.
        WindowFixture f([] {
            WindowFixture::store_settings([](SettingsRecord& s) { s.currency_symbol = "CHF "; });
            store_invoice({"INV-BIG", "2025-03-01", "Acme Ltd", 3057812.45, 1000000.0, "Partial"});
        });
        f.window().resize(1180, 760);
        for (const char* page : {"dashboard", "history"}) {
            SCOPED_TRACE(page);
            // The history page is switched to only for its iteration; the dashboard iteration
            // reads the list already on screen.
            if (QString(page) == "history") f.window().show_history();
            QApplication::processEvents();
            auto* list = f.find<app::InvoiceListView>(QString(page) == "history" ? "history_tree"
                                                                                 : "recent_tree");
            QVERIFY(list);
            for (int c : {app::InvoiceListModel::Total, app::InvoiceListModel::Balance}) {
                const QString text = list->invoice_model().cell_text(0, c);
                // The first prefix matches the Total column and the second the Balance column.
                // startsWith allows for anything the cell adds after the amount.
                QVERIFY(text.startsWith("CHF 3,057,812.45") || text.startsWith("CHF 2,057,812.45"));
                // The 8 px added to the text's advance gives the cell room for padding, so the
                // amount is not elided at the column edge.
                QVERIFY(list->columnWidth(c) >=
                        QFontMetrics(list->font()).horizontalAdvance(text) + 8);
            }
            // Widening the columns must not push the list itself past the window's right edge.
            QVERIFY(within_window(list, &f.window()));
        }
    }

    void dashboard_figures_fit_the_smallest_window() {
        WindowFixture f([] {
            WindowFixture::store_settings([](SettingsRecord& s) { s.currency_symbol = "CHF "; });
            store_invoice({"INV-BIG", "2025-03-01", "Acme Ltd", 3057812.45, 1000000.0, "Partial"});
        });
        // The larger size is checked first and the smallest second, so a layout that only fits
        // when the window is large fails on the second pass.
        for (const QSize size : {QSize(1440, 920), QSize(1180, 760)}) {
            SCOPED_TRACE(size.width());
            f.window().resize(size);
            QApplication::processEvents();
            for (const char* name : {"metric_total_invoiced", "metric_total_received",
                                     "metric_outstanding", "create_invoice", "view_all"}) {
                SCOPED_TRACE(name);
                QWidget* w = f.find(name);
                QVERIFY(within_window(w, &f.window()));
                // Buttons are only checked for position; labels must also show their whole text.
                if (auto* label = qobject_cast<QLabel*>(w)) QVERIFY(shows_whole(label));
            }
        }
    }

    void long_texts_elide_and_the_workspace_fits_the_smallest_window() {
        WindowFixture f;
        f.window().resize(1180, 760);
        f.window().new_invoice();
        // 'W' is among the widest Latin glyphs, so 100 of them make a worst case for the customer
        // field's width.
        const QString long_name(100, QLatin1Char('W'));
        f.set("customer_combo", long_name);
        const QString state =
            "Saved 10:42 AM \u2022 ACME-2026-PROJECT-ALPHA-REVISION-" + QString(60, 'X');
        f.workspace()->set_save_state(state);
        QApplication::processEvents();
        // The workspace keeps the full save-state text; only the displayed label shortens it.
        QCOMPARE(f.workspace()->save_state(), state);
        auto* shown = f.find<app::ElidedLabel>("save_state");
        // The shown text ends in the ellipsis character U+2026 and differs from the full text,
        // which proves the label was elided rather than wrapped or clipped.
        QVERIFY(shown->text() != state && shown->text().endsWith(QChar(0x2026)));
        // The tooltip keeps the whole text reachable once it is elided.
        QCOMPARE(shown->toolTip(), state);
        auto* scroll = f.find<QScrollArea>("invoice_scroll");
        // The scrolled content is no wider than its viewport, so the form never needs a horizontal
        // scroll bar at this size.
        QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        const auto& row = *f.workspace()->item_rows().front();
        // These are the right-most widgets of the header and of the item row, so they are the
        // first to be pushed out by the long customer name.
        for (QWidget* w :
             {f.find("invoice_number"), f.find("due_date"), f.find("customer_phone"),
              static_cast<QWidget*>(row.receipt()), static_cast<QWidget*>(row.remove_button())}) {
            SCOPED_TRACE(w->objectName().toStdString());
            QVERIFY(within_window(w, &f.window()));
        }
    }

    void fields_are_announced_by_their_labels() {
        WindowFixture f([] { store_invoice({"INV-1"}); });
        f.window().new_invoice();
        f.set("customer_combo", "Bob Buyer");
        auto* customer = f.find<QComboBox>("customer_combo");
        QCOMPARE(reader_name(customer), QStringLiteral("Customer name"));
        // The editable combo's inner line edit must announce the same name, since focus can land
        // on either one.
        QCOMPARE(reader_name(customer->lineEdit()), QStringLiteral("Customer name"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(customer);
        // The Value role carries the typed customer, separate from the Name role that carries the
        // caption.
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Bob Buyer"));
        QCOMPARE(reader_name(f.find("status")), QStringLiteral("Status"));
        // Each label is tied to its field.
        for (const char* name : {"business_name", "due_date", "customer_combo", "customer_address",
                                 "notes_text", "tax_rate", "status"}) {
            SCOPED_TRACE(name);
            QWidget* field = f.find(name);
            bool tied = false;
            // A field counts as tied when some label names it as its buddy and the label's text
            // equals the field's accessible name.
            for (auto* label : f.workspace()->findChildren<QLabel*>())
                tied =
                    tied || (label->buddy() == field && label->text() == field->accessibleName());
            QVERIFY(tied);
        }
        f.workspace()->add_item_row();
        const auto& second = *f.workspace()->item_rows().at(1);
        QCOMPARE(reader_name(second.description()), QStringLiteral("Description, line 2"));
        QCOMPARE(reader_name(second.quantity()), QStringLiteral("Qty / Hours, line 2"));
        WindowFixture::replace_text(second.unit_price(), "40.59");
        // The balance announces its caption together with the figure as shown. With the first row
        // empty, 40.59 is the whole balance.
        QCOMPARE(reader_name(f.find("balance")), QStringLiteral("Balance due $40.59"));
        QCOMPARE(reader_name(f.find("invoice_logo_preview")),
                 QStringLiteral("Business logo preview"));
        // A removed row renames the rows after it.
        f.workspace()->remove_item_row(*f.workspace()->item_rows().front());
        QCOMPARE(reader_name(f.workspace()->item_rows().front()->description()),
                 QStringLiteral("Description, line 1"));

        f.window().show_history();
        QCOMPARE(reader_name(f.find("history_status")), QStringLiteral("Status filter"));
        f.window().show_settings();
        QCOMPARE(reader_name(f.find("settings_theme")), QStringLiteral("Theme"));
        // A multi-line box takes the focus itself.
        f.window().new_invoice();
        // The window has to be the active one before the click, or the mouse press cannot move
        // keyboard focus.
        f.window().activateWindow();
        QApplication::setActiveWindow(&f.window());
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        auto* notes = f.find<QPlainTextEdit>("notes_text");
        // The click goes to the viewport, which receives mouse events for a QPlainTextEdit. Focus
        // must still end up on the editor itself, which carries the accessible name.
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(QApplication::focusWidget(), notes);
        QCOMPARE(reader_name(QApplication::focusWidget()), QStringLiteral("Notes"));
    }
};

// QTEST_MAIN creates the QApplication that these widgets and accessibility queries need, then runs
// each private slot in turn.
QTEST_MAIN(WholeFiguresTest)
#include "whole_figures_test.moc"

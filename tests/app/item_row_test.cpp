// Line-item rows: defaults, presets, the live line total, loading stored lines, removing
// rows (never the last) and select-on-focus.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/item_row.h"
#include "core/database.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

// at() makes an out-of-range row index throw instead of reading past the end of the rows.
app::ItemRow& row(WindowFixture& f, std::size_t i) { return *f.workspace()->item_rows().at(i); }
std::size_t row_count(WindowFixture& f) { return f.workspace()->item_rows().size(); }

// The grid row on which a row's widgets stand.
int grid_row_of(WindowFixture& f, const app::ItemRow& r) {
    auto* grid = static_cast<QGridLayout*>(f.find("items_frame")->layout());
    int at = -1, column = 0, row_span = 0, column_span = 0;
    // Finds the grid position of the row's unit price entry. The tests expect item row i on grid
    // row i + 1.
    grid->getItemPosition(grid->indexOf(r.unit_price()), &at, &column, &row_span, &column_span);
    return at;
}

}  // namespace

class ItemRowTest : public QObject {
    Q_OBJECT
private slots:
    void plain_row_and_presets();
    void line_total_follows_typing();
    void stored_lines_load_as_number_texts();
    void the_last_row_cannot_be_removed();
    void removing_a_middle_row_closes_the_gap();
    void amount_entries_select_their_text_on_focus();
};

void ItemRowTest::plain_row_and_presets() {
    // The stored currency symbol shows in empty line totals, as in £0.00.
    WindowFixture f([] { WindowFixture::store_settings([](SettingsRecord& s) { s.currency_symbol = "£"; }); });
    f.window().new_invoice();
    QCOMPARE(row_count(f), std::size_t{1});
    QCOMPARE(f.text_of(row(f, 0).description()), QString());
    QCOMPARE(f.text_of(row(f, 0).unit_price()), QString());
    QCOMPARE(f.text_of(row(f, 0).quantity()), QStringLiteral("1"));
    QCOMPARE(f.text_of(row(f, 0).total()), QStringLiteral("£0.00"));
    QCOMPARE(row(f, 0).description()->placeholderText(),
             QStringLiteral("Item, material, labor, or service"));
    QCOMPARE(row(f, 0).receipt()->placeholderText(), QStringLiteral("Optional"));
    // The remove button shows U+00D7, the multiplication sign.
    QCOMPARE(row(f, 0).remove_button()->text(), QString(QChar(0x00D7)));

    // Hourly preset rows start with an empty price and quantity. The flat service preset starts
    // with quantity 1 and an empty price.
    for (int i = 0; i < 3; ++i) QVERIFY(f.click("add_hourly"));
    QVERIFY(f.click("add_flat_service"));
    QCOMPARE(row_count(f), std::size_t{5});
    for (std::size_t i = 1; i <= 3; ++i) {
        QCOMPARE(f.text_of(row(f, i).description()), QStringLiteral("Labor / Service (hourly)"));
        QCOMPARE(f.text_of(row(f, i).unit_price()), QString());
        QCOMPARE(f.text_of(row(f, i).quantity()), QString());
        QCOMPARE(f.text_of(row(f, i).total()), QStringLiteral("£0.00"));
        QCOMPARE(grid_row_of(f, row(f, i)), static_cast<int>(i) + 1);
    }
    QCOMPARE(f.text_of(row(f, 4).description()), QStringLiteral("Service fee"));
    QCOMPARE(f.text_of(row(f, 4).unit_price()), QString());
    QCOMPARE(f.text_of(row(f, 4).quantity()), QStringLiteral("1"));
}

void ItemRowTest::line_total_follows_typing() {
    WindowFixture f;
    f.window().new_invoice();
    f.replace_text(row(f, 0).unit_price(), QStringLiteral("12.50"));
    f.replace_text(row(f, 0).quantity(), QStringLiteral("3"));
    // 12.50 × 3 gives $37.50. A grouped "1,000" parses as 1000, so the subtotal is 37.50 +
    // 1,000.00 = $1,037.50.
    QCOMPARE(f.text_of(row(f, 0).total()), QStringLiteral("$37.50"));
    QVERIFY(f.click("add_product"));
    f.replace_text(row(f, 1).unit_price(), QStringLiteral("1,000"));
    QCOMPARE(f.text_of(row(f, 1).total()), QStringLiteral("$1,000.00"));
    QCOMPARE(f.text("subtotal"), QStringLiteral("$1,037.50"));

    // A letter in the quantity: "Invalid", and the summary leaves the row out.
    f.type(row(f, 0).quantity(), QStringLiteral("x"));
    QCOMPARE(f.text_of(row(f, 0).total()), QStringLiteral("Invalid"));
    // Once row 0 is invalid it leaves the subtotal, which drops to $1,000.00.
    QCOMPARE(f.text("subtotal"), QStringLiteral("$1,000.00"));
    // A currency symbol other than "$" is not part of a number.
    f.replace_text(row(f, 1).unit_price(), QStringLiteral("€5"));
    QCOMPARE(f.text_of(row(f, 1).total()), QStringLiteral("Invalid"));
    // "€5" is invalid too, so both rows are excluded and the subtotal is $0.00.
    QCOMPARE(f.text("subtotal"), QStringLiteral("$0.00"));
    // Description and receipt changes recalculate nothing and never fail.
    f.replace_text(row(f, 1).description(), QStringLiteral("Parts"));
    QCOMPARE(f.text_of(row(f, 1).total()), QStringLiteral("Invalid"));
}

void ItemRowTest::stored_lines_load_as_number_texts() {
    WindowFixture f;
    InvoiceRecord r;
    r.invoice_number = "INV-L";
    r.invoice_date = "2025-03-01";
    r.business_name = "Harbour Tools";
    r.customer_name = "Acme Ltd";
    const std::vector<LineItem> items = {{"Rope", 12.5, 2, 25, "R1"},
                                         {"Chain", 3.005, 1.25, 3.75625, ""},
                                         {"Bolts", 0.125, 1234567, 154320.875, ""}};
    const auto id = database::save_invoice(r, items);
    f.window().load_invoice(id);
    QCOMPARE(row_count(f), std::size_t{3});
    // Stored 12.5 shows with two decimals as "12.50", and the stored total gives $25.00. A
    // quantity of 2 shows without decimals.
    QCOMPARE(f.text_of(row(f, 0).unit_price()), QStringLiteral("12.50"));
    QCOMPARE(f.text_of(row(f, 0).quantity()), QStringLiteral("2"));
    QCOMPARE(f.text_of(row(f, 0).receipt()), QStringLiteral("R1"));
    QCOMPARE(f.text_of(row(f, 0).total()), QStringLiteral("$25.00"));
    QCOMPARE(f.text_of(row(f, 1).quantity()), QStringLiteral("1.25"));
    // Stored 0.125 shows as "0.12". A quantity of 1234567 shows as "1.23457e+06", so large
    // quantities lose digits in the text.
    QCOMPARE(f.text_of(row(f, 2).unit_price()), QStringLiteral("0.12"));
    QCOMPARE(f.text_of(row(f, 2).quantity()), QStringLiteral("1.23457e+06"));

    // An invoice stored without lines opens with one plain row.
    const auto empty_id = database::save_invoice(
        [&] {
            InvoiceRecord e = r;
            e.invoice_number = "INV-E";
            return e;
        }(),
        {});
    f.window().load_invoice(empty_id);
    QCOMPARE(row_count(f), std::size_t{1});
    QCOMPARE(f.text_of(row(f, 0).quantity()), QStringLiteral("1"));
}

void ItemRowTest::the_last_row_cannot_be_removed() {
    WindowFixture f;
    f.window().new_invoice();
    f.replace_text(row(f, 0).description(), QStringLiteral("Only line"));
    // Removing the only row shows one information box and keeps both the row and its text.
    WindowFixture::click(row(f, 0).remove_button());
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(describe(f.dialogs().boxes().front()),
             QStringLiteral("information: Line item: An invoice must contain at least one line item."));
    QCOMPARE(row_count(f), std::size_t{1});
    QCOMPARE(f.text_of(row(f, 0).description()), QStringLiteral("Only line"));
}

void ItemRowTest::removing_a_middle_row_closes_the_gap() {
    WindowFixture f;
    f.window().new_invoice();
    for (int i = 0; i < 2; ++i) QVERIFY(f.click("add_product"));
    const char* prices[] = {"1", "20", "300"};
    // Prices 1, 20 and 300 at quantity 1 give a subtotal of $321.00.
    for (std::size_t i = 0; i < 3; ++i) f.replace_text(row(f, i).unit_price(), QLatin1String(prices[i]));
    QCOMPARE(f.text("subtotal"), QStringLiteral("$321.00"));
    app::ItemRow* third = &row(f, 2);
    QCOMPARE(grid_row_of(f, *third), 3);

    WindowFixture::click(row(f, 1).remove_button());
    QApplication::processEvents();
    QVERIFY(f.dialogs().boxes().empty());
    QCOMPARE(row_count(f), std::size_t{2});
    // The same ItemRow object moves from index 2 to index 1 and from grid row 3 to grid row 2.
    // Without the middle row, the subtotal becomes 1 + 300 = $301.00.
    QCOMPARE(&row(f, 1), third);
    QCOMPARE(grid_row_of(f, *third), 2);
    QCOMPARE(f.text("subtotal"), QStringLiteral("$301.00"));
}

void ItemRowTest::amount_entries_select_their_text_on_focus() {
    WindowFixture f;
    f.window().new_invoice();
    QLineEdit* price = row(f, 0).unit_price();
    price->setText(QStringLiteral("12.50"));
    QLineEdit* description = row(f, 0).description();
    description->setText(QStringLiteral("Rope"));

    // A click into the price selects all of it once the loop is idle: typing replaces it.
    WindowFixture::click(price);
    QApplication::processEvents();
    QCOMPARE(price->selectedText(), QStringLiteral("12.50"));
    QCOMPARE(price->cursorPosition(), 5);
    f.type(price, QStringLiteral("15"));
    QCOMPARE(price->text(), QStringLiteral("15"));
    QCOMPARE(f.text_of(row(f, 0).total()), QStringLiteral("$15.00"));

    // The same for the summary's amounts, reached by keyboard focus.
    auto* tax = f.find<QLineEdit>("tax_rate");
    tax->setText(QStringLiteral("7.5"));
    // The tax rate entry selects all its text on keyboard focus as well, not only on a mouse
    // click.
    tax->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QCOMPARE(tax->selectedText(), QStringLiteral("7.5"));

    // A description keeps the cursor where the click put it.
    WindowFixture::click(description);
    QApplication::processEvents();
    QCOMPARE(description->selectedText(), QString());
}

QTEST_MAIN(ItemRowTest)
#include "item_row_test.moc"

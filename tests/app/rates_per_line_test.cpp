// Rates per line on the workspace: the compact VAT column, the summary's line per VAT group,
// what a save stores and an open shows again, the column that stays on while a line has a
// rate of its own, the new "Tax rate %" offered to the lines at the old one, and the exports
// that carry the lines' VAT.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/invoice_page.h"
#include "app/item_row.h"
#include "app/line_vat_fields.h"
#include "core/database.h"
#include "core/vat_store.h"
#include "support/live_book.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

namespace {

// Returns the workspace's i-th item row by reference, taken through at() on the row list.
app::ItemRow& row(WindowFixture& f, std::size_t i) { return *f.workspace()->item_rows().at(i); }

// The bread-and-coffee invoice typed as a user types it: 19 % on the invoice, two lines.
void type_two_lines(WindowFixture& f) {
    // Starts from an empty invoice and fills its required fields for the given customer before the
    // lines are typed.
    f.window().new_invoice();
    f.type_minimal_invoice(QStringLiteral("Corner Bakery"));
    // Every line without a rate of its own is taxed at this invoice-wide rate of 19.
    QVERIFY(f.set("tax_rate", QStringLiteral("19")));
    f.replace_text(row(f, 0).description(), QStringLiteral("Advice"));
    f.replace_text(row(f, 0).unit_price(), QStringLiteral("49.99"));
    f.replace_text(row(f, 0).quantity(), QStringLiteral("2"));
    // The form starts with one item row, and this adds the second.
    QVERIFY(f.click("add_product"));
    f.replace_text(row(f, 1).description(), QStringLiteral("Coffee"));
    f.replace_text(row(f, 1).unit_price(), QStringLiteral("12.35"));
    f.replace_text(row(f, 1).quantity(), QStringLiteral("3"));
}

std::string read_file(const QString& path) {
    // The file is opened in binary mode so that the CSV's \r\n line ends reach the checks
    // unchanged.
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

class RatesPerLineTest : public QObject {
    Q_OBJECT
private slots:
    void one_rate_invoice_keeps_the_layout();
    void lines_at_two_rates_show_one_summary_line_per_group_and_are_stored();
    void the_column_stays_on_while_a_line_has_a_rate_of_its_own();
    void a_new_tax_rate_is_offered_to_the_lines_at_the_old_one();
    void allowance_and_groups_reach_the_exported_file();
    void a_discount_before_tax_is_typed_saved_and_shown_again();
    void a_save_whose_vat_part_fails_keeps_the_stored_invoice();
};

// With the column off, the invoice looks and computes as with one rate: there are no VAT fields
// and no group summary.
void RatesPerLineTest::one_rate_invoice_keeps_the_layout() {
    WindowFixture f;
    type_two_lines(f);
    QVERIFY(!f.find<QCheckBox>("rates_per_line")->isChecked());
    QVERIFY(f.find_all<app::LineVatFields>("item_vat").isEmpty());
    QVERIFY(f.find<QLabel>("vat_groups")->isHidden());
    // 137.03 at 19 %: today's unrounded tax 26.0357.
    QCOMPARE(f.text("subtotal"), QStringLiteral("$137.03"));
    // Rounded once over the whole subtotal, the tax shows as 26.04.
    QCOMPARE(f.text("tax_amount"), QStringLiteral("$26.04"));
}

void RatesPerLineTest::lines_at_two_rates_show_one_summary_line_per_group_and_are_stored() {
    WindowFixture f;
    type_two_lines(f);
    // Ticking the box adds one set of VAT fields to each existing row.
    QVERIFY(f.click("rates_per_line"));
    QCOMPARE(f.find_all<app::LineVatFields>("item_vat").size(), 2);
    app::LineVatFields* coffee = row(f, 1).vat_fields();
    QVERIFY(coffee);
    // Named for a screen reader after the column and the line; the invoice's rate is the hint.
    QCOMPARE(coffee->rate()->accessibleName(), QStringLiteral("VAT rate %, line 2"));
    QCOMPARE(coffee->category()->accessibleName(), QStringLiteral("VAT category, line 2"));
    QCOMPARE(coffee->unit()->accessibleName(), QStringLiteral("Unit, line 2"));
    // The exemption reason is offered only for a category that needs one.
    QVERIFY(coffee->exemption_reason()->isHidden());
    // Category E is chosen through its item data rather than its index, so the order of the list
    // does not matter.
    coffee->category()->setCurrentIndex(coffee->category()->findData(QStringLiteral("E")));
    QVERIFY(!coffee->exemption_reason()->isHidden());
    QCOMPARE(coffee->exemption_reason()->accessibleName(),
             QStringLiteral("Exemption reason, line 2"));
    f.replace_text(coffee->exemption_reason(), QStringLiteral("Article 135"));
    // What is typed lands in the workspace's VAT data at the same line index, which is 1 for the
    // second row.
    QCOMPARE(f.workspace()->vat().lines.at(1).exemption_reason, std::string("Article 135"));
    f.replace_text(coffee->exemption_reason(), QString());
    coffee->category()->setCurrentIndex(0);
    QVERIFY(coffee->exemption_reason()->isHidden());
    // An empty rate field shows the invoice rate of 19 as its placeholder.
    QCOMPARE(coffee->rate()->placeholderText(), QStringLiteral("19"));
    QVERIFY(f.find<QLabel>("vat_groups")->isHidden());  // one group so far

    f.replace_text(coffee->rate(), QStringLiteral("7"));
    coffee->unit()->setCurrentIndex(coffee->unit()->findData(QStringLiteral("KGM")));
    // VAT rounded once per group: 99.98 -> 19.00, 37.05 -> 2.59.
    QCOMPARE(f.text("subtotal"), QStringLiteral("$137.03"));
    // The tax is the sum of the group amounts, 19.00 + 2.59 = 21.59, not one rounding over the
    // subtotal (26.04); the total is 137.03 + 21.59 = 158.62.
    QCOMPARE(f.text("tax_amount"), QStringLiteral("$21.59"));
    QCOMPARE(f.text("total"), QStringLiteral("$158.62"));
    QVERIFY(!f.find<QLabel>("vat_groups")->isHidden());
    QCOMPARE(f.text("vat_groups"), QStringLiteral("VAT 19 % on $99.98 \u00B7 $19.00\n"
                                                  "VAT 7 % on $37.05 \u00B7 $2.59"));

    // Saving is what gives the invoice an id; before the save, current_invoice_id() is empty.
    QVERIFY(f.click("top_save"));
    const auto id = f.workspace()->current_invoice_id();
    QVERIFY(id);
    const InvoiceVat stored = database::load_invoice_vat(*id);
    QCOMPARE(stored.lines.size(), std::size_t{2});
    // The first line kept the invoice rate, so its stored VAT entry holds no data of its own.
    QVERIFY(stored.lines[0].empty());
    // value_or(-1) makes a missing rate fail the comparison instead of reading an empty optional.
    QCOMPARE(stored.lines[1].tax_rate.value_or(-1), 7.0);
    QCOMPARE(stored.lines[1].unit_code, std::string("KGM"));
    QVERIFY(stored.rates_per_line);
    const auto invoice = database::get_invoice(*id);
    // The stored record carries the per-group tax and total, not only the window.
    QCOMPARE(invoice.invoice.record.tax_amount, 21.59);
    QCOMPARE(invoice.invoice.record.total.value(), 158.62);

    // Opened again: the column is on and shows what was stored.
    f.window().new_invoice();
    // A new invoice starts with the column off, so the check after the load shows that the load
    // turned it on.
    QVERIFY(!f.find<QCheckBox>("rates_per_line")->isChecked());
    f.workspace()->load_invoice(invoice);
    QVERIFY(f.find<QCheckBox>("rates_per_line")->isChecked());
    QCOMPARE(row(f, 1).vat_fields()->rate()->text(), QStringLiteral("7"));
    QCOMPARE(row(f, 1).vat_fields()->unit()->currentData().toString(), QStringLiteral("KGM"));
    QCOMPARE(f.text("tax_amount"), QStringLiteral("$21.59"));
    // Loading sets the fields without counting them as unsaved changes.
    QVERIFY(!f.workspace()->has_unsaved_changes());

    // Removing the first line moves the second one's data up with it; undo puts it back.
    f.workspace()->remove_item_row(row(f, 0));
    QCOMPARE(f.workspace()->vat().lines.at(0).tax_rate.value_or(-1), 7.0);
    // Undo restores both entries at their former places, and the row's field shows 7 again.
    f.workspace()->undo_remove_line();
    QCOMPARE(f.workspace()->vat().lines.size(), std::size_t{2});
    QCOMPARE(f.workspace()->vat().lines.at(1).tax_rate.value_or(-1), 7.0);
    QCOMPARE(row(f, 1).vat_fields()->rate()->text(), QStringLiteral("7"));
}

void RatesPerLineTest::the_column_stays_on_while_a_line_has_a_rate_of_its_own() {
    WindowFixture f;
    type_two_lines(f);
    QVERIFY(f.click("rates_per_line"));
    f.replace_text(row(f, 1).vat_fields()->rate(), QStringLiteral("7"));
    // forget() clears the recorded boxes so that the count below sees only what unticking shows.
    f.dialogs().forget();
    // Unticking is refused while the second line has 7: the box stays checked and one information
    // box explains why.
    QVERIFY(f.click("rates_per_line"));
    QVERIFY(f.find<QCheckBox>("rates_per_line")->isChecked());
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(f.dialogs().boxes().front().kind, Kind::information);
    QCOMPARE(f.dialogs().boxes().front().title, QStringLiteral("Rates per line"));

    // With the line's rate cleared, the column goes and the layout is as before.
    f.replace_text(row(f, 1).vat_fields()->rate(), QString());
    // Clearing the only rate of its own empties the VAT line data entirely, and only then can the
    // column be turned off.
    QVERIFY(f.workspace()->vat().lines.empty());
    QVERIFY(f.click("rates_per_line"));
    QVERIFY(!f.find<QCheckBox>("rates_per_line")->isChecked());
    QVERIFY(f.find_all<app::LineVatFields>("item_vat").isEmpty());
}

void RatesPerLineTest::a_new_tax_rate_is_offered_to_the_lines_at_the_old_one() {
    // Each answer gets a fresh fixture, so the No case does not start from the Yes case's result.
    for (const bool yes : {true, false}) {
        WindowFixture f;
        type_two_lines(f);
        QVERIFY(f.click("rates_per_line"));
        f.replace_text(row(f, 0).vat_fields()->rate(), QStringLiteral("19"));
        f.replace_text(row(f, 1).vat_fields()->rate(), QStringLiteral("7"));
        f.dialogs().forget();
        f.dialogs().answer_question(yes);
        QLineEdit* rate = f.find<QLineEdit>("tax_rate");
        f.replace_text(rate, QStringLiteral("20"));
        QTest::keyClick(rate, Qt::Key_Tab);  // leaves the field
        // Exactly one question has been asked by the time the field is left.
        QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
        QCOMPARE(f.dialogs().boxes().front().text,
                 QStringLiteral("Apply the new rate of 20 % to the lines that had 19 %?"));
        QCOMPARE(row(f, 0).vat_fields()->rate()->text(),
                 yes ? QStringLiteral("20") : QStringLiteral("19"));
        // The line at 7 is not at the old rate, so it keeps its rate whatever the answer.
        QCOMPARE(row(f, 1).vat_fields()->rate()->text(), QStringLiteral("7"));
        // The answer reaches the VAT data, not only the field.
        QCOMPARE(f.workspace()->vat().lines.at(0).tax_rate.value_or(-1), yes ? 20.0 : 19.0);
    }
}

void RatesPerLineTest::allowance_and_groups_reach_the_exported_file() {
    WindowFixture f;
    type_two_lines(f);
    InvoiceVat vat;
    // Both lines are given rates directly through set_vat rather than typed, both with category S.
    vat.lines = {LineVat{19.0, "S", "", ""}, LineVat{7.0, "S", "", ""}};
    AllowanceCharge allowance;
    // A 10.00 allowance in the 19 % group lowers that group's base before tax.
    allowance.amount = 10.0;
    allowance.reason = "Loyalty discount";
    allowance.reason_code = "95";
    allowance.vat_category = "S";
    allowance.tax_rate = 19.0;
    vat.allowances_charges.push_back(allowance);
    // Setting VAT data that has rates of their own turns the column on by itself.
    f.workspace()->set_vat(vat);
    QVERIFY(f.find<QCheckBox>("rates_per_line")->isChecked());
    // 99.98 − 10 = 89.98, and 19 % of that is 17.0962, shown as 17.10; with 2.59 the tax is 19.69,
    // and 127.03 + 19.69 = 146.72.
    QCOMPARE(f.text("vat_groups"), QStringLiteral("VAT 19 % on $89.98 \u00B7 $17.10\n"
                                                  "VAT 7 % on $37.05 \u00B7 $2.59"));
    QCOMPARE(f.text("total"), QStringLiteral("$146.72"));

    const QString path = QString::fromStdString((f.home().root() / "mixed.csv").string());
    // The path is queued as the save dialog's answer before the export button asks for it.
    f.dialogs().answer_file(path);
    QVERIFY(f.click("top_csv"));
    const std::string csv = read_file(path);
    QVERIFY(csv.find("Total,146.72\r\n") != std::string::npos);
    // The group row writes the rate with one decimal and the tax without padding (17.1), and ends
    // with an empty field.
    QVERIFY(csv.find("S,19.0,89.98,17.1,\r\n") != std::string::npos);
    // The allowance row carries the reason, code, category, rate and amount, in that order.
    QVERIFY(csv.find("Allowance,Loyalty discount,95,S,19.0,10.0\r\n") != std::string::npos);
}

void RatesPerLineTest::a_discount_before_tax_is_typed_saved_and_shown_again() {
    WindowFixture f;
    type_two_lines(f);
    QVERIFY(f.click("rates_per_line"));
    f.replace_text(row(f, 1).vat_fields()->rate(), QStringLiteral("7"));
    // Adds one empty allowance-or-charge entry with its own fields.
    QVERIFY(f.click("add_allowance_charge"));
    auto* amount = f.find<QLineEdit>("allowance_amount");
    QVERIFY(amount);
    // Entries are numbered from 1 in their accessible names, as the lines are.
    QCOMPARE(amount->accessibleName(), QStringLiteral("Amount, entry 1"));
    f.replace_text(amount, QStringLiteral("10"));
    f.replace_text(f.find<QLineEdit>("allowance_reason"), QStringLiteral("Loyalty discount"));
    auto* code = f.find<QComboBox>("allowance_reason_code");
    code->setCurrentIndex(code->findData(QStringLiteral("95")));
    auto* category = f.find<QComboBox>("allowance_vat_category");
    category->setCurrentIndex(category->findData(QStringLiteral("S")));
    f.replace_text(f.find<QLineEdit>("allowance_vat_rate"), QStringLiteral("19"));
    // The worked example: 89.98 -> 17.10 and 37.05 -> 2.59.
    QCOMPARE(f.text("vat_groups"), QStringLiteral("VAT 19 % on $89.98 \u00B7 $17.10\n"
                                                  "VAT 7 % on $37.05 \u00B7 $2.59"));
    // 17.10 + 2.59 = 19.69, and the subtotal of 137.03, less 10, plus 19.69 gives 146.72.
    QCOMPARE(f.text("tax_amount"), QStringLiteral("$19.69"));
    QCOMPARE(f.text("total"), QStringLiteral("$146.72"));

    // A rate that is no number stops the save with a sentence; nothing is stored.
    f.replace_text(f.find<QLineEdit>("allowance_vat_rate"), QStringLiteral("x"));
    f.dialogs().forget();
    QVERIFY(f.click("top_save"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(f.dialogs().boxes().front().kind, Kind::error);
    // No invoice is in the database, because the refused save wrote nothing.
    QVERIFY(database::list_invoices().empty());

    f.replace_text(f.find<QLineEdit>("allowance_vat_rate"), QStringLiteral("19"));
    QVERIFY(f.click("top_save"));
    const auto id = f.workspace()->current_invoice_id();
    QVERIFY(id);
    const InvoiceVat stored = database::load_invoice_vat(*id);
    QCOMPARE(stored.allowances_charges.size(), std::size_t{1});
    // The stored amount comes back as the number 10.
    QCOMPARE(stored.allowances_charges[0].amount.value_or(-1), 10.0);
    QCOMPARE(stored.allowances_charges[0].reason_code, std::string("95"));
    QCOMPARE(database::get_invoice(*id).invoice.record.total.value(), 146.72);

    f.window().new_invoice();
    // A new invoice has no entries, so the entry seen after the load comes from the stored data.
    QVERIFY(f.find_all<QLineEdit>("allowance_amount").isEmpty());
    f.workspace()->load_invoice(database::get_invoice(*id));
    // The loaded amount shows as 10, not as 10.00.
    QCOMPARE(f.text("allowance_amount"), QStringLiteral("10"));
    QCOMPARE(f.text("total"), QStringLiteral("$146.72"));
    QVERIFY(!f.workspace()->has_unsaved_changes());
    QVERIFY(f.click("allowance_remove"));
    // Pending events are handled before the VAT data is checked after the removal.
    QCoreApplication::processEvents();
    QVERIFY(f.workspace()->vat().allowances_charges.empty());
    // Removing a loaded entry counts as an unsaved change.
    QVERIFY(f.workspace()->has_unsaved_changes());
}

// The invoice, its lines and its VAT data are saved as one: when the VAT part fails (as on a
// full disk), the stored invoice stays as it was, the failure is said, and the next save of
// the same form goes through (the window did not take the revision of the undone save).
void RatesPerLineTest::a_save_whose_vat_part_fails_keeps_the_stored_invoice() {
    WindowFixture f;
    type_two_lines(f);
    QVERIFY(f.click("rates_per_line"));
    app::LineVatFields* coffee = row(f, 1).vat_fields();
    QVERIFY(coffee);
    f.replace_text(coffee->rate(), QStringLiteral("7"));
    QVERIFY(f.click("top_save"));
    const auto id = f.workspace()->current_invoice_id();
    QVERIFY(id);
    const auto before = database::get_invoice(*id);

    // The trigger makes every insert into invoice_line_vat abort with the message 'disk full', so
    // only the VAT part of the next save fails.
    live_exec(
        "CREATE TRIGGER vat_fails BEFORE INSERT ON invoice_line_vat "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Both the lines and the VAT data change, so the checks can see whether either part was kept.
    f.replace_text(row(f, 1).quantity(), QStringLiteral("5"));
    f.replace_text(coffee->rate(), QStringLiteral("10"));
    QVERIFY(f.click("top_save"));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             QStringLiteral("error: Save failed: The invoice could not be saved.\n\ndisk full"));
    const auto after = database::get_invoice(*id);
    // The quantity of 3, the revision and the total are all those of the first save, so the line
    // change was not kept either.
    QCOMPARE(after.items.at(1).quantity, 3.0);
    QCOMPARE(after.invoice.revision, before.invoice.revision);
    QCOMPARE(after.invoice.record.total.value(), before.invoice.record.total.value());
    // The stored rate is still 7, not 10.
    QCOMPARE(database::load_invoice_vat(*id).lines.at(1).tax_rate.value_or(-1), 7.0);

    live_exec("DROP TRIGGER vat_fails");
    // Once the trigger is gone, the same unchanged form is saved again, and this time the save
    // succeeds.
    QVERIFY(f.click("top_save"));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             QStringLiteral("information: Invoice saved: The invoice was saved successfully."));
    QCOMPARE(database::get_invoice(*id).items.at(1).quantity, 5.0);
    QCOMPARE(database::load_invoice_vat(*id).lines.at(1).tax_rate.value_or(-1), 10.0);
}

// QTEST_MAIN supplies main(), which creates the application before the slots run.
QTEST_MAIN(RatesPerLineTest)
#include "rates_per_line_test.moc"

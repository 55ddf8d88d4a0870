// Amounts read as typed: a comma that groups no thousands makes the text no number, and an
// amount field whose text is no number is marked while typing (red outline, the reason as
// tooltip and accessible description); the save refuses it.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/amount_check.h"
#include "app/item_row.h"
#include "app/palette.h"
#include "core/database.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;

namespace {

QLineEdit* field(WindowFixture& f, const QString& name) {
    app::ItemRow& row = *f.workspace()->item_rows().front();
    if (name == "item_unit_price") return row.unit_price();
    if (name == "item_quantity") return row.quantity();
    return f.find<QLineEdit>(name);
}

// The colour painted in the middle of the entry's left edge, where its outline runs.
QColor outline_of(QLineEdit* entry) {
    return entry->grab().toImage().pixelColor(1, entry->height() / 2);
}

}  // namespace

class AmountMarksTest : public QObject {
    Q_OBJECT
private slots:
    void text_that_is_no_number_is_marked_while_typing_data();
    void text_that_is_no_number_is_marked_while_typing();
    void a_decimal_comma_counts_for_nothing_and_the_save_refuses_it();
    void settings_numbers_are_marked_too();
};

void AmountMarksTest::text_that_is_no_number_is_marked_while_typing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    const struct {
        const char* name;
        const char* field;
    } fields[] = {{"item_unit_price", "Unit price"},
                  {"item_quantity", "Quantity"},
                  {"tax_rate", "Tax rate"},
                  {"discount", "Discount"},
                  {"amount_paid", "Amount paid"}};
    for (const auto& fd : fields) {
        const QString invalid = QString::fromLatin1(fd.field) + " must contain a valid number.";
        for (const char* typed : {"12,50", "0,99", "12.50 EUR", "abc"})
            QTest::addRow("%s %s", fd.name, typed) << fd.name << typed << invalid;
        QTest::addRow("%s euro", fd.name) << fd.name << QStringLiteral("\u20ac12.50") << invalid;
        QTest::addRow("%s negative", fd.name)
            << fd.name << "-5" << QString::fromLatin1(fd.field) + " cannot be negative.";
    }
}

void AmountMarksTest::text_that_is_no_number_is_marked_while_typing() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    WindowFixture f;
    f.window().new_invoice();
    QLineEdit* entry = field(f, name);
    QVERIFY(entry);
    f.find("business_name")->setFocus();  // the outline is read away from the focus ring
    const QColor plain = outline_of(entry);

    WindowFixture::replace_text(entry, typed);
    f.find("business_name")->setFocus();
    QCOMPARE(app::marked_problem(entry), problem);
    QCOMPARE(entry->toolTip(), problem);
    QCOMPARE(entry->accessibleDescription(), problem);
    QCOMPARE(outline_of(entry).name(), QColor::fromString(app::DANGER).name());
    QVERIFY(f.dialogs().boxes().empty());  // typing never stops the user

    // Corrected, the mark goes.
    WindowFixture::replace_text(entry, QStringLiteral("1,250.00"));
    f.find("business_name")->setFocus();
    QCOMPARE(app::marked_problem(entry), QString());
    QCOMPARE(entry->toolTip(), QString());
    QCOMPARE(entry->accessibleDescription(), QString());
    QCOMPARE(outline_of(entry), plain);
}

void AmountMarksTest::a_decimal_comma_counts_for_nothing_and_the_save_refuses_it() {
    WindowFixture f;
    f.window().new_invoice();
    f.type_minimal_invoice();
    app::ItemRow& row = *f.workspace()->item_rows().front();
    // Twelve and a half typed with a decimal comma is not 1,250.
    WindowFixture::replace_text(row.unit_price(), QStringLiteral("12,50"));
    QCOMPARE(f.text_of(row.total()), QStringLiteral("Invalid"));
    QCOMPARE(f.text("subtotal"), QStringLiteral("$0.00"));
    QVERIFY(f.click("top_save"));
    QCOMPARE(f.dialogs().boxes().size(), std::size_t{1});
    QCOMPARE(describe(f.dialogs().boxes().front()),
             QStringLiteral("error: Cannot save invoice: Unit price must contain a valid number."));
    QVERIFY(database::list_invoices().empty());

    // Real group separators keep working.
    WindowFixture::replace_text(row.unit_price(), QStringLiteral("1,250.00"));
    QCOMPARE(f.text_of(row.total()), QStringLiteral("$1,250.00"));
    f.dialogs().forget();
    QVERIFY(f.click("top_save"));
    QCOMPARE(database::list_invoices().front().total, 1250.0);
}

void AmountMarksTest::settings_numbers_are_marked_too() {
    WindowFixture f;
    QVERIFY(f.click("nav_settings"));
    auto* tax = f.find<QLineEdit>("settings_default_tax_rate");
    auto* days = f.find<QLineEdit>("settings_default_due_days");
    QCOMPARE(app::marked_problem(tax), QString());
    WindowFixture::replace_text(tax, QStringLiteral("7,5"));
    WindowFixture::replace_text(days, QStringLiteral("30 days"));
    QCOMPARE(tax->toolTip(), QStringLiteral("Default tax rate must contain a valid number."));
    QCOMPARE(days->accessibleDescription(),
             QStringLiteral("Default due days must contain a valid number."));
}

QTEST_MAIN(AmountMarksTest)
#include "amount_marks_test.moc"

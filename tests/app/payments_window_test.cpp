// The workspace's "Payments" section: recording a payment through its dialog, a refusal that
// keeps the dialog open, removing one after asking, the amount-paid field that follows the
// ledger, and the section on an invoice not saved yet or with unsaved changes.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/database.h"
#include "core/payments.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

class PaymentsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void a_payment_is_recorded_and_removed();
    void an_invoice_not_saved_or_changed_takes_no_payment();
};

namespace {

// The invoice of `spec` open in the workspace.
std::int64_t open_stored(WindowFixture& f, const InvoiceSpec& spec) {
    const std::int64_t id = store_invoice(spec);
    f.click("nav_invoice");
    f.workspace()->load_invoice(database::get_invoice(id));
    QApplication::processEvents();
    return id;
}

}  // namespace

void PaymentsWindowTest::a_payment_is_recorded_and_removed() {
    WindowFixture f;
    const std::int64_t id = open_stored(f, {.number = "INV-P-1", .total = 100.0});
    auto* list = f.find<QTreeWidget>("payments_list");
    auto* amount_paid = f.find<QLineEdit>("amount_paid");
    QVERIFY(list && amount_paid);
    QVERIFY(list->isHidden());
    QCOMPARE(f.find<QLabel>("payments_hint")->text(), QStringLiteral("No payments recorded."));
    QVERIFY(!amount_paid->isReadOnly());

    QVERIFY(f.click("record_payment"));
    auto* dialog = f.find<QDialog>("record_payment_dialog");
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(f.text("payment_amount"), QStringLiteral("100.00"));  // the balance
    QCOMPARE(f.text("payment_date"), QDate::currentDate().toString(Qt::ISODate));

    // A refusal is said, and the dialog stays for the correction.
    QVERIFY(f.set("payment_amount", QStringLiteral("0")));
    QVERIFY(f.click("payment_record"));
    QCOMPARE(
        describe(f.dialogs().boxes().back()),
        describe({Kind::error, "Cannot record payment", "The payment's amount must be above 0."}));
    QVERIFY(dialog->isVisible());

    QVERIFY(f.set("payment_amount", QStringLiteral("40")));
    QVERIFY(f.set("payment_reference", QStringLiteral("Bank 77")));
    QVERIFY(f.click("payment_record"));
    QApplication::processEvents();
    QVERIFY(!f.find<QDialog>("record_payment_dialog") ||
            !f.find<QDialog>("record_payment_dialog")->isVisible());

    const auto ledger = payments::list_payments(id);
    QCOMPARE(ledger.size(), std::size_t{1});
    QCOMPARE(ledger[0].reference, std::string("Bank 77"));
    QVERIFY(!list->isHidden());
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Bank 77"));
    QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("$40.00"));
    QCOMPARE(amount_paid->text(), QStringLiteral("40.00"));
    QVERIFY(amount_paid->isReadOnly());
    QCOMPARE(f.text("status"), QStringLiteral("Partial"));
    QVERIFY(!f.workspace()->has_unsaved_changes());

    // Removing asks first; a "No" keeps the payment.
    list->setCurrentItem(list->topLevelItem(0));
    f.dialogs().answer_question(false);
    QVERIFY(f.click("remove_payment"));
    QCOMPARE(f.dialogs().boxes().back().title, QStringLiteral("Remove payment"));
    QCOMPARE(payments::list_payments(id).size(), std::size_t{1});
    list->setCurrentItem(list->topLevelItem(0));
    f.dialogs().answer_question(true);
    QVERIFY(f.click("remove_payment"));
    QVERIFY(payments::list_payments(id).empty());
    QVERIFY(list->isHidden());
    QCOMPARE(amount_paid->text(), QStringLiteral("0.00"));
    QVERIFY(!amount_paid->isReadOnly());
}

void PaymentsWindowTest::an_invoice_not_saved_or_changed_takes_no_payment() {
    WindowFixture f;
    QVERIFY(f.click("nav_invoice"));
    QVERIFY(!f.find<QPushButton>("record_payment")->isEnabled());
    QCOMPARE(f.find<QLabel>("payments_hint")->text(),
             QStringLiteral("Save the invoice to record its payments."));

    open_stored(f, {.number = "INV-P-2"});
    QVERIFY(f.find<QPushButton>("record_payment")->isEnabled());
    QVERIFY(f.set("notes_text", QStringLiteral("changed")));
    QVERIFY(f.click("record_payment"));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             describe({Kind::information, "Record payment",
                       "Save the invoice first: it has changes that are not saved yet."}));
    QVERIFY(!f.find<QDialog>("record_payment_dialog"));
}

QTEST_MAIN(PaymentsWindowTest)
#include "payments_window_test.moc"

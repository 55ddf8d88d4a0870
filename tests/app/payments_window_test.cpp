// The workspace's "Payments" section: recording a payment through its dialog, a refusal that
// keeps the dialog open, removing one after asking, the amount-paid field that follows the
// ledger, and the section on an invoice not saved yet or with unsaved changes.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "core/database.h"
#include "core/payments.h"
#include "support/stored_invoices.h"
#include "support/window_fixture.h"

using namespace tallyforge;
using namespace tallyforge::testing;
using Kind = ShownBox::Kind;

// QTest runs each private slot below as one test function, and each builds its own WindowFixture;
// Q_OBJECT is what lets QTest find the slots, and it is why the generated .moc file is included at
// the end.
class PaymentsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void a_payment_is_recorded_and_removed();
    void an_invoice_not_saved_or_changed_takes_no_payment();
    void a_statements_ticked_proposals_are_recorded();
};

namespace {

// The invoice of `spec` open in the workspace.
std::int64_t open_stored(WindowFixture& f, const InvoiceSpec& spec) {
    // The support helper writes the invoice straight to the database rather than typing it, so it
    // already has an id, which the payments section needs before it takes a payment.
    const std::int64_t id = store_invoice(spec);
    // The invoice page is shown the way a user reaches it, before the stored invoice is loaded
    // into the workspace.
    f.click("nav_invoice");
    f.workspace()->load_invoice(database::get_invoice(id));
    // Pending events are handled so that the caller reads widgets that already show the loaded
    // invoice.
    QApplication::processEvents();
    return id;
}

}  // namespace

void PaymentsWindowTest::a_payment_is_recorded_and_removed() {
    WindowFixture f;
    // A total of 100 makes the balance, and so the suggested payment amount, exactly 100.00.
    const std::int64_t id = open_stored(f, {.number = "INV-P-1", .total = 100.0});
    auto* list = f.find<QTreeWidget>("payments_list");
    auto* amount_paid = f.find<QLineEdit>("amount_paid");
    QVERIFY(list && amount_paid);
    // With an empty ledger the list is hidden, a hint takes its place, and the amount-paid field
    // can still be typed in.
    QVERIFY(list->isHidden());
    QCOMPARE(f.find<QLabel>("payments_hint")->text(), QStringLiteral("No payments recorded."));
    QVERIFY(!amount_paid->isReadOnly());

    QVERIFY(f.click("record_payment"));
    auto* dialog = f.find<QDialog>("record_payment_dialog");
    QVERIFY(dialog && dialog->isVisible());
    // The amount starts at the balance: a total of 100 minus 0 paid.
    QCOMPARE(f.text("payment_amount"), QStringLiteral("100.00"));  // the balance
    QCOMPARE(f.text("payment_date"), QDate::currentDate().toString(Qt::ISODate));

    // A refusal is said, and the dialog stays for the correction.
    QVERIFY(f.set("payment_amount", QStringLiteral("0")));
    QVERIFY(f.click("payment_record"));
    // boxes() holds every message box shown so far, and back() is the latest one, here the refusal
    // of the amount 0.
    QCOMPARE(
        describe(f.dialogs().boxes().back()),
        describe({Kind::error, "Cannot record payment", "The payment's amount must be above 0."}));
    QVERIFY(dialog->isVisible());

    QVERIFY(f.set("payment_amount", QStringLiteral("40")));
    QVERIFY(f.set("payment_reference", QStringLiteral("Bank 77")));
    QVERIFY(f.click("payment_record"));
    QApplication::processEvents();
    // After a successful record the dialog may be either closed or destroyed, and the check
    // accepts both.
    QVERIFY(!f.find<QDialog>("record_payment_dialog") ||
            !f.find<QDialog>("record_payment_dialog")->isVisible());

    // The ledger is read from the database, so this checks what was stored rather than what the
    // list shows.
    const auto ledger = payments::list_payments(id);
    QCOMPARE(ledger.size(), std::size_t{1});
    QCOMPARE(ledger[0].reference, std::string("Bank 77"));
    QVERIFY(!list->isHidden());
    QCOMPARE(list->topLevelItemCount(), 1);
    // Column 2 holds the reference and column 3 the amount, formatted as currency.
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Bank 77"));
    QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("$40.00"));
    // With a payment on the ledger, the field shows the ledger's sum and turns read-only; 40 paid
    // of 100 gives the status Partial.
    QCOMPARE(amount_paid->text(), QStringLiteral("40.00"));
    QVERIFY(amount_paid->isReadOnly());
    QCOMPARE(f.text("status"), QStringLiteral("Partial"));
    // Recording a payment leaves the invoice form without unsaved changes.
    QVERIFY(!f.workspace()->has_unsaved_changes());

    // Removing asks first; a "No" keeps the payment.
    list->setCurrentItem(list->topLevelItem(0));
    // The answer is queued before the click so that the confirmation box takes it; false stands
    // for the user saying No.
    f.dialogs().answer_question(false);
    QVERIFY(f.click("remove_payment"));
    QCOMPARE(f.dialogs().boxes().back().title, QStringLiteral("Remove payment"));
    QCOMPARE(payments::list_payments(id).size(), std::size_t{1});
    // The row is selected again before the second attempt, so that the removal has a current item
    // to act on.
    list->setCurrentItem(list->topLevelItem(0));
    f.dialogs().answer_question(true);
    QVERIFY(f.click("remove_payment"));
    QVERIFY(payments::list_payments(id).empty());
    // With the ledger empty again, the section returns to its first state: the list is hidden,
    // 0.00 is paid and the field can be edited.
    QVERIFY(list->isHidden());
    QCOMPARE(amount_paid->text(), QStringLiteral("0.00"));
    QVERIFY(!amount_paid->isReadOnly());
}

void PaymentsWindowTest::an_invoice_not_saved_or_changed_takes_no_payment() {
    WindowFixture f;
    // A fresh invoice page has no stored invoice, so the button is disabled and the hint asks for
    // a save.
    QVERIFY(f.click("nav_invoice"));
    QVERIFY(!f.find<QPushButton>("record_payment")->isEnabled());
    QCOMPARE(f.find<QLabel>("payments_hint")->text(),
             QStringLiteral("Save the invoice to record its payments."));

    open_stored(f, {.number = "INV-P-2"});
    QVERIFY(f.find<QPushButton>("record_payment")->isEnabled());
    // Editing the notes gives the stored invoice unsaved changes; the button stays enabled, but
    // the click only explains why no payment is taken.
    QVERIFY(f.set("notes_text", QStringLiteral("changed")));
    QVERIFY(f.click("record_payment"));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             describe({Kind::information, "Record payment",
                       "Save the invoice first: it has changes that are not saved yet."}));
    // find returns null here because the record dialog was never created.
    QVERIFY(!f.find<QDialog>("record_payment_dialog"));
}

void PaymentsWindowTest::a_statements_ticked_proposals_are_recorded() {
    WindowFixture f;
    // The first invoice is to be matched through its number in the remittance text, the second
    // through its customer name and its total of 70.
    const std::int64_t named = store_invoice({.number = "INV-S-0001", .total = 50.0});
    const std::int64_t by_payer =
        store_invoice({.number = "INV-S-0002", .customer = "Bolt Ltd", .total = 70.0});
    // Builds one booked credit entry of a camt.053 statement: the amount in USD, the booking date,
    // the bank's reference in AcctSvcrRef, the debtor's name and free remittance text.
    const auto entry = [](const char* ref, const char* amount, const char* payer,
                          const char* text) {
        return std::string("<Ntry><Amt Ccy=\"USD\">") + amount +
               "</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>"
               "2025-03-20</Dt></BookgDt><AcctSvcrRef>" +
               ref + "</AcctSvcrRef><NtryDtls><TxDtls><RltdPties><Dbtr><Pty><Nm>" + payer +
               "</Nm></Pty></Dbtr></RltdPties><RmtInf><Ustrd>" + text +
               "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>";
    };
    const auto file = f.home().root() / "statement.xml";
    // B1 names INV-S-0001 in other case and spacing, B2 names no invoice but comes from Bolt Ltd
    // for 70.00, and B3 fits neither invoice.
    std::ofstream(file) << "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:"
                           "xsd:camt.053.001.08\"><BkToCstmrStmt><Stmt>"
                        << entry("B1", "50.00", "Acme Ltd", "inv s 0001")
                        << entry("B2", "70.00", "Bolt Ltd", "March")
                        << entry("B3", "5.00", "Nobody", "gift")
                        << "</Stmt></BkToCstmrStmt></Document>";
    QVERIFY(f.click("nav_history"));
    // The path is queued as the file dialog's answer before the import button opens that dialog.
    f.dialogs().answer_file(QString::fromStdString(file.string()));
    QVERIFY(f.click("history_import_statement"));
    auto* table = f.find<QTableWidget>("statement_proposals");
    QVERIFY(table);
    // The table has one proposal row per statement entry, in file order.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("INV-S-0001"));
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("exact"));
    // An exact match is ticked by default, while a probable one waits for the user.
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(table->item(1, 5)->text(), QStringLiteral("probable"));
    QCOMPARE(table->item(1, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!(table->item(2, 0)->flags() & Qt::ItemIsUserCheckable));  // no invoice to pay

    table->item(1, 0)->setCheckState(Qt::Checked);  // the user agrees with the probable one
    QVERIFY(f.click("statement_apply"));
    QCOMPARE(describe(f.dialogs().boxes().back()),
             describe({Kind::information, "Import bank statement", "2 payments recorded."}));
    QCOMPARE(payments::list_payments(named).size(), std::size_t{1});
    // The stored payment takes the entry's AcctSvcrRef as its reference.
    QCOMPARE(payments::list_payments(by_payer).front().reference, std::string("B2"));
}

// QTEST_MAIN supplies main(), which creates the QApplication the widgets need and then runs the
// slots.
QTEST_MAIN(PaymentsWindowTest)
#include "payments_window_test.moc"

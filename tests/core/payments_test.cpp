// The ledger, on whichever engine the suite runs against: the amount paid as the sum of the
// payments, the payment carried over from before the ledger, the refusals, "Mark as paid", the
// trail of an issued invoice, and backup and restore.
#include "core/payments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/audit_trail.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/payment_matching.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace pay = tallyforge::payments;
using tallyforge::testing::error_of;
using tallyforge::testing::live_exec;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::StoreTest;

namespace {

// Each test runs on the store that StoreTest prepares. The helpers build an invoice with a total
// of 100, build a payment, and read the saved record back so that checks see what was persisted.
class Payments : public StoreTest {
protected:
    // Total 100, `paid` already paid as the one number of before the ledger.
    std::int64_t invoice(const std::string& number, double paid = 0.0) {
        // Makes the stored figures agree with `paid`. For example, paid 30 gives balance 70 and
        // status "Partial". That 30 is what the ledger later shows as the entry from before the
        // ledger.
        auto r = make_invoice(number, "Acme", 100.0);
        r.amount_paid = paid;
        r.balance_due = 100.0 - paid;
        r.status = paid > 0 ? "Partial" : "Unpaid";
        return db::save_invoice(r, {make_item("Bolts", 50.0, 2.0)});
    }
    // The default method "transfer" is one of those the refusal cases list as accepted, and the
    // default date is a valid YYYY-MM-DD date.
    static pay::NewPayment payment(double amount, const std::string& date = "2026-03-05",
                                   const std::string& method = "transfer") {
        pay::NewPayment p;
        p.amount = amount;
        p.date = date;
        p.method = method;
        return p;
    }
    // Reads the record from the store rather than trusting an Outcome, so every figure checked is
    // the saved one.
    static tallyforge::InvoiceRecord stored(std::int64_t id) {
        return db::get_invoice(id).invoice.record;
    }
};

TEST_F(Payments, TheAmountPaidIsTheSumOfThePaymentsAndBeforeTheLedgerIsKept) {
    const std::int64_t id = invoice("INV-1", 30.0);
    // Before any payment, the 30 already paid is not listed, and has_payments is false. The entry
    // from before the ledger appears only once a payment is recorded.
    EXPECT_TRUE(pay::list_payments(id).empty());  // reading writes nothing
    EXPECT_FALSE(pay::has_payments(id));

    pay::NewPayment first = payment(20.0);
    first.reference = "RF18 5390 0754 7034";
    // The 30 carried over plus the new 20 gives 50.
    const pay::Outcome a = pay::record_payment(id, first);
    EXPECT_DOUBLE_EQ(a.amount_paid, 50.0);
    const std::vector<pay::Payment> list = pay::list_payments(id);
    // The carried 30 comes first, with an empty date and the BEFORE_LEDGER note. The new payment
    // comes second.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].date, "");
    EXPECT_DOUBLE_EQ(list[0].amount, 30.0);
    EXPECT_EQ(list[0].note, pay::BEFORE_LEDGER);
    EXPECT_EQ(list[1].id, a.payment_id);
    EXPECT_EQ(list[1].reference, "RF18 5390 0754 7034");
    EXPECT_EQ(list[1].recorded_by, tallyforge::audit_trail::desk());
    // Only the length of the recording time is checked, since its value depends on the clock.
    EXPECT_EQ(list[1].recorded_at.size(), 19u);
    auto r = stored(id);
    EXPECT_DOUBLE_EQ(r.amount_paid, 50.0);
    EXPECT_DOUBLE_EQ(r.balance_due.value(), 50.0);
    EXPECT_EQ(r.status, "Partial");
    // The history's search finds it by its new status.
    EXPECT_EQ(db::list_invoices("partial").size(), 1u);

    // Above the balance: recorded, the balance clamped at 0.
    const pay::Outcome over = pay::record_payment(id, payment(70.0, "2026-03-06", "cash"));
    // open() is 100 − 120 = −20, the overpayment. The stored balance below is clamped at 0, and
    // the status becomes "Paid".
    EXPECT_DOUBLE_EQ(over.open(), -20.0);
    r = stored(id);
    EXPECT_DOUBLE_EQ(r.amount_paid, 120.0);
    EXPECT_DOUBLE_EQ(r.balance_due.value(), 0.0);
    EXPECT_EQ(r.status, "Paid");

    // Removing the 70 and the carried 30 leaves 20 paid: balance 80, status back to "Partial".
    pay::remove_payment(over.payment_id);
    pay::remove_payment(list[0].id);  // what came before the ledger can go too
    r = stored(id);
    EXPECT_DOUBLE_EQ(r.amount_paid, 20.0);
    EXPECT_DOUBLE_EQ(r.balance_due.value(), 80.0);
    EXPECT_EQ(r.status, "Partial");
    // A payment already removed cannot be removed again.
    EXPECT_EQ(error_of([&] { pay::remove_payment(over.payment_id); }), "Payment not found.");
}

// In plain double arithmetic, 0.1 + 0.1 + 0.1 is not exactly 0.3. So this exact comparison passes
// only if the stored sum is rounded as written.
TEST_F(Payments, CentsAddUpAsWritten) {
    const std::int64_t id = invoice("INV-1");
    for (int i = 0; i < 3; ++i) pay::record_payment(id, payment(0.1));
    EXPECT_EQ(stored(id).amount_paid, 0.3);
}

// Each refused payment must leave the ledger and the invoice untouched. That includes the carried
// 30, which is never turned into a ledger row.
TEST_F(Payments, APaymentThatCannotBeRecordedLeavesEverythingAsItWas) {
    const std::int64_t id = invoice("INV-1", 30.0);
    pay::NewPayment nul = payment(5.0);
    // A reference of three bytes with a NUL in the middle.
    nul.reference = std::string("A\0B", 3);
    struct Case {
        std::int64_t invoice;
        pay::NewPayment payment;
        std::string sentence;
    };
    // NaN fails the same "above 0" test as 0 and −5. 0.004 is above 0 but below a cent. 2026-02-30
    // has the right form but is no real date. Invoice 999 does not exist.
    const std::vector<Case> cases = {
        {id, payment(0.0), "The payment's amount must be above 0."},
        {id, payment(-5.0), "The payment's amount must be above 0."},
        {id, payment(std::numeric_limits<double>::quiet_NaN()),
         "The payment's amount must be above 0."},
        {id, payment(0.004), "The payment's amount must be at least 0.01."},
        {id, payment(5.0, "2026-02-30"),
         "The payment's date \"2026-02-30\" is no date of the form YYYY-MM-DD."},
        {id, payment(5.0, ""), "The payment's date \"\" is no date of the form YYYY-MM-DD."},
        {id, payment(5.0, "2026-03-05", "cheque"),
         "The payment method \"cheque\" is unknown: use transfer, cash, card, direct-debit or "
         "other."},
        {999, payment(5.0), "Invoice not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(error_of([&] { pay::record_payment(c.invoice, c.payment); }), c.sentence);
    }
    // Only the mention of NUL is checked in this message, not the whole sentence.
    EXPECT_NE(error_of([&] { pay::record_payment(id, nul); }).find("NUL"), std::string::npos);
    // After every refusal there is still no payment row, and amount_paid stays at 30.
    EXPECT_EQ(live_number("SELECT count(*) FROM payments"), 0);
    EXPECT_DOUBLE_EQ(stored(id).amount_paid, 30.0);
    // The engine itself refuses a payment of nothing.
    EXPECT_ANY_THROW(
        live_exec("INSERT INTO payments (invoice_id, amount, method, recorded_at) VALUES (" +
                  std::to_string(id) + ", 0, 'cash', 'x')"));
}

// With 40 paid, "Mark as paid" records the open 60 as a payment dated today, bringing amount_paid
// to 100.
TEST_F(Payments, MarkAsPaidRecordsTheBalanceDatedToday) {
    const std::int64_t id = invoice("INV-1", 40.0);
    db::mark_invoice_paid(id);
    const auto list = pay::list_payments(id);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[1].amount, 60.0);
    EXPECT_EQ(list[1].date, pay::today());
    const auto r = stored(id);
    EXPECT_DOUBLE_EQ(r.amount_paid, 100.0);
    EXPECT_EQ(r.status, "Paid");
    // Nothing is open any more, so a second call adds no payment.
    db::mark_invoice_paid(id);  // nothing open: nothing more recorded
    EXPECT_EQ(pay::list_payments(id).size(), 2u);

    // An invoice with nothing open and no ledger is marked as it always was.
    auto zero = make_invoice("INV-0", "Acme", 0.0);
    // An invoice with total 0 and no items is marked paid without any ledger entry.
    const std::int64_t none = db::save_invoice(zero, {});
    db::mark_invoice_paid(none);
    EXPECT_TRUE(pay::list_payments(none).empty());
}

// Payments on an issued invoice go into the audit trail in order: issue, payment, removal.
TEST_F(Payments, AnIssuedInvoiceTakesPaymentsAndTheTrailRecordsThemAndTheirRemoval) {
    const std::int64_t id = invoice("INV-20260301-0001");
    db::issue_invoice(id);
    const pay::Outcome a = pay::record_payment(id, payment(25.0));
    pay::remove_payment(a.payment_id);
    std::vector<std::string> actions;
    for (const auto& e : tallyforge::audit_trail::list_events(id)) actions.push_back(e.action);
    EXPECT_EQ(actions, (std::vector<std::string>{"issue", "payment", "payment removed"}));
    const auto events = tallyforge::audit_trail::list_events(id);
    // The removal event carries the removed amount and method, together with the invoice's figures
    // after removal: 0 paid and 100 due.
    EXPECT_NE(events[2].figures.find("amount=25;method=transfer;amount_paid=0;balance_due=100"),
              std::string::npos)
        << events[2].figures;
    // The trail still passes verification after both payment events.
    EXPECT_FALSE(tallyforge::audit_trail::verify_trail().fault.has_value());
}

// Deleting a draft removes its payment rows along with it.
TEST_F(Payments, DeletingADraftTakesItsPaymentsAlong) {
    const std::int64_t id = invoice("INV-1");
    pay::record_payment(id, payment(10.0));
    db::delete_invoice(id);
    EXPECT_EQ(live_number("SELECT count(*) FROM payments"), 0);
}

// The backup holds the payment of 10. The 15 recorded afterwards is gone after the restore, both
// from the ledger and from amount_paid.
TEST_F(Payments, BackupAndRestoreCarryThePayments) {
    const std::int64_t id = invoice("INV-1");
    pay::record_payment(id, payment(10.0));
    const std::filesystem::path file = std::filesystem::path(std::getenv("HOME")) / "copy.db";
    db::backup_database(file.string());
    pay::record_payment(id, payment(15.0));
    db::restore_database(file.string());
    const auto list = pay::list_payments(id);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_DOUBLE_EQ(list[0].amount, 10.0);
    EXPECT_DOUBLE_EQ(stored(id).amount_paid, 10.0);
}

// Applying a statement a second time must not record the same credit again.
TEST_F(Payments, AStatementAppliedTwiceRecordsItsExactMatchesOnce) {
    namespace match = tallyforge::payment_matching;
    const std::int64_t id = invoice("INV-20260301-0001");
    const std::int64_t other = invoice("INV-20260301-0002");
    std::vector<match::Credit> credits(3);
    // The reference names the first invoice's number, so this credit is an exact match for it.
    credits[0] = {"BANK-1", "2026-03-09", 60.0, "USD", "inv 20260301 0001", "Acme"};
    // 100 equals the balance of both invoices, so the match is ambiguous and nothing is recorded.
    credits[1] = {"BANK-2", "2026-03-09", 100.0, "USD", "March", "Acme"};  // two candidates
    credits[2] = credits[0];  // the same entry twice in one file
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // In round 0 the first credit is recorded. In round 1 it is reported as recorded before.
        // Its copy in the same file is reported as recorded before in both rounds.
        const auto proposals = match::match_statement(credits, "USD", true);
        ASSERT_EQ(proposals.size(), 3u);
        EXPECT_EQ(proposals[0].invoice_id, std::optional<std::int64_t>(id));
        EXPECT_EQ(proposals[0].payment_id.has_value(), round == 0);
        EXPECT_EQ(proposals[0].recorded_before, round == 1);
        EXPECT_FALSE(proposals[1].payment_id);
        EXPECT_TRUE(proposals[2].recorded_before);
        EXPECT_FALSE(proposals[2].payment_id);
    }
    // After both rounds, the first invoice has exactly one payment, 60 by transfer, with the bank
    // entry's reference.
    const auto ledger = pay::list_payments(id);
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].reference, "BANK-1");
    EXPECT_EQ(ledger[0].method, "transfer");
    EXPECT_DOUBLE_EQ(stored(id).amount_paid, 60.0);
    EXPECT_TRUE(pay::list_payments(other).empty());

    // The user's choice records a probable one too, once.
    auto chosen = match::match_statement({credits[1]}, "USD", false);
    chosen[0].invoice_id = other;
    EXPECT_TRUE(match::apply_proposals(chosen)[0].payment_id);
    EXPECT_FALSE(match::apply_proposals(chosen)[0].payment_id);
    EXPECT_DOUBLE_EQ(stored(other).amount_paid, 100.0);

    // A statement in another currency is refused as a whole.
    EXPECT_EQ(error_of([&] { match::match_statement(credits, "EUR", true); }),
              "The statement is in EUR, but the books are kept in USD. Nothing was recorded.");
}

}  // namespace

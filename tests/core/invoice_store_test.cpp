/*
 * Tests the invoice store against the book the StoreTest fixture provides: number proposals per
 * day, saving with normalisation and reading back, updating, refusals for a duplicate number or a
 * vanished id, the customer upsert, deletion, mark paid and batch reads. Invoices go in through
 * save_invoice, directly or through the store helper. They are read back through get_invoice,
 * get_invoices, list_customers, list_invoices or a raw count from live_number. Each failing save
 * is also checked to leave no invoice, line or customer behind, so the customer upsert must share
 * the save's transaction.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/database.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::ClampedAmount;
using tallyforge::DatabaseError;
using tallyforge::InvoiceRecord;
using tallyforge::LineItem;
using tallyforge::UserError;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::live_number;

namespace {

// The one helper saves a default invoice under the given number with a single line "Work" and
// returns its id; tests use it to seed numbers whose content does not matter.
class InvoiceStore : public tallyforge::testing::StoreTest {
protected:
    std::int64_t store(const std::string& number) {
        return db::save_invoice(make_invoice(number), {make_item("Work")});
    }
};

// A proposal counts only the numbers of the day asked: after suffixes 0001 and 0002 on one day and
// 0007 on the day before, the first day gets 0003, the earlier day 0008, and a day without
// invoices starts at 0001.
TEST_F(InvoiceStore, ProposesNumbersPerDay) {
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), "INV-20250301-0001");
    store("INV-20250301-0001");
    store("INV-20250301-0002");
    store("INV-20250228-0007");
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), "INV-20250301-0003");
    // A month and day written with one digit are still read, and padded to two digits in the
    // proposal.
    EXPECT_EQ(db::generate_invoice_number("2025-3-2"), "INV-20250302-0001");
    EXPECT_EQ(db::generate_invoice_number("2025-02-28"), "INV-20250228-0008");
    // Two proposals before saving are equal; the second save with it is a duplicate.
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), db::generate_invoice_number("2025-03-01"));
}

// The fallback day is the first ten characters of local_timestamp with the dashes removed; the
// fixture's book holds no invoices, so the suffix is 0001.
TEST_F(InvoiceStore, UnreadableDatesProposeForToday) {
    const std::string today = db::local_timestamp().substr(0, 10);
    const std::string expected =
        "INV-" + today.substr(0, 4) + today.substr(5, 2) + today.substr(8, 2) + "-0001";
    // Every entry fails a check in its own way: empty, slashes for dashes, a day the month lacks,
    // a two-digit year, trailing text, month thirteen. Each falls back to today instead of
    // throwing.
    for (const char* bad : {"", "2025/03/01", "2025-02-30", "25-03-01", "2025-03-01x", "2025-13-01"})
        EXPECT_EQ(db::generate_invoice_number(bad), expected) << bad;
}

// The next suffix is one past the largest numeric suffix among the day's numbers, written with at
// least four digits.
TEST_F(InvoiceStore, ProposalTakesTheGreatestNumericSequence) {
    store("INV-20250301-0042");
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), "INV-20250301-0043");
    store("INV-20250301-9");  // sorts highest as text, but 42 is the greater number
    store("INV-20250301-X");  // no number: ignored
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), "INV-20250301-0043");
    store("inv-20250301-0100");  // lower case takes part in the match
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), "INV-20250301-0101");
}

// Four digits are a minimum width, not a cap: 9999 is followed by 10000. The 23-digit suffix is
// larger than any 64-bit integer holds, yet the expected proposal is exact, so the increment has
// to work on the digits themselves.
TEST_F(InvoiceStore, SequenceGrowsPastFourDigits) {
    store("INV-20250301-9999");
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), "INV-20250301-10000");
    store("INV-20250301-10000");
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), "INV-20250301-10001");
    store("INV-20250301-99999999999999999999999");
    EXPECT_EQ(db::generate_invoice_number("2025-03-01"), "INV-20250301-100000000000000000000000");
}

// The save trims the number and the item descriptions, puts "$" for an empty currency and "Unpaid"
// for an empty status, and strips leading and trailing blank lines and spaces from the address
// while keeping its inner line break.
TEST_F(InvoiceStore, SaveNormalisesAndReadsBack) {
    InvoiceRecord r = make_invoice("  INV-1  ");
    r.currency_symbol = "";
    r.status = "";
    r.customer_address = "\n\n  1 Main St\nTown  \n";
    r.total = ClampedAmount::whole_zero();
    const std::int64_t id = db::save_invoice(r, {make_item("  A  ", 5, 2), make_item("B")});
    const auto got = db::get_invoice(id);
    EXPECT_EQ(got.invoice.id, id);
    EXPECT_EQ(got.invoice.record.invoice_number, "INV-1");
    EXPECT_EQ(got.invoice.record.currency_symbol, "$");
    EXPECT_EQ(got.invoice.record.status, "Unpaid");
    EXPECT_EQ(got.invoice.record.customer_address, "1 Main St\nTown");
    EXPECT_EQ(got.invoice.record.total.value(), 0.0);
    EXPECT_FALSE(got.invoice.record.total.is_whole_zero());  // comes back as a double zero
    // A 19-character timestamp, and created_at equals updated_at on a first save.
    EXPECT_EQ(got.invoice.created_at.size(), 19u);
    EXPECT_EQ(got.invoice.created_at, got.invoice.updated_at);
    ASSERT_EQ(got.items.size(), 2u);
    // The description comes back trimmed, and the line amount 10 is the product of 5 and 2.
    EXPECT_EQ(got.items[0], (LineItem{"A", 5, 2, 10, ""}));
    EXPECT_EQ(got.items[1].description, "B");
}

// An update under an existing id returns that id. It changes the number, keeps created_at and
// replaces the whole line list in the order given, so Y stays before X.
TEST_F(InvoiceStore, UpdateReplacesTheItemListAndKeepsCreatedAt) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"),
                                             {make_item("A"), make_item("B"), make_item("C")});
    const auto before = db::get_invoice(id);
    InvoiceRecord r = make_invoice("INV-1b");
    EXPECT_EQ(db::save_invoice(r, {make_item("Y"), make_item("X")}, id), id);
    const auto after = db::get_invoice(id);
    EXPECT_EQ(after.invoice.record.invoice_number, "INV-1b");
    EXPECT_EQ(after.invoice.created_at, before.invoice.created_at);
    ASSERT_EQ(after.items.size(), 2u);
    EXPECT_EQ(after.items[0].description, "Y");
    EXPECT_EQ(after.items[1].description, "X");
    // Saving with no items keeps the invoice without lines.
    db::save_invoice(r, {}, id);
    EXPECT_TRUE(db::get_invoice(id).items.empty());
}

// The duplicate is reported as a DatabaseError that identifies itself as a duplicate invoice
// number.
TEST_F(InvoiceStore, DuplicateNumberFailsAndKeepsNothingOfTheSave) {
    store("INV-1");
    InvoiceRecord r = make_invoice("INV-1", "New Customer");
    try {
        db::save_invoice(r, {make_item("A")});
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.is_duplicate_invoice_number());
    }
    // The customer upsert of the failed save was rolled back too.
    for (const auto& c : db::list_customers()) EXPECT_NE(c.name, "New Customer");
}

// An empty and a non-empty item list are both refused with "Invoice not found.", so the existence
// check does not depend on there being lines to write. Afterwards neither an invoice nor a "Ghost"
// customer is stored.
TEST_F(InvoiceStore, SavingUnderAVanishedIdFailsAndWritesNothing) {
    const std::int64_t id = store("INV-1");
    db::delete_invoice(id);
    for (const auto& items : {std::vector<LineItem>{}, std::vector<LineItem>{make_item("A")}}) {
        try {
            db::save_invoice(make_invoice("INV-2", "Ghost"), items, id);
            FAIL() << "no error";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "Invoice not found.");
        }
    }
    EXPECT_TRUE(db::list_invoices().empty());
    for (const auto& c : db::list_customers()) EXPECT_NE(c.name, "Ghost");
}

// The customer is matched first by e-mail, ignoring case, then by phone, then by name ignoring
// case. A matched customer takes every field from the new record, so a field left empty there,
// such as the phone, is emptied.
TEST_F(InvoiceStore, CustomerUpsertUsesExactlyOneRule) {
    InvoiceRecord r = make_invoice("INV-1", "Ann");
    r.customer_email = "Ann@Example.com";
    r.customer_phone = "555";
    db::save_invoice(r, {});
    // Same e-mail in another letter case: the customer is updated, phone cleared.
    r = make_invoice("INV-2", "Ann B");
    r.customer_email = "ann@example.COM";
    db::save_invoice(r, {});
    auto customers = db::list_customers();
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(customers[0].name, "Ann B");
    EXPECT_EQ(customers[0].phone, "");
    // A new e-mail makes a new customer even though the name exists.
    r = make_invoice("INV-3", "Ann B");
    r.customer_email = "other@example.com";
    db::save_invoice(r, {});
    EXPECT_EQ(db::list_customers().size(), 2u);
    // No e-mail: the phone decides; no phone either: the name, ignoring case.
    r = make_invoice("INV-4", "Bob");
    r.customer_phone = "777";
    db::save_invoice(r, {});
    r = make_invoice("INV-5", "Robert");
    r.customer_phone = "777";
    db::save_invoice(r, {});
    r = make_invoice("INV-6", "ROBERT");
    db::save_invoice(r, {});
    customers = db::list_customers("777");
    ASSERT_EQ(customers.size(), 0u);  // the name rule overwrote the phone with an empty one
    // The search matches "ROBERT" from a lower-case query.
    customers = db::list_customers("robert");
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(customers[0].name, "ROBERT");
    // Without a customer name nothing is touched.
    const auto before = db::list_customers().size();
    db::save_invoice(make_invoice("INV-7", "   "), {});
    EXPECT_EQ(db::list_customers().size(), before);
}

// Deleting also removes the invoice's lines. A second delete, mark paid on the deleted id and mark
// paid on an id that never existed all raise the same UserError.
TEST_F(InvoiceStore, DeleteCascadesAndMarkPaidSettlesAnyStatus) {
    const std::int64_t id = store("INV-1");
    db::delete_invoice(id);
    EXPECT_THROW(db::get_invoice(id), UserError);
    EXPECT_EQ(live_number("SELECT COUNT(*) FROM invoice_items"), 0);
    // Deleted here or on another desk: both say so instead of passing over it.
    for (const auto& act : {std::function<void()>([&] { db::delete_invoice(id); }),
                            std::function<void()>([&] { db::mark_invoice_paid(id); }),
                            std::function<void()>([] { db::mark_invoice_paid(9999); })}) {
        // ADD_FAILURE rather than FAIL, because FAIL would return from the test and skip the
        // remaining actions.
        try {
            act();
            ADD_FAILURE() << "no error";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "Invoice not found.");
        }
    }

    InvoiceRecord r = make_invoice("INV-2", "Acme", 120);
    r.status = "Void";
    const std::int64_t void_id = db::save_invoice(r, {});
    // Even a "Void" invoice is settled: amount paid becomes the total of 120, balance 0 and status
    // "Paid".
    db::mark_invoice_paid(void_id);
    const auto got = db::get_invoice(void_id).invoice.record;
    EXPECT_EQ(got.amount_paid, 120);
    EXPECT_EQ(got.balance_due.value(), 0);
    EXPECT_EQ(got.status, "Paid");
}

// Mark paid gives the word the status rule gives, on unrounded amounts that stay unrounded.
TEST_F(InvoiceStore, MarkPaidFollowsTheStatusRuleAndKeepsAmountsUnrounded) {
    // For each total, amount paid is set to exactly the total, without rounding to cents. A total
    // of 0.004 or 0 still ends "Unpaid" although its balance is 0.
    const struct {
        double total;
        const char* status;
    } cases[] = {{100.004, "Paid"}, {14.32975, "Paid"}, {0.004, "Unpaid"}, {0.0, "Unpaid"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // The counter gives each case its own number, so no save is refused as a duplicate.
        InvoiceRecord r = make_invoice("INV-P" + std::to_string(++n), "Acme", c.total);
        // Half paid and "Draft" beforehand, so mark paid has to change both the amount and the
        // status.
        r.amount_paid = c.total / 2;
        r.status = "Draft";
        const std::int64_t id = db::save_invoice(r, {});
        db::mark_invoice_paid(id);
        const auto got = db::get_invoice(id).invoice.record;
        EXPECT_EQ(got.amount_paid, c.total);
        EXPECT_EQ(got.total.value(), c.total);
        EXPECT_EQ(got.balance_due.value(), 0);
        EXPECT_EQ(got.status, c.status);
    }
}

// The fixture's book has no invoice 42.
TEST_F(InvoiceStore, NotFoundForUnknownIds) {
    try {
        db::get_invoice(42);
        FAIL();
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Invoice not found.");
    }
}

// A batch read through one connection gives what get_invoice gives, in the order asked,
// and nothing for an id without a row.
TEST_F(InvoiceStore, GetInvoicesReadsABatchInTheOrderAsked) {
    const auto first = db::save_invoice(make_invoice("INV-1"), {make_item("A"), make_item("B")});
    const auto second = db::save_invoice(make_invoice("INV-2", "Bea"), {});
    // One slot for each id asked, in that order. The 999 slot is empty, and a repeated id is read
    // again.
    const auto batch = db::get_invoices({second, 999, first, second});
    ASSERT_EQ(batch.size(), 4u);
    ASSERT_TRUE(batch[0] && batch[2] && batch[3]);
    EXPECT_FALSE(batch[1]);
    EXPECT_EQ(batch[0]->invoice.record.invoice_number, "INV-2");
    EXPECT_TRUE(batch[0]->items.empty());
    const auto one = db::get_invoice(first);
    // Record, timestamps and lines equal what get_invoice returns for the same id.
    EXPECT_EQ(batch[2]->invoice.record, one.invoice.record);
    EXPECT_EQ(batch[2]->invoice.created_at, one.invoice.created_at);
    EXPECT_EQ(batch[2]->items, one.items);
    // An empty id list gives an empty result.
    EXPECT_TRUE(db::get_invoices({}).empty());
}

}  // namespace

// Desks that write one invoice or one customer at the same moment, on whichever engine the
// suite runs against: the revision kept beside each invoice refuses the second of two saves
// made in the same second, and one new customer saved by several desks at once is one row.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "core/database.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::UserError;
using tallyforge::testing::live_exec;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::StoreTest;

namespace {

db::InvoiceReading reading_of(std::int64_t id) {
    const auto stored = db::get_invoice(id).invoice;
    return {stored.revision, stored.updated_at};
}

class StaleSaveRevision : public StoreTest {};

TEST_F(StaleSaveRevision, EveryWriteCountsTheRevisionUp) {
    db::InvoiceReading saved;
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {}, std::nullopt, {}, &saved);
    EXPECT_EQ(saved.revision, 1);
    EXPECT_EQ(db::get_invoice(id).invoice.revision, 1);
    EXPECT_EQ(saved.updated_at, db::get_invoice(id).invoice.updated_at);

    // A save hands back what the next save of the same invoice names, as the window keeps it.
    db::save_invoice(make_invoice("INV-1", "Bolt"), {}, id, saved, &saved);
    EXPECT_EQ(saved.revision, 2);
    db::save_invoice(make_invoice("INV-1", "Cog"), {}, id, saved, &saved);
    EXPECT_EQ(saved.revision, 3);
    db::mark_invoice_paid(id);
    EXPECT_EQ(db::get_invoice(id).invoice.revision, 4);
    // Marked paid elsewhere: the page's reading is stale now.
    EXPECT_THROW(db::save_invoice(make_invoice("INV-1"), {}, id, saved), UserError);

    // The revision goes with its invoice.
    db::delete_invoice(id);
    EXPECT_EQ(live_number("SELECT count(*) FROM invoice_revisions"), 0);
}

// What the audit measured: two desks read the invoice, the first saves, the second saves in
// the same second. The time stamp alone cannot tell the two saves apart; the revision does.
TEST_F(StaleSaveRevision, TheSecondOfTwoSavesInTheSameSecondIsRefused) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {make_item("A")});
    const db::InvoiceReading first = reading_of(id);
    const db::InvoiceReading second = reading_of(id);
    db::save_invoice(make_invoice("INV-1", "First desk"), {make_item("B")}, id, first);
    // Within the same second (or on a desk whose clock is behind) the stamp reads the same.
    live_exec("UPDATE invoices SET updated_at = '" + *second.updated_at + "'");

    std::string when = *second.updated_at;
    when[10] = ' ';
    try {
        db::save_invoice(make_invoice("INV-1", "Second desk"), {make_item("C")}, id, second);
        ADD_FAILURE() << "the second save went through";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "This invoice was changed elsewhere at " + when +
                                             ". Reopen it to see the changes, or save it as a "
                                             "new invoice.");
    }
    const auto kept = db::get_invoice(id);
    EXPECT_EQ(kept.invoice.record.customer_name, "First desk");
    ASSERT_EQ(kept.items.size(), 1u);
    EXPECT_EQ(kept.items[0].description, "B");
}

// The same race with real desks: each reads the invoice, then all save at once. Exactly one
// save is kept; every other one is refused, whatever the clock says.
TEST_F(StaleSaveRevision, OfDesksSavingAtOnceOneWinsAndTheOthersAreRefused) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {});
    constexpr int DESKS = 4;
    std::latch read_done(DESKS);
    std::atomic<int> saved{0}, refused{0}, failed{0};
    std::vector<std::thread> desks;
    for (int d = 0; d < DESKS; ++d)
        desks.emplace_back([&, d] {
            try {
                const db::InvoiceReading read = reading_of(id);
                read_done.arrive_and_wait();
                db::save_invoice(make_invoice("INV-1", "Desk " + std::to_string(d)), {}, id, read);
                ++saved;
            } catch (const UserError&) {
                ++refused;
            } catch (const std::exception&) {
                ++failed;
            }
        });
    for (std::thread& t : desks) t.join();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, DESKS - 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(db::get_invoice(id).invoice.revision, 2);
}

// A book from before revisions: its invoices read as revision 0 and count on from there; a
// script that sends only show's "updated_at" is checked by the time stamp as before.
TEST_F(StaleSaveRevision, InvoicesWithoutARevisionAndReadingsWithoutOne) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {});
    live_exec("DELETE FROM invoice_revisions");
    db::InvoiceReading read = reading_of(id);
    EXPECT_EQ(read.revision, 0);
    db::InvoiceReading saved;
    db::save_invoice(make_invoice("INV-1"), {}, id, read, &saved);
    EXPECT_EQ(saved.revision, 1);

    const db::InvoiceReading stamp_only{std::nullopt, saved.updated_at};
    EXPECT_NO_THROW(db::save_invoice(make_invoice("INV-1"), {}, id, stamp_only));
    live_exec("UPDATE invoices SET updated_at = '2031-05-06T07:08:09'");
    EXPECT_THROW(db::save_invoice(make_invoice("INV-1"), {}, id, stamp_only), UserError);
    // Another program that changed the row without counting a revision is still noticed by
    // the time stamp that the reading also names.
    read = reading_of(id);
    live_exec("UPDATE invoices SET updated_at = '2032-01-01T00:00:00'");
    EXPECT_THROW(db::save_invoice(make_invoice("INV-1"), {}, id, read), UserError);
}

// Four desks save invoices for one customer that is not in the book yet, all at once: the
// book then holds that customer once, whichever rule (e-mail, phone, name) identifies it.
TEST_F(StoreTest, CustomerDesksSavingOneNewCustomerAtOnceMakeOneRow) {
    const struct {
        const char* name;
        const char* phone;
        const char* email;
    } customers[] = {
        {"Acme", "", "buyer@acme.example"},
        {"Bolt", "+49 30 1234", ""},
        {"Cog & Sons", "", ""},
    };
    int number = 0;
    for (const auto& c : customers) {
        SCOPED_TRACE(c.name);
        constexpr int DESKS = 4;
        std::latch ready(DESKS);
        std::atomic<int> failed{0};
        std::vector<std::thread> desks;
        for (int d = 0; d < DESKS; ++d) {
            tallyforge::InvoiceRecord r = make_invoice("INV-" + std::to_string(++number), c.name);
            r.customer_phone = c.phone;
            // The same customer as each rule sees it: the e-mail in other letter case.
            r.customer_email = d % 2 || !*c.email ? c.email : "BUYER@acme.example";
            desks.emplace_back([&, r] {
                try {
                    ready.arrive_and_wait();
                    db::save_invoice(r, {});
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                    ++failed;
                }
            });
        }
        for (std::thread& t : desks) t.join();
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(live_number(std::string("SELECT count(*) FROM customers WHERE name = '") +
                              c.name + "'"),
                  1);
    }
}

}  // namespace

// Credit notes on whichever engine the suite runs against: what a credit note copies and credits,
// the limits of what is left of an invoice, the cancellation a full credit makes at its issue,
// the credit notes' own numbers, and the engines' freeze of an issued credit note's link.
#include "core/credit_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audit_trail.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/errors.h"
#include "core/numbering.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace trail = tallyforge::audit_trail;
using tallyforge::InvoiceRecord;
using tallyforge::LineItem;
using tallyforge::testing::error_of;
using tallyforge::testing::live_exec;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::StoreTest;

namespace {

// An issued invoice at 19 %: Bolts 5 × 10, Nuts 2 × 25, so 100 net, 19 tax, less `discount`.
std::int64_t issued(const std::string& number, double discount = 0.0) {
    // The date passed here is the invoice date that the whole-credit test reads back as the link's
    // corrects_date. The figures below are set by hand, not derived from the items, so they must
    // agree with the two saved lines: 5 × 10 + 2 × 25 = 100 net, and 19 % of that is 19 tax.
    InvoiceRecord r = make_invoice(number, "Acme", 0.0, "2026-03-01");
    r.tax_rate = 19.0;
    r.subtotal = 100.0;
    r.tax_amount = 19.0;
    r.discount = discount;
    // With a discount of 9, the total and the balance are both 119 − 9 = 110. That 110 is the
    // ceiling the partial-credit test runs into.
    r.total = 119.0 - discount;
    r.balance_due = 119.0 - discount;
    r.customer_address = "1 Main St";
    const std::int64_t id =
        db::save_invoice(r, {make_item("Bolts", 10.0, 5.0), make_item("Nuts", 25.0, 2.0)});
    // The invoice is issued before its id is returned because a draft cannot be corrected. The
    // refusal test expects exactly that sentence for a draft.
    db::issue_invoice(id);
    return id;
}

// Takes the first ten characters of local_timestamp, reading the year, month and day from
// positions 0, 5 and 8. It joins them as YYYYMMDD, the date part of the CN-…-0001 numbers expected
// under the default credit-note pattern.
std::string today_digits() {
    const std::string today = db::local_timestamp().substr(0, 10);
    return today.substr(0, 4) + today.substr(5, 2) + today.substr(8, 2);
}

class CreditNotes : public StoreTest {};

// Both dates here come from the app's clock, so the expected numbers hold only within one day.
TEST_F(CreditNotes, AWholeCreditCopiesTheInvoiceAndCancelsItAtItsIssue) {
    const std::int64_t invoice = issued("INV-1", 9.0);
    const std::int64_t credit = db::make_credit_note(invoice);

    const auto stored = db::get_invoice(credit);
    const InvoiceRecord& r = stored.invoice.record;
    EXPECT_EQ(r.customer_name, "Acme");
    EXPECT_EQ(r.customer_address, "1 Main St");
    EXPECT_DOUBLE_EQ(r.subtotal, 100.0);
    EXPECT_DOUBLE_EQ(r.tax_amount, 19.0);
    EXPECT_DOUBLE_EQ(r.discount, 9.0);
    // 110 = 119 − 9: the whole credit carries the invoice's discount, not just its lines.
    EXPECT_DOUBLE_EQ(r.total.value(), 110.0);
    ASSERT_EQ(stored.items.size(), 2u);
    EXPECT_EQ(stored.items[1].description, "Nuts");
    EXPECT_DOUBLE_EQ(stored.items[1].quantity, 2.0);
    const auto link = db::load_credit_link(credit);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->corrects_id, invoice);
    EXPECT_EQ(link->corrects_number, "INV-1");
    EXPECT_EQ(link->corrects_date, "2026-03-01");
    EXPECT_EQ(link->credit_type, "full");
    EXPECT_EQ(db::load_document(credit).state, "draft");
    EXPECT_EQ(db::load_document(invoice).state, "issued");  // a draft cancels nothing yet
    EXPECT_FALSE(db::load_credit_link(invoice).has_value());

    // Issuing takes the day's first credit-note number. Because the credit is whole, issuing also
    // cancels the invoice it points to.
    EXPECT_EQ(db::issue_invoice(credit), "CN-" + today_digits() + "-0001");
    EXPECT_EQ(db::load_document(invoice).state, "cancelled");
    // The invoice's trail must end with a credit event and then a cancel event whose figures name
    // the credit note, and verify_trail must still find no fault.
    const auto events = trail::list_events(invoice);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 2].action, "credit");
    EXPECT_EQ(events.back().action, "cancel");
    EXPECT_NE(events.back().figures.find("credit_note=CN-"), std::string::npos);
    EXPECT_EQ(trail::verify_trail().fault, std::nullopt);

    // A second whole credit of a cancelled invoice is refused at creation, with the invoice's
    // number in the sentence.
    EXPECT_EQ(error_of([&] { db::make_credit_note(invoice); }),
              "Invoice INV-1 is cancelled: a credit note has already cancelled it in full, and "
              "nothing of it is left to credit.");
    // The cancelled invoice is as final as before.
    EXPECT_NE(error_of([&] {
                  // A raw update goes straight to the engine. The engine refuses it on the
                  // cancelled invoice just as it does on an issued one.
                  live_exec("UPDATE invoices SET total = 1 WHERE id = " + std::to_string(invoice));
              }).find("Issued invoices are final"),
              std::string::npos);
}

TEST_F(CreditNotes, WhatCannotBeCreditedIsRefusedWithTheFigures) {
    const std::int64_t invoice = issued("INV-1");
    const std::int64_t draft = db::save_invoice(make_invoice("INV-D"), {make_item("X")});
    const std::int64_t first = db::make_credit_note(invoice, {{{1, 2.0}}, {}});
    db::issue_invoice(first);
    struct Case {
        std::int64_t id;
        db::CreditRequest request;
        std::string sentence;
    };
    // Each request must fail with exactly its sentence: a draft, a credit note, a missing line, a
    // zero quantity, too many bolts, too much net in a group, an unknown group and an unknown id.
    const std::vector<Case> cases = {
        {draft,
         {},
         "Invoice INV-D is a draft: change it instead; only an issued invoice is corrected "
         "with a credit note."},
        {first,
         {},
         "CN-" + today_digits() +
             "-0001 is a credit note: only an invoice is corrected with a credit note."},
        {invoice, {{{3, 1.0}}, {}}, "Invoice INV-1 has no line 3: its lines are 1 to 2."},
        {invoice,
         {{{1, 0.0}}, {}},
         "Line 1 (Bolts) of invoice INV-1: the quantity to credit must be above 0, not 0."},
        {invoice,
         {{{1, 4.0}}, {}},
         "Line 1 (Bolts) of invoice INV-1 has 3 of 5 left to credit; 4 cannot be credited."},
        {invoice,
         {{}, {{"S 19", 90.0}}},
         "The VAT group S 19 of invoice INV-1 has $80.00 net left to credit of $100.00; $90.00 "
         "net cannot be credited."},
        {invoice, {{}, {{"S 7", 1.0}}}, "Invoice INV-1 has no VAT group S 7."},
        {999, {}, "Invoice not found."},
    };
    // Counting rows before and after shows that no refused request leaves a draft behind.
    const std::int64_t before = live_number("SELECT COUNT(*) FROM invoices");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(error_of([&] { db::make_credit_note(c.id, c.request); }), c.sentence);
    }
    EXPECT_EQ(live_number("SELECT COUNT(*) FROM invoices"), before);  // no half-made drafts
}

TEST_F(CreditNotes, PartialCreditsNeverTogetherExceedTheInvoiceAndTheRestCancelsIt) {
    // 110 in total after a discount of 9: crediting every line (119) would exceed it.
    const std::int64_t invoice = issued("INV-1", 9.0);
    // Crediting every line is 100 net plus 19 tax = 119. That exceeds the 110 total after the
    // discount, so the request is refused as a whole.
    EXPECT_EQ(error_of([&] {
                  db::make_credit_note(invoice, {{{1, 5.0}, {2, 2.0}}, {}});
              }),
              "Invoice INV-1 has $110.00 left to credit of its total of $110.00; a credit note "
              "of $119.00 would exceed it.");

    // Two bolts at 10 are 20 net, and 20 × 1.19 = 23.8.
    const std::int64_t lines = db::make_credit_note(invoice, {{{1, 2.0}}, {}});
    EXPECT_DOUBLE_EQ(db::get_invoice(lines).invoice.record.total.value(), 23.8);
    db::issue_invoice(lines);
    // An amount credit names a VAT group and a net amount and becomes a single line. Here 30 net ×
    // 1.19 = 35.7.
    const std::int64_t amount = db::make_credit_note(invoice, {{}, {{"S 19", 30.0}}});
    const auto amount_note = db::get_invoice(amount);
    ASSERT_EQ(amount_note.items.size(), 1u);
    EXPECT_EQ(amount_note.items[0].description, "Credit of invoice INV-1 (VAT S 19 %)");
    EXPECT_DOUBLE_EQ(amount_note.invoice.record.total.value(), 35.7);
    db::issue_invoice(amount);
    // Partial credits leave the invoice issued. Only the credit that takes the rest cancels it.
    EXPECT_EQ(db::load_document(invoice).state, "issued");

    // The rest: 110 - 23.8 - 35.7 = 50.5 open, of a net of 100 - 20 - 30 = 50.
    const std::int64_t rest = db::make_credit_note(invoice);
    const auto rest_note = db::get_invoice(rest);
    EXPECT_NEAR(rest_note.invoice.record.total.value(), 50.5, 1e-9);
    EXPECT_NEAR(rest_note.invoice.record.subtotal, 50.0, 1e-9);
    db::issue_invoice(rest);
    // Issuing the credit for the rest closes the invoice, so its issue cancels it just as a whole
    // credit does.
    EXPECT_EQ(db::load_document(invoice).state, "cancelled");
}

TEST_F(CreditNotes, OfTwoWholeCreditsOnlyTheFirstIsIssuedAndTheSecondTakesNoNumber) {
    const std::int64_t invoice = issued("INV-1");
    const std::int64_t a = db::make_credit_note(invoice);
    // Two drafts for the same invoice can exist together, each with its own draft number.
    const std::int64_t b = db::make_credit_note(invoice);
    EXPECT_NE(db::get_invoice(a).invoice.record.invoice_number,
              db::get_invoice(b).invoice.record.invoice_number);
    db::issue_invoice(a);
    const std::string number = db::get_invoice(b).invoice.record.invoice_number;
    // The check runs again at issue: once a has cancelled the invoice, b is refused and stays a
    // draft.
    EXPECT_EQ(error_of([&] { db::issue_invoice(b); }),
              "Invoice INV-1 is cancelled: a credit note has already cancelled it in full, and "
              "nothing of it is left to credit.");
    EXPECT_EQ(db::load_document(b).state, "draft");
    EXPECT_EQ(db::get_invoice(b).invoice.record.invoice_number, number);
    // No counter has gone past 1. The refused issue of b therefore drew no number from the
    // credit-note sequence.
    EXPECT_EQ(live_number("SELECT MAX(last_value) FROM number_counters"), 1);
    // The draft that came too late is deleted as any draft, its link with it.
    db::delete_invoice(b);
    // After b is deleted, only a's link row is left.
    EXPECT_EQ(live_number("SELECT COUNT(*) FROM credit_notes"), 1);
}

TEST_F(CreditNotes, AnEditedDraftIsCheckedAgainWhenIssued) {
    const std::int64_t invoice = issued("INV-1");
    // The draft credits one nut. The edit below then raises it to 250 × 2 = 500 net in the same
    // VAT group.
    const std::int64_t credit = db::make_credit_note(invoice, {{{2, 1.0}}, {}});
    auto stored = db::get_invoice(credit);
    InvoiceRecord r = stored.invoice.record;
    r.subtotal = 500.0;
    r.total = 595.0;
    db::save_invoice(r, {make_item("Nuts", 250.0, 2.0)}, credit);
    // The refusal quotes 100 of 100 net left, so the draft's own credit is not counted against
    // itself.
    EXPECT_EQ(error_of([&] { db::issue_invoice(credit); }),
              "The VAT group S 19 of invoice INV-1 has $100.00 net left to credit of $100.00; "
              "$500.00 net cannot be credited.");
    EXPECT_EQ(db::load_document(credit).state, "draft");
}

TEST_F(CreditNotes, CreditNotesAreNumberedFromTheirOwnPattern) {
    EXPECT_EQ(db::load_credit_note_pattern(), db::DEFAULT_CREDIT_NOTE_PATTERN);
    EXPECT_EQ(tallyforge::numbering::pattern_fault(db::DEFAULT_CREDIT_NOTE_PATTERN), std::nullopt);
    // for_day fills the date placeholders for the given day and leaves {SEQ:4}. Each day's numbers
    // thus have a scope of their own.
    EXPECT_EQ(tallyforge::numbering::for_day("CN-{YYYYMMDD}-{SEQ:4}", "2026-03-07").scope,
              "CN-20260307-{SEQ:4}");
    // A pattern with an unknown placeholder is refused, and the message names that placeholder.
    EXPECT_NE(error_of([&] { db::save_credit_note_pattern("GS-{YEAR}-{SEQ:4}"); }).find("{YEAR}"),
              std::string::npos);
    db::save_credit_note_pattern("GS-{YYYY}-{SEQ:3}");
    EXPECT_EQ(db::load_credit_note_pattern(), "GS-{YYYY}-{SEQ:3}");
    // Saving the pattern writes an audit event whose figures hold the new pattern.
    EXPECT_EQ(trail::list_events().back().figures, "credit_note_pattern=GS-{YYYY}-{SEQ:3}");
    // The invoice pattern is set to something else, so the credit numbers below can only come from
    // the credit-note pattern.
    db::save_number_pattern("RE-{YYYY}-{SEQ:3}");

    const std::int64_t invoice = issued("INV-1");
    const std::int64_t credit = db::make_credit_note(invoice, {{{1, 1.0}}, {}});
    const std::string year = db::local_timestamp().substr(0, 4);
    // {SEQ:3} pads to three digits, and the second credit note takes 002 in the same year.
    EXPECT_EQ(db::issue_invoice(credit), "GS-" + year + "-001");
    EXPECT_EQ(db::issue_invoice(db::make_credit_note(invoice, {{{1, 1.0}}, {}})),
              "GS-" + year + "-002");
    EXPECT_EQ(db::get_invoice(invoice).invoice.record.invoice_number, "RE-2026-001");
}

TEST_F(CreditNotes, TheEnginesFreezeAnIssuedCreditNotesLink) {
    const std::int64_t invoice = issued("INV-1");
    const std::int64_t credit = db::make_credit_note(invoice, {{{1, 1.0}}, {}});
    const std::string n = std::to_string(credit);
    // A draft's link is the draft's own.
    EXPECT_NO_THROW(live_exec("UPDATE credit_note_parts SET quantity = 1 WHERE invoice_id = " + n));
    db::issue_invoice(credit);
    // After the issue, the engine refuses each raw change to the link or its parts with the same
    // "Issued invoices are final" message.
    for (const std::string& sql :
         {"UPDATE credit_notes SET corrects_number = 'X' WHERE invoice_id = " + n,
          "DELETE FROM credit_note_parts WHERE invoice_id = " + n,
          "UPDATE credit_note_parts SET quantity = 5 WHERE invoice_id = " + n}) {
        SCOPED_TRACE(sql);
        EXPECT_NE(error_of([&] { live_exec(sql); }).find("Issued invoices are final"),
                  std::string::npos);
    }
}

TEST_F(CreditNotes, ADuplicateCreditsWhatIsStillOpenOfTheSame) {
    const std::int64_t invoice = issued("INV-1");
    const std::int64_t first = db::make_credit_note(invoice, {{{1, 3.0}}, {}});
    db::issue_invoice(first);
    // The duplicate keeps the link to the same invoice, but its quantities are cut to what is
    // still open.
    const std::int64_t copy = db::duplicate_credit_note(first);
    EXPECT_EQ(db::load_credit_link(copy)->corrects_id, invoice);
    const auto stored = db::get_invoice(copy);
    ASSERT_EQ(stored.items.size(), 1u);
    // The first credit took 3 of the 5 bolts.
    EXPECT_DOUBLE_EQ(stored.items[0].quantity, 2.0);  // 2 of the 5 bolts are left
    db::issue_invoice(copy);
    // Once the copy is issued, all 5 bolts are credited, and another duplicate is refused.
    EXPECT_NE(
        error_of([&] { db::duplicate_credit_note(first); }).find("is credited in full already"),
        std::string::npos);
    // A whole credit's duplicate credits the rest, and none is left after it.
    const std::int64_t whole = db::make_credit_note(invoice);
    db::issue_invoice(whole);
    // A whole credit cancels the invoice, so its duplicate is refused as cancelled.
    EXPECT_NE(error_of([&] { db::duplicate_credit_note(whole); }).find("is cancelled"),
              std::string::npos);
}

TEST_F(CreditNotes, TheDashboardCountsCreditNotesAgainstInvoices) {
    // This invoice is saved but not issued. It exists only so the baseline below is taken with
    // some data present.
    db::save_invoice(make_invoice("INV-0", "Bolt", 40.0), {make_item("Bolt", 40.0)});
    const tallyforge::DashboardMetrics before = db::dashboard_metrics();
    const std::int64_t invoice = issued("INV-1");
    db::mark_invoice_paid(invoice);
    // One nut at 25 is credited: 25 × 1.19 = 29.75.
    const std::int64_t partial = db::make_credit_note(invoice, {{{2, 1.0}}, {}});
    db::issue_invoice(partial);
    tallyforge::DashboardMetrics m = db::dashboard_metrics();
    EXPECT_EQ(m.invoice_count, before.invoice_count + 1);
    // The invoice counts in full, less its issued credit: 119 − 29.75.
    EXPECT_NEAR(m.total_invoiced, before.total_invoiced + 119.0 - 29.75, 1e-9);
    // Received money is not reduced by a credit note; the full 119 was marked paid.
    EXPECT_NEAR(m.total_received, before.total_received + 119.0, 1e-9);
    // Not paid back yet: the customer is owed it.
    EXPECT_NEAR(m.outstanding, before.outstanding - 29.75, 1e-9);

    // The credit for the rest brings total_invoiced back to the baseline, as if the invoice had
    // not been issued.
    db::issue_invoice(db::make_credit_note(invoice));
    m = db::dashboard_metrics();
    EXPECT_NEAR(m.total_invoiced, before.total_invoiced, 1e-9);
}

TEST_F(CreditNotes, BackupAndRestoreCarryTheLinksAndThePattern) {
    db::save_credit_note_pattern("GS-{SEQ:3}");
    const std::int64_t invoice = issued("INV-1");
    const std::int64_t credit = db::make_credit_note(invoice, {{{1, 2.0}}, {}});
    db::issue_invoice(credit);
    const auto backup = home_.root() / "books.db";
    db::backup_database(backup);
    db::restore_database(backup);
    const auto link = db::load_credit_link(credit);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->corrects_id, invoice);
    EXPECT_EQ(link->credit_type, "lines");
    EXPECT_EQ(db::load_credit_note_pattern(), "GS-{SEQ:3}");
    // What was credited before the backup still counts.
    EXPECT_NE(error_of([&] {
                  // The 2 bolts credited before the backup still count after the restore, so 4
                  // more are refused.
                  db::make_credit_note(invoice, {{{1, 4.0}}, {}});
              }).find("has 3 of 5 left to credit"),
              std::string::npos);
    EXPECT_EQ(tallyforge::audit_trail::verify_trail().fault, std::nullopt);
}

}  // namespace

// Invoices as documents, on whichever engine the suite runs against: the issue step and its
// numbers, what the engines refuse once an invoice is issued, and the trail's hash chain.
#include "core/document_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/audit_trail.h"
#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "core/numbering.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace trail = tallyforge::audit_trail;
using tallyforge::UserError;
using tallyforge::testing::error_of;
using tallyforge::testing::live_exec;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::StoreTest;
using tallyforge::testing::test_server_location;

namespace {

// Saves a draft with a total of 20.0 and one "Bolts" line, dated 2026-03-01 for "Acme" unless told
// otherwise. Returns its id; it stays a draft until issue_invoice is called.
std::int64_t draft(const std::string& number, const std::string& date = "2026-03-01",
                   const std::string& customer = "Acme") {
    return db::save_invoice(make_invoice(number, customer, 20.0, date),
                            {make_item("Bolts", 10.0, 2.0)});
}

// pattern_fault gives a message when a pattern cannot be used and nothing when it can. The cases
// need exactly one {SEQ:n} with n from 1 to 9, known parts only, braces that match, no control
// characters, and a pattern that is not too long.
TEST(NumberPattern, ChecksWhatAPatternCanMake) {
    struct Case {
        std::string pattern;
        bool usable;
    };
    const std::vector<Case> cases = {
        {"RE-{YYYY}-{SEQ:5}", true},
        {"{YY}{MM}{DD}/{SEQ:1}", true},
        {tallyforge::numbering::DEFAULT_PATTERN, true},
        {"RE-{YYYY}", false},          // no counter
        {"{SEQ:3}-{SEQ:3}", false},    // two counters
        {"RE-{SEQ:0}", false},         // no digits
        {"RE-{SEQ:12}", false},        // more than 9
        {"RE-{YEAR}-{SEQ:4}", false},  // unknown part
        {"RE-{YYYY-{SEQ:4}", false},   // brace that closes nothing
        {"RE}-{SEQ:4}", false},
        {"RE-\t{SEQ:4}", false},  // control character
        {std::string(60, 'A') + "{SEQ:4}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto fault = tallyforge::numbering::pattern_fault(c.pattern);
        // The fault's message is printed with a failure, so a wrongly refused pattern shows why.
        EXPECT_EQ(!fault.has_value(), c.usable) << fault.value_or("");
    }
}

TEST(NumberPattern, TheScopeIsTheTextAroundTheCounter) {
    // Date parts are filled from 2026-03-07 and the pattern is split at the counter. Before it
    // comes "RE-2026/03-"; after it, DD=07 and YY=26 give "-0726". The scope keeps the counter
    // between them, so invoices whose surrounding text is the same share one counter.
    const auto day =
        tallyforge::numbering::for_day("RE-{YYYY}/{MM}-{SEQ:5}-{DD}{YY}", "2026-03-07");
    EXPECT_EQ(day.before, "RE-2026/03-");
    EXPECT_EQ(day.after, "-0726");
    EXPECT_EQ(day.width, 5);
    EXPECT_EQ(day.scope, "RE-2026/03-{SEQ:5}-0726");
    // The date check follows the calendar: 2026 is not a leap year and 2028 is.
    EXPECT_FALSE(tallyforge::numbering::is_iso_date("2026-02-29"));
    EXPECT_TRUE(tallyforge::numbering::is_iso_date("2028-02-29"));
}

class Documents : public StoreTest {};

TEST_F(Documents, IssueNumbersFromThePatternPerTextAroundTheCounter) {
    const std::int64_t a = draft("INV-A", "2026-03-01");
    const std::int64_t b = draft("INV-B", "2026-11-30");
    const std::int64_t c = draft("INV-C", "2027-01-02");
    // A saved invoice starts as a draft, under the default pattern until another is saved.
    EXPECT_EQ(db::load_document(a).state, "draft");
    EXPECT_EQ(db::load_number_pattern(), tallyforge::numbering::DEFAULT_PATTERN);

    db::save_number_pattern("RE-{YYYY}-{SEQ:5}");
    // a and b both fall in 2026, so they share the scope "RE-2026-{SEQ:5}" and get 00001 and
    // 00002. c falls in 2027, a different scope, whose counter starts again at 00001.
    EXPECT_EQ(db::issue_invoice(a), "RE-2026-00001");
    EXPECT_EQ(db::issue_invoice(b), "RE-2026-00002");
    EXPECT_EQ(db::issue_invoice(c), "RE-2027-00001");  // a new year, a new counter

    const db::DocumentRecord doc = db::load_document(b);
    EXPECT_EQ(doc.state, "issued");
    EXPECT_EQ(doc.number_pattern, "RE-{YYYY}-{SEQ:5}");
    // issued_at is 19 characters, the YYYY-MM-DDTHH:MM:SS form used in the raw update further
    // down. Its first 10 characters are the date used in the messages.
    EXPECT_EQ(doc.issued_at.size(), 19u);
    // Issuing replaces the draft's number in the invoice itself, which is why the search below
    // finds only the final number.
    EXPECT_EQ(db::get_invoice(b).invoice.record.invoice_number, "RE-2026-00002");
    // document_states lists one entry per invoice, all three here.
    EXPECT_EQ(db::document_states().size(), 3u);
    // The search knows the final number, not the draft's.
    const auto found = db::list_invoices("RE-2026-00002");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().id, b);
    EXPECT_TRUE(db::list_invoices("INV-B").empty());
    EXPECT_EQ(error_of([&] { db::issue_invoice(a); }),
              "Invoice RE-2026-00001 was already issued on " + doc.issued_at.substr(0, 10) + ".");
}

TEST_F(Documents, TheDefaultPatternKeepsTheDraftsNumber) {
    const std::int64_t id = draft("INV-20260301-0007");
    EXPECT_EQ(db::issue_invoice(id), "INV-20260301-0007");
    // The issued document records which pattern numbered it, here the default.
    EXPECT_EQ(db::load_document(id).number_pattern, tallyforge::numbering::DEFAULT_PATTERN);
}

TEST_F(Documents, AnInvoiceThatFailsItsChecksStaysADraftAndTakesNoNumber) {
    db::save_number_pattern("RE-{SEQ:3}");
    // Each of these four ids fails issuing for its own reason. Id 999 was never saved.
    const std::int64_t no_customer = draft("INV-1", "2026-03-01", "");
    const std::int64_t no_lines = db::save_invoice(make_invoice("INV-2"), {});
    const std::int64_t bad_date = draft("INV-3", "2026-02-30");
    const std::int64_t taken = draft("INV-4");
    // "RE-002" is the number the second issue under "RE-{SEQ:3}" would produce, so it is taken
    // before anything is issued.
    draft("RE-002");  // a draft already carries the second number
    struct Case {
        std::int64_t id;
        std::string sentence;
    };
    const std::vector<Case> cases = {
        {no_customer,
         "Invoice INV-1 cannot be issued: it names no customer. Enter the customer "
         "and save it first."},
        {no_lines, "Invoice INV-2 cannot be issued: it has no line items."},
        {bad_date,
         "Invoice INV-3 cannot be issued: its invoice date \"2026-02-30\" is no date of "
         "the form YYYY-MM-DD."},
        {999, "Invoice not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(error_of([&] { db::issue_invoice(c.id); }), c.sentence);
        // Each failed issue leaves the state "draft". The test expects this for the missing id 999
        // too.
        EXPECT_EQ(db::load_document(c.id).state, "draft");
    }
    // RE-001 shows the four failures took no number.
    EXPECT_EQ(db::issue_invoice(taken), "RE-001");  // no number was used up by the failures
    const std::int64_t next = draft("INV-5");
    // The next issue would produce RE-002, which the draft already holds. The message must begin
    // with this text, which rfind(..., 0) == 0 tests.
    EXPECT_EQ(error_of([&] {
                  db::issue_invoice(next);
              }).rfind("Invoice INV-5 cannot be issued: its number RE-002 is already taken", 0),
              0u);
    EXPECT_EQ(db::get_invoice(next).invoice.record.invoice_number, "INV-5");
    // The counter stays at 1, so the refused issue did not advance it.
    EXPECT_EQ(live_number("SELECT last_value FROM number_counters"), 1);

    // A pattern with two counters is refused, and the stored pattern stays as it was.
    EXPECT_THROW(db::save_number_pattern("RE-{SEQ:3}-{SEQ:2}"), UserError);
    EXPECT_EQ(db::load_number_pattern(), "RE-{SEQ:3}");
}

TEST_F(Documents, ACounterThatRunsPastItsDigitsIsRefused) {
    // One digit allows R1 to R9. The tenth issue has no number left and leaves its invoice a
    // draft.
    db::save_number_pattern("R{SEQ:1}");
    for (int i = 1; i <= 9; ++i) db::issue_invoice(draft("D" + std::to_string(i)));
    const std::int64_t tenth = draft("D10");
    EXPECT_NE(error_of([&] { db::issue_invoice(tenth); }).find("has no number left"),
              std::string::npos);
    EXPECT_EQ(db::load_document(tenth).state, "draft");
}

TEST_F(Documents, TheStoreRefusesToChangeOrDeleteAnIssuedInvoiceButTakesItsPayment) {
    const std::int64_t id = draft("INV-20260301-0001");
    db::issue_invoice(id);
    const std::string sentence = "Invoice INV-20260301-0001 was issued on " +
                                 db::load_document(id).issued_at.substr(0, 10) +
                                 " and can no longer be changed. Correct it with a credit note.";
    // Saving over the issued invoice and deleting it are both refused with the same sentence.
    EXPECT_EQ(error_of([&] { db::save_invoice(make_invoice("INV-X"), {}, id); }), sentence);
    EXPECT_EQ(error_of([&] { db::delete_invoice(id); }), sentence);
    // Payment is still taken, and it changes the status while the customer and lines stay as
    // issued.
    db::mark_invoice_paid(id);
    const auto stored = db::get_invoice(id);
    EXPECT_EQ(stored.invoice.record.status, "Paid");
    EXPECT_EQ(stored.invoice.record.customer_name, "Acme");
    ASSERT_EQ(stored.items.size(), 1u);

    // A draft beside it is saved and deleted as ever.
    const std::int64_t other = draft("INV-20260301-0002");
    EXPECT_NO_THROW(db::save_invoice(make_invoice("INV-20260301-0002", "Bolt"), {}, other));
    EXPECT_NO_THROW(db::delete_invoice(other));
}

// live_exec sends raw statements past the store's own checks, so these refusals come from the
// engines' rules. Each case names the rule's words, which must appear in the error.
TEST_F(Documents, TheEnginesRefuseARawChangeNamingTheRule) {
    const std::int64_t id = draft("INV-1");
    db::issue_invoice(id);
    const std::string n = std::to_string(id);
    struct Case {
        std::string sql;
        const char* rule;
    };
    const std::vector<Case> refused = {
        {"UPDATE invoices SET total = 0 WHERE id = " + n, "Issued invoices are final"},
        {"UPDATE invoices SET invoice_number = 'X' WHERE id = " + n, "Issued invoices are final"},
        {"DELETE FROM invoices WHERE id = " + n, "Issued invoices are final"},
        {"UPDATE invoice_items SET unit_price = 0 WHERE invoice_id = " + n,
         "Issued invoices are final"},
        {"DELETE FROM invoice_items WHERE invoice_id = " + n, "Issued invoices are final"},
        {"INSERT INTO invoice_items (invoice_id, description) VALUES (" + n + ", 'More')",
         "Issued invoices are final"},
        {"UPDATE invoice_documents SET issued_at = '2020-01-01T00:00:00'",
         "Issued invoices are final"},
        {"DELETE FROM invoice_documents", "Issued invoices are final"},
        {"UPDATE audit_events SET figures = ''", "The trail only grows"},
        {"DELETE FROM audit_events", "The trail only grows"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sql);
        EXPECT_NE(error_of([&] { live_exec(c.sql); }).find(c.rule), std::string::npos);
    }
    // Payments and status stay writable; a draft stays wholly writable.
    EXPECT_NO_THROW(
        live_exec("UPDATE invoices SET amount_paid = 5, balance_due = 15, status = "
                  "'Partially Paid', updated_at = 'x' WHERE id = " +
                  n));
    // A draft's total can be changed and the draft deleted by raw statements, so the rules bind
    // only issued invoices.
    const std::int64_t other = draft("INV-2");
    EXPECT_NO_THROW(live_exec("UPDATE invoices SET total = 1 WHERE id = " + std::to_string(other)));
    EXPECT_NO_THROW(live_exec("DELETE FROM invoices WHERE id = " + std::to_string(other)));
}

TEST_F(Documents, TwoDesksIssuingAtOnceGetDistinctConsecutiveNumbers) {
    db::save_number_pattern("N-{SEQ:5}");
    constexpr int PER_DESK = 15;
    // All 30 drafts are saved before the threads start, so only the issuing overlaps.
    std::vector<std::int64_t> ids[2];
    for (int desk = 0; desk < 2; ++desk)
        for (int i = 0; i < PER_DESK; ++i)
            ids[desk].push_back(draft("D" + std::to_string(desk) + "-" + std::to_string(i)));
    std::vector<std::string> numbers[2];
    // Each thread waits here until both have arrived, so the two desks start issuing together.
    std::latch start(2);
    std::vector<std::thread> desks;
    for (int desk = 0; desk < 2; ++desk)
        desks.emplace_back([&, desk] {
            start.arrive_and_wait();
            // Each thread writes only to its own numbers[desk], so the two vectors need no lock.
            for (const std::int64_t id : ids[desk]) numbers[desk].push_back(db::issue_invoice(id));
        });
    for (std::thread& t : desks) t.join();
    // The union must be exactly N-00001 to N-00030, with no gap and no number given twice.
    std::set<std::string> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    std::set<std::string> expected;
    for (int i = 1; i <= 2 * PER_DESK; ++i) {
        std::string digits = std::to_string(i);
        // Zero-padding to five digits turns 7 into "N-00007".
        expected.insert("N-" + std::string(5 - digits.size(), '0') + digits);
    }
    EXPECT_EQ(all, expected);
    // Each desk's own numbers must rise, and the padding makes string order the same as number
    // order.
    for (const auto& desk : numbers) EXPECT_TRUE(std::is_sorted(desk.begin(), desk.end()));
    // The trail's chain must still verify after both desks appended to it at once.
    EXPECT_EQ(trail::verify_trail().fault, std::nullopt);
}

class AuditTrail : public StoreTest {};

TEST_F(AuditTrail, EveryRecordedActionAppendsToAChainThatVerifies) {
    // An empty trail verifies.
    EXPECT_EQ(trail::verify_trail().sentence(), "The trail of 0 events is intact.");
    const std::int64_t id = draft("INV-1");
    const std::int64_t gone = draft("INV-2");
    db::issue_invoice(id);
    db::mark_invoice_paid(id);
    // Saving the two drafts records nothing, as the expected action list shows. Issuing, paying
    // and deleting a draft each record one event, and saving the pattern records a "settings"
    // event.
    db::delete_invoice(gone);
    db::save_number_pattern("RE-{SEQ:4}");
    auto settings = db::to_settings_input(*db::load_settings());
    settings["business_name"] = std::string("Zed; Works");
    db::save_settings(settings);
    db::save_settings(settings);  // nothing changed: nothing recorded

    const auto events = trail::list_events();
    std::vector<std::string> actions;
    for (const auto& e : events) actions.push_back(e.action);
    // This is the expected list, in the order the actions were taken.
    EXPECT_EQ(actions, (std::vector<std::string>{"issue", "payment", "delete draft", "settings",
                                                 "settings"}));
    // The first event links to FIRST_PREVIOUS, and each later one to its predecessor's hash.
    EXPECT_EQ(events[0].previous_hash, trail::FIRST_PREVIOUS);
    EXPECT_EQ(events[1].previous_hash, events[0].hash);
    EXPECT_EQ(events[0].invoice_number, "INV-1");
    EXPECT_NE(events[0].desk.find('@'), std::string::npos);
    // The payment event's figures include its new status.
    EXPECT_NE(events[1].figures.find("status=Paid"), std::string::npos);
    // Filtered by invoice, only the issue and the payment of INV-1 remain.
    EXPECT_EQ(trail::list_events(id).size(), 2u);
    EXPECT_EQ(trail::verify_trail().sentence(), "The trail of 5 events is intact.");
}

TEST_F(AuditTrail, AChangeOfTheEinvoicingSettingsIsRecorded) {
    tallyforge::EinvoiceSettings seller;
    seller.seller_street = "Hafenstra\u00dfe 12";
    seller.iban = "DE89 3704 0044 0532 0130 00";
    db::save_einvoice_settings(seller);
    db::save_einvoice_settings(seller);  // nothing changed: nothing recorded
    seller.seller_city = "Hamburg";
    db::save_einvoice_settings(seller);

    const auto events = trail::list_events();
    // Of the three saves, the unchanged second one recorded nothing.
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) {
        EXPECT_EQ(e.action, "settings");
        // These settings events belong to no invoice.
        EXPECT_FALSE(e.invoice_id);
    }
    // Figures are key=value pairs joined by ";", and empty fields such as seller_postcode are
    // still listed. The check anchors at the start.
    EXPECT_EQ(events[0].figures.rfind("seller_street=Hafenstra\u00dfe 12;seller_postcode=;", 0),
              0u)
        << events[0].figures;
    EXPECT_NE(events[0].figures.find(";iban=DE89 3704 0044 0532 0130 00;"), std::string::npos);
    // The second event carries the changed city.
    EXPECT_NE(events[1].figures.find(";seller_city=Hamburg;"), std::string::npos);
    EXPECT_EQ(trail::verify_trail().sentence(), "The trail of 2 events is intact.");
}

// Tampering needs the engine's rules out of the way first, as someone with the file or the
// server's rights could do; the chain still names what was changed.
void drop_rules(const std::string& table, const std::string& local_trigger) {
    // On a server the trigger is named after its function and the table and is dropped with ON
    // table. For "invoices" that is "tallyforge_issued_invoice_invoices". Locally the given
    // trigger name is dropped.
    if (test_server_location()) {
        const std::string function =
            table == "audit_events" ? "tallyforge_audit_event" : "tallyforge_issued_invoice";
        live_exec("DROP TRIGGER " + function + "_" + table + " ON " + table);
    } else {
        live_exec("DROP TRIGGER " + local_trigger);
    }
}

TEST_F(AuditTrail, ATamperedEventOrIssuedInvoiceIsNamed) {
    const std::int64_t id = draft("INV-1");
    db::issue_invoice(id);
    db::mark_invoice_paid(id);
    db::issue_invoice(draft("INV-2"));

    drop_rules("invoices", "issued_invoice_update");
    // With the rule gone, the total of the issued INV-1 changes. The check then names it against
    // event 1, its issue.
    live_exec("UPDATE invoices SET total = 1 WHERE id = " + std::to_string(id));
    EXPECT_EQ(trail::verify_trail().sentence(),
              "Invoice INV-1 (id " + std::to_string(id) +
                  ") no longer matches what was issued in event 1: it was changed after its "
                  "issue.");
    // Putting back the issued total of 20 makes the trail verify again, so the check compares the
    // invoice's current figures with those recorded.
    live_exec("UPDATE invoices SET total = 20 WHERE id = " + std::to_string(id));
    EXPECT_FALSE(trail::verify_trail().fault);

    drop_rules("audit_events", "audit_event_update");
    // Event 2 is the payment of INV-1. Rewriting its figures breaks the chain at that event.
    live_exec("UPDATE audit_events SET figures = 'amount_paid=0' WHERE id = 2");
    const auto check = trail::verify_trail();
    EXPECT_EQ(check.sentence().rfind("Event 2 (payment of invoice INV-1, ", 0), 0u);
    EXPECT_NE(check.sentence().find("does not match the trail"), std::string::npos);
}

TEST_F(AuditTrail, BackupAndRestoreCarryTheDocumentsAndNeverLowerACounter) {
    db::save_number_pattern("RE-{SEQ:4}");
    const std::int64_t id = draft("INV-1");
    db::issue_invoice(id);
    const auto backup = home_.root() / "older.db";
    db::backup_database(backup);
    // This issue takes RE-0002 after the backup was made, so the restored book's counter is behind
    // it.
    db::issue_invoice(draft("INV-2"));  // RE-0002, issued after the backup

    db::restore_database(backup);
    EXPECT_EQ(db::load_document(id).state, "issued");
    EXPECT_EQ(db::get_invoice(id).invoice.record.invoice_number, "RE-0001");
    const auto events = trail::list_events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().action, "restore");
    // The restore is recorded, and its figures show that one counter was raised.
    EXPECT_NE(events.back().figures.find("counters_raised=1"), std::string::npos);
    EXPECT_EQ(trail::verify_trail().fault, std::nullopt);
    // The number issued after the backup is not handed out again.
    EXPECT_EQ(db::issue_invoice(draft("INV-3")), "RE-0003");

    // A backup whose trail was tampered with is refused, and the current book stays.
    tallyforge::testing::raw_exec(backup.string(),
                                  "DROP TRIGGER audit_event_update; UPDATE "
                                  "audit_events SET desk = 'someone@else'");
    // raw_exec above dropped the backup file's trigger and rewrote its events, and the first event
    // there is the pattern save's "settings". The restore must be refused naming that event.
    EXPECT_EQ(error_of([&] {
                  db::restore_database(backup);
              }).rfind("The selected file's trail does not verify: Event 1 (settings, ", 0),
              0u);
    // The refused restore changed nothing: the invoice keeps RE-0001, and the last event is still
    // INV-3's issue, with no restore recorded.
    EXPECT_EQ(db::get_invoice(id).invoice.record.invoice_number, "RE-0001");
    EXPECT_EQ(trail::list_events().back().action, "issue");
}

}  // namespace

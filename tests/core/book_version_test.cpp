// What the book itself guards, on whichever engine the suite runs against: its recorded
// version (a book from a newer version is only read; an older one is upgraded) and texts that
// no engine may keep (a NUL character).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::testing::error_of;
namespace fs = std::filesystem;
using namespace std::string_literals;
using tallyforge::testing::live_exec;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::StoreTest;
using tallyforge::testing::test_server_location;

namespace {

std::int64_t recorded_version() {
    return live_number(test_server_location() ? "SELECT version FROM book_version"
                                              : "PRAGMA user_version");
}

class BookVersion : public StoreTest {};

TEST_F(BookVersion, ABookFromANewerVersionIsReadButNeverChanged) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1", "Acme"), {make_item("A")});
    const fs::path backup = home_.root() / "backup.db";
    db::backup_database(backup);
    live_exec(test_server_location() ? "UPDATE book_version SET version = 99, written_by = '9.9.0'"
                                     : "PRAGMA user_version = 99");
    db::initialize_database();

    // Reading works as ever.
    EXPECT_EQ(db::list_invoices().size(), 1u);
    EXPECT_EQ(db::get_invoice(id).items.size(), 1u);
    EXPECT_TRUE(db::load_settings());

    const std::string sentence = error_of([] { db::save_invoice(make_invoice("INV-2"), {}); });
    EXPECT_EQ(sentence.rfind("The book ", 0), 0u) << sentence;
    EXPECT_NE(
        sentence.find(test_server_location() ? " was written by Tallyforge 9.9.0 (book version 99; "
                                             : " was written by a newer version of Tallyforge "
                                               "(book version 99; "),
        std::string::npos)
        << sentence;
    EXPECT_NE(sentence.find("It is open for reading only: update Tallyforge to change it."),
              std::string::npos)
        << sentence;
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"save", [&] { db::save_invoice(make_invoice("INV-1", "Bolt"), {}, id); }},
        {"delete", [&] { db::delete_invoice(id); }},
        {"mark paid", [&] { db::mark_invoice_paid(id); }},
        {"settings",
         [] {
             db::save_settings({{"business_name", "Zed"s}});
         }},
        {"e-invoice settings", [] { db::save_einvoice_settings({}); }},
        {"e-invoice details", [&] { db::save_invoice_einvoice(id, {}); }},
        {"restore", [&] { db::restore_database(backup); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(c.change), sentence);
    }
    EXPECT_EQ(db::get_invoice(id).invoice.record.customer_name, "Acme");
    EXPECT_EQ(db::get_invoice(id).invoice.record.status, "Unpaid");
    EXPECT_EQ(recorded_version(), 99);

    // Another version's backup is not restored over this one's book either.
    live_exec(test_server_location() ? "UPDATE book_version SET version = 4"
                                     : "PRAGMA user_version = 4");
    db::initialize_database();
    tallyforge::testing::raw_exec(backup.string(), "PRAGMA user_version = 99");
    EXPECT_EQ(error_of([&] { db::restore_database(backup); })
                  .rfind("The selected file was written by a newer version of Tallyforge (book "
                         "version 99; this one writes book version 4). Restore it with that "
                         "version.",
                         0),
              0u);
    EXPECT_NO_THROW(db::save_invoice(make_invoice("INV-2"), {}));
}

TEST_F(BookVersion, ABookFromBeforeTheVersionIsUpgradedAtStart) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {});
    live_exec(test_server_location() ? "DROP TABLE invoice_revisions; DROP TABLE book_version"
                                     : "DROP TABLE invoice_revisions; PRAGMA user_version = 0");
    db::initialize_database();
    EXPECT_EQ(recorded_version(), 4);
    EXPECT_EQ(db::get_invoice(id).invoice.revision, 0);
    db::InvoiceReading saved;
    db::save_invoice(make_invoice("INV-1"), {}, id, {}, &saved);
    EXPECT_EQ(saved.revision, 1);
}

class NulText : public StoreTest {};

// A NUL character reaches the store from an imported file ("\u0000") or a pasted text: it is
// refused with a sentence naming the field, and nothing of the change is kept.
TEST_F(NulText, IsRefusedInEveryStoredText) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1", "Acme"), {make_item("A")});
    const std::string nul = "A\0B"s;
    const auto invoice_with = [&](std::string tallyforge::InvoiceRecord::*field) {
        tallyforge::InvoiceRecord r = make_invoice("INV-2");
        r.*field = nul;
        return r;
    };
    const std::string refused =
        " holds a NUL character (\\u0000), which the books cannot keep. "
        "Remove it and save again.";
    const struct {
        const char* label;
        std::function<void()> change;
    } cases[] = {
        {"invoice number",
         [&] { db::save_invoice(invoice_with(&tallyforge::InvoiceRecord::invoice_number), {}); }},
        {"customer name",
         [&] {
             db::save_invoice(invoice_with(&tallyforge::InvoiceRecord::customer_name), {}, id);
         }},
        {"notes", [&] { db::save_invoice(invoice_with(&tallyforge::InvoiceRecord::notes), {}); }},
        {"description of item 2",
         [&] {
             db::save_invoice(make_invoice("INV-2"), {make_item("A"), make_item(nul)});
         }},
        {"business name",
         [&] {
             db::save_settings({{"business_name", nul}});
         }},
        {"seller city",
         [&] {
             tallyforge::EinvoiceSettings s;
             s.seller_city = nul;
             db::save_einvoice_settings(s);
         }},
        {"buyer reference",
         [&] {
             tallyforge::EinvoiceDetails d;
             d.buyer_reference = nul;
             db::save_invoice_einvoice(id, d);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(error_of(c.change), "The " + std::string(c.label) + refused);
    }
    EXPECT_EQ(db::list_invoices().size(), 1u);
    EXPECT_EQ(db::get_invoice(id).invoice.record.customer_name, "Acme");
    EXPECT_EQ(db::load_settings()->business_name, "");
    EXPECT_TRUE(db::load_invoice_einvoice(id).empty());
}

}  // namespace

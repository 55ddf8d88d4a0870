// Shared books: locations, the stale-save rule (on whichever engine the suite runs against),
// and what only a server has: its failures, its start-up and moving a book to it and back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "core/books_config.h"
#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/einvoice_samples.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::testing::error_of;
namespace fs = std::filesystem;
using tallyforge::UserError;
using tallyforge::testing::live_exec;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::sample_buyer;
using tallyforge::testing::sample_seller;
using tallyforge::testing::StoreTest;
using tallyforge::testing::test_server_location;

namespace {

TEST(StoreLocation, UrisAndKeywordStringsAreServersEverythingElseAFile) {
    const struct {
        const char* location;
        bool shared;
    } cases[] = {
        {"postgresql://ann@books.example.com:5432/books", true},
        {"postgres://localhost/books", true},
        {"POSTGRESQL://h/db", true},
        {"postgresql://", true},
        {"host=localhost dbname=books", true},
        {"dbname=books", true},
        {"books.db", false},
        {"/home/ann/Zelvio/invoices.db", false},
        {"/tmp/a=b.db", false},
        {"size=3.db", false},
        {"postgresql.db", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(db::is_shared_location(c.location), c.shared);
    }
}

TEST(StoreLocation, ChoosingAFileAfterAServerLeavesTheServer) {
    tallyforge::testing::TempHome home;
    // A scheme typed in capitals is kept in the lower case that libpq reads.
    db::set_database_location("PostgreSQL://ann@books.example.com/books");
    EXPECT_EQ(db::shared_books_name(), "books.example.com/books");
    EXPECT_EQ(db::database_location(), "postgresql://ann@books.example.com/books");
    const fs::path file = home.root() / "mine.db";
    db::set_database_location(file.string());
    EXPECT_EQ(db::shared_books_name(), "");
    EXPECT_EQ(db::database_path(), file);
    db::initialize_database();
    EXPECT_TRUE(fs::exists(file));
}

TEST(SharedBooksFailures, AnUnreachableServerIsNamedAndGivenUpQuickly) {
    tallyforge::testing::TempHome home;
    // Port 1 on this machine refuses at once; a black-holed address gives up after the
    // location's own connect_timeout.
    for (const char* location :
         {"postgresql://127.0.0.1:1/books", "postgresql://10.255.255.1/books?connect_timeout=2"}) {
        SCOPED_TRACE(location);
        db::set_database_location(location);
        const auto start = std::chrono::steady_clock::now();
        const std::string error = error_of([] { db::load_settings(); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(error.rfind("The server ", 0), 0u) << error;
        EXPECT_NE(error.find("/books cannot be reached: "), std::string::npos) << error;
    }
}

class StaleSave : public StoreTest {};

TEST_F(StaleSave, ASaveOverAnInvoiceChangedSinceItWasReadIsRefused) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1", "Acme"), {make_item("A")});
    const std::string read_at = db::get_invoice(id).invoice.updated_at;

    // The reader's own save goes through and moves the stamp on.
    live_exec("UPDATE invoices SET updated_at = '2000-01-01T00:00:00'");
    const std::string mine = "2000-01-01T00:00:00";
    EXPECT_EQ(
        db::save_invoice(make_invoice("INV-1", "Acme"), {make_item("B")}, id, {std::nullopt, mine}),
        id);
    EXPECT_NE(db::get_invoice(id).invoice.updated_at, mine);

    // Another desk changed it after this one read it.
    live_exec("UPDATE invoices SET updated_at = '2031-05-06T07:08:09', customer_name = 'Theirs'");
    EXPECT_EQ(error_of([&] {
                  db::save_invoice(make_invoice("INV-1", "Mine"), {make_item("C")}, id,
                                   {std::nullopt, read_at});
              }),
              "This invoice was changed elsewhere at 2031-05-06 07:08:09. Reopen it to see the "
              "changes, or save it as a new invoice.");
    const auto kept = db::get_invoice(id);
    EXPECT_EQ(kept.invoice.record.customer_name, "Theirs");
    ASSERT_EQ(kept.items.size(), 1u);
    EXPECT_EQ(kept.items[0].description, "B");
    for (const auto& c : db::list_customers()) EXPECT_NE(c.name, "Mine");

    // Without a read time the save overwrites as it always did; as a new invoice it is new.
    EXPECT_EQ(db::save_invoice(make_invoice("INV-1", "Mine"), {}, id), id);
    EXPECT_NE(db::save_invoice(make_invoice("INV-2", "Mine"), {}), id);
}

TEST_F(StaleSave, AnInvoiceDeletedElsewhereIsNotFound) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {});
    const std::string read_at = db::get_invoice(id).invoice.updated_at;
    db::delete_invoice(id);
    EXPECT_EQ(error_of([&] {
                  db::save_invoice(make_invoice("INV-1"), {}, id, {std::nullopt, read_at});
              }),
              "Invoice not found.");
    EXPECT_TRUE(db::list_invoices().empty());
}

// Letter case is ignored for every script, on both engines alike.
TEST_F(StaleSave, SearchFoldsLetterCaseInEveryScript) {
    db::save_invoice(make_invoice("INV-1", "\xC3\x89mile Zola"), {});  // "Émile Zola"
    EXPECT_EQ(db::list_invoices("zola").size(), 1u);
    EXPECT_EQ(db::list_invoices("\xC3\x89MILE").size(), 1u);
    EXPECT_EQ(db::list_invoices("\xC3\xA9mile").size(), 1u);  // "émile"
    EXPECT_EQ(db::list_invoices("100%").size(), 0u);
    EXPECT_EQ(db::list_invoices("INV\\").size(), 0u);
    EXPECT_EQ(db::list_invoices("INV_").size(), 1u);  // "_" keeps its pattern meaning
}

// Tests that need the throwaway server; they run in the suite's server pass.
class SharedBooks : public StoreTest {
protected:
    void SetUp() override {
        if (!test_server_location()) GTEST_SKIP() << "needs the suite's throwaway server";
        StoreTest::SetUp();
    }
    // The test server's location with one more libpq setting.
    static std::string with(const std::string& setting) {
        return "postgresql://?" + setting;
    }
};

TEST_F(SharedBooks, ServerRefusalsAreSentencesNamingTheServer) {
    const char* user = std::getenv("PGUSER");
    const std::string u = user ? user : "";
    db::set_database_location(with("dbname=no_such_books"));
    EXPECT_EQ(error_of([] { db::list_invoices(); }).rfind("The database no_such_books does not "
                                                          "exist on the server ", 0),
              0u);
    db::set_database_location(with("password=wrong"));
    const std::string wrong = error_of([] { db::list_invoices(); });
    EXPECT_EQ(wrong.rfind("The server ", 0), 0u) << wrong;
    EXPECT_NE(wrong.find(" refused the password of the user " + u + "."), std::string::npos)
        << wrong;
}

TEST_F(SharedBooks, SchemaIsColumnForColumnTheLocalOne) {
    const auto columns = [](const std::string& table) {
        return tallyforge::testing::live_number(
            "SELECT count(*) FROM information_schema.columns WHERE table_name = '" + table + "'");
    };
    EXPECT_EQ(columns("settings"), 12);
    EXPECT_EQ(columns("customers"), 7);
    EXPECT_EQ(columns("invoices"), 27);
    EXPECT_EQ(columns("invoice_items"), 8);
    EXPECT_EQ(columns("einvoice_settings"), 15);
    EXPECT_EQ(columns("invoice_einvoice"), 15);  // with the invoicing period and attachments
    EXPECT_EQ(columns("customer_einvoice"), 9);
    EXPECT_EQ(columns("invoice_revisions"), 2);
    EXPECT_EQ(columns("invoice_documents"), 4);
    EXPECT_EQ(columns("number_counters"), 2);
    EXPECT_EQ(columns("numbering_settings"), 2);
    EXPECT_EQ(columns("audit_events"), 9);
    EXPECT_EQ(columns("issued_files"), 4);
    EXPECT_EQ(columns("invoice_line_vat"), 6);
    EXPECT_EQ(columns("invoice_allowances_charges"), 10);
    EXPECT_EQ(columns("invoice_vat_breakdown"), 7);
    EXPECT_EQ(columns("invoice_vat_options"), 2);
    EXPECT_EQ(columns("payments"), 10);
    EXPECT_EQ(columns("payment_settings"), 2);
    EXPECT_EQ(columns("credit_notes"), 5);
    EXPECT_EQ(columns("credit_note_parts"), 6);
    EXPECT_EQ(columns("credit_note_settings"), 2);
    EXPECT_EQ(columns("invoice_languages"), 2);
    EXPECT_EQ(columns("customer_languages"), 2);
    // The search's trigram indexes come on top where the server has pg_trgm; the folded
    // search rows and the trail bring one index each of their own, the payments two, the credit notes one.
    EXPECT_EQ(tallyforge::testing::live_number(
                  "SELECT count(*) FROM pg_indexes WHERE indexname LIKE 'idx\\_%' AND indexname "
                  "NOT LIKE '%\\_trgm'"),
              14);
    EXPECT_EQ(tallyforge::testing::live_number(
                  "SELECT count(*) FROM information_schema.columns WHERE table_name IN "
                  "('settings', 'customers', 'invoices', 'invoice_items', 'einvoice_settings', "
                  "'invoice_einvoice', 'customer_einvoice', 'invoice_revisions', "
                  "'invoice_documents', 'number_counters', 'numbering_settings', 'audit_events', "
                  "'issued_files', 'invoice_line_vat', 'invoice_allowances_charges', "
                  "'invoice_vat_breakdown', 'invoice_vat_options', 'payments', 'payment_settings', "
                  "'credit_notes', 'credit_note_parts', 'credit_note_settings', "
                  "'invoice_languages', 'customer_languages') "
                  "AND data_type "
                  "NOT IN "
                  "('bigint', 'double precision', 'text')"),
              0);
    // Lines, revisions, e-invoice details, folded search rows, payments, the document row, the
    // kept files and the four tables of VAT data go with their invoice (which the engine
    // refuses to delete once issued), a customer's details with it; a credit note's link and parts with the credit note.
    // An invoice's and a customer's document language go with them too.
    EXPECT_EQ(tallyforge::testing::live_number(
                  "SELECT count(*) FROM information_schema.referential_constraints WHERE "
                  "delete_rule = 'CASCADE'"),
              16);
}

// Where the server has pg_trgm, the search reads candidates from trigram indexes; what it finds
// is what reading every row finds: letters folded in every script (NFKC case fold, so "ß"
// is "ss" and "İ" an "i" with its dot above), "%" and "_" as patterns, "\\" as itself.
TEST_F(SharedBooks, TheSearchIndexesFindWhatReadingEveryRowFinds) {
    using tallyforge::testing::live_number;
    if (live_number("SELECT count(*) FROM pg_available_extensions WHERE name = 'pg_trgm'") == 0)
        GTEST_SKIP() << "the test server has no pg_trgm";
    db::initialize_database();
    ASSERT_EQ(live_number("SELECT count(*) FROM pg_indexes WHERE indexname LIKE '%\\_trgm'"), 5);
    int n = 0;
    for (const char* customer :
         {"\xC3\x89mile Zola", "acme corp", "ACME Corp", "O'Brien & Sons", "back\\slash ltd",
          "50% off", "under_score", "Stra\xC3\x9F" "e 9", "\xC4\xB0stanbul Ltd", "Wide Imports"}) {
        ++n;
        const std::string date = "2025-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10);
        db::save_invoice(make_invoice("INV-" + std::to_string(n), customer, 10.0, date), {});
    }
    // Every plan but the indexes' bitmap scans is switched off for this location.
    const std::string indexed = with(
        "options=-c%20enable_seqscan%3Doff%20-c%20enable_indexscan%3Doff%20-c%20"
        "enable_indexonlyscan%3Doff");
    const struct {
        const char* search;
        std::size_t found;
    } cases[] = {
        {"zola", 1},
        {"\xC3\x89MILE", 1},
        {"\xC3\xA9mile", 1},
        {"acme", 2},
        {"CORP", 2},
        {"o'brien &", 1},
        {"\\", 1},
        {"slash", 1},
        {"50%", 1},
        {"50% OFF", 1},
        {"r_s", 3},  // "strasse" too
        {"der_sc", 1},
        {"stra\xC3\x9F"
         "e",
         1},
        {"STRASSE", 1},
        {"istanbul", 0},
        {"STANBUL", 1},
        {"wide imp", 1},
        {"INV-1", 2},
        {"inv-1", 2},
        {"2025-03", 1},
        {"UNPAID", 10},
        {"npai", 10},
        {"q", 0},
        {"o", 7},
        {"", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        db::set_database_location(*test_server_location());
        const auto every_row = db::list_invoices(c.search);
        db::set_database_location(indexed);
        const auto from_index = db::list_invoices(c.search);
        EXPECT_EQ(every_row.size(), c.found);
        ASSERT_EQ(from_index.size(), every_row.size());
        for (std::size_t i = 0; i < every_row.size(); ++i)
            EXPECT_EQ(from_index[i].id, every_row[i].id);
    }
}

// A complete book is only read at start: a connection that may not write still starts.
TEST_F(SharedBooks, AStartOnACompleteBookWritesNothing) {
    db::save_invoice(make_invoice("INV-1"), {});
    db::set_database_location(with("options=-c%20default_transaction_read_only%3Don"));
    EXPECT_NO_THROW(db::initialize_database());
    EXPECT_EQ(db::list_invoices().size(), 1u);
    EXPECT_NE(error_of([] { db::save_invoice(make_invoice("INV-2"), {}); }), "(no error)");
}

TEST_F(SharedBooks, ALocalBookMovesToTheServerAndBack) {
    // A book made on this computer...
    const fs::path local = home_.root() / "local.db";
    db::set_database_path(local);
    db::initialize_database();
    auto settings = *db::load_settings();
    settings.business_name = "Zed Works";
    settings.default_tax_rate = 7.25;
    db::save_settings(db::to_settings_input(settings));
    tallyforge::InvoiceRecord r = make_invoice("INV-7", "Acme", 0.1 + 0.2);
    const std::int64_t kept_id = db::save_invoice(r, {make_item("A", 1.0 / 3.0, 3), make_item("B")});
    db::save_invoice(make_invoice("INV-8", "Bolt"), {});
    db::delete_invoice(db::save_invoice(make_invoice("INV-9"), {}));  // leaves a gap in the ids
    const auto local_list = db::list_invoices();

    // ...moves to the server with one restore, ids, amounts and settings exactly as they were.
    db::set_database_location(*test_server_location());
    db::save_invoice(make_invoice("OLD-1"), {});
    db::restore_database(local);
    const auto server_list = db::list_invoices();
    ASSERT_EQ(server_list.size(), local_list.size());
    for (std::size_t i = 0; i < server_list.size(); ++i) {
        EXPECT_EQ(server_list[i].id, local_list[i].id);
        EXPECT_EQ(server_list[i].invoice_number, local_list[i].invoice_number);
        EXPECT_EQ(server_list[i].total, local_list[i].total);
        EXPECT_EQ(server_list[i].updated_at, local_list[i].updated_at);
    }
    const auto got = db::get_invoice(kept_id);
    EXPECT_EQ(got.invoice.record.total.value(), 0.1 + 0.2);
    EXPECT_EQ(got.items.at(0).unit_price, 1.0 / 3.0);
    EXPECT_EQ(*db::load_settings(), settings);
    // New rows continue after the highest restored id.
    EXPECT_GT(db::save_invoice(make_invoice("INV-10"), {}), kept_id + 2);

    // ...and back to a file with one backup, which the local engine reads.
    const fs::path back = home_.root() / "back" / "copy.db";
    db::backup_database(back);
    db::set_database_path(back);
    EXPECT_EQ(db::list_invoices().size(), local_list.size() + 1);
    EXPECT_EQ(db::get_invoice(kept_id).items.size(), 2u);
    EXPECT_EQ(db::load_settings()->business_name, "Zed Works");
}

TEST_F(SharedBooks, ARefusedRestoreLeavesTheServerBookAsItWas) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {make_item("A")});
    db::save_invoice_einvoice(id, sample_buyer());
    db::save_einvoice_settings(sample_seller());
    const auto expect_book_kept = [&] {
        const auto rows = db::list_invoices();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].invoice_number, "INV-1");
        EXPECT_EQ(db::get_invoice(id).items.size(), 1u);
        EXPECT_EQ(db::load_invoice_einvoice(id), sample_buyer());
        EXPECT_EQ(db::load_einvoice_settings(), sample_seller());
    };
    const fs::path foreign = home_.root() / "foreign.db";
    tallyforge::testing::raw_exec(foreign.string(),
                                  "CREATE TABLE invoices (ref TEXT); INSERT INTO invoices VALUES ('A-7')");
    EXPECT_EQ(error_of([&] { db::restore_database(foreign); })
                  .rfind("The selected file is not a valid Zelvio invoice backup.", 0),
              0u);
    expect_book_kept();
    // A row the server's constraints refuse halfway through the copy: in the book's own
    // tables, and in the e-invoice tables, which are copied last.
    const struct {
        const char* row;
        const char* table;  // named by the server's refusal
    } refused[] = {
        {"INSERT INTO invoice_items (invoice_id, description) VALUES (999, 'lost')",
         "invoice_items"},
        {"INSERT INTO invoice_einvoice (invoice_id, buyer_city) VALUES (999, 'Lost')",
         "invoice_einvoice"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.row);
        const fs::path clash = home_.root() / (std::string(c.table) + ".db");
        db::set_database_path(clash);
        db::initialize_database();
        db::save_invoice(make_invoice("INV-5"), {});
        tallyforge::testing::raw_exec(clash.string(), c.row);
        db::set_database_location(*test_server_location());
        const std::string error = error_of([&] { db::restore_database(clash); });
        EXPECT_NE(error.find(std::string("\"") + c.table + "\""), std::string::npos) << error;
        expect_book_kept();
    }
}

}  // namespace

namespace {

TEST(BooksChoice, CommandLineThenEnvironmentThenTheSavedFile) {
    tallyforge::testing::TempHome home;
    unsetenv("TALLYFORGE_DATABASE");
    EXPECT_EQ(db::chosen_books_location(std::nullopt), "");
    db::save_books_location("  postgresql://ann@books.example.com/books  ");
    EXPECT_EQ(db::chosen_books_location(std::nullopt), "postgresql://ann@books.example.com/books");
    setenv("TALLYFORGE_DATABASE", "/srv/books.db", 1);
    EXPECT_EQ(db::chosen_books_location(std::nullopt), "/srv/books.db");
    EXPECT_EQ(db::chosen_books_location(std::string("postgresql://other/db")),
              "postgresql://other/db");
    EXPECT_EQ(db::chosen_books_location(std::string()), "/srv/books.db");
    unsetenv("TALLYFORGE_DATABASE");
    db::save_books_location("");
    EXPECT_FALSE(fs::exists(db::books_config_path()));
    EXPECT_EQ(db::chosen_books_location(std::nullopt), "");
}

TEST(BooksChoice, APasswordIsNeverWritten) {
    tallyforge::testing::TempHome home;
    for (const char* location : {"postgresql://ann:secret@books.example.com/books",
                                 "host=books.example.com password=secret dbname=books",
                                 "postgresql://books.example.com/books?password=secret"}) {
        SCOPED_TRACE(location);
        EXPECT_THROW(db::save_books_location(location), UserError);
        EXPECT_FALSE(fs::exists(db::books_config_path()));
    }
}

}  // namespace

// The e-invoice data moves with the book: a local book's restore replaces the server's (old
// details included), and a backup of the server carries them back to a file.
TEST_F(SharedBooks, EinvoiceDataMovesToTheServerAndBack) {
    tallyforge::EinvoiceSettings old_seller;
    old_seller.seller_city = "Old Town";
    db::save_einvoice_settings(old_seller);
    tallyforge::EinvoiceDetails old_buyer;
    old_buyer.buyer_city = "Old Town";
    for (const char* number : {"OLD-1", "OLD-2"})
        db::save_invoice_einvoice(db::save_invoice(make_invoice(number, "Old Customer"), {}),
                                  old_buyer);

    const fs::path local = home_.root() / "local.db";
    db::set_database_path(local);
    db::initialize_database();
    db::save_einvoice_settings(sample_seller());
    const std::int64_t with_details = db::save_invoice(make_invoice("INV-1", "Stadt Hamburg"), {});
    db::save_invoice_einvoice(with_details, sample_buyer());
    const std::int64_t without = db::save_invoice(make_invoice("INV-2", "Bolt"), {});

    const auto expect_local_data = [&] {
        EXPECT_EQ(db::load_einvoice_settings(), sample_seller());
        EXPECT_EQ(db::load_invoice_einvoice(with_details), sample_buyer());
        EXPECT_TRUE(db::load_invoice_einvoice(without).empty());
        const auto customers = db::list_customers();
        ASSERT_EQ(customers.size(), 2u);
        for (const auto& c : customers) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(db::load_customer_einvoice(c.id).empty(), c.name == "Bolt");
        }
    };
    db::set_database_location(*test_server_location());
    db::restore_database(local);
    expect_local_data();
    EXPECT_EQ(tallyforge::testing::live_number("SELECT count(*) FROM invoice_einvoice"), 1);

    const fs::path back = home_.root() / "back.db";
    db::backup_database(back);
    db::set_database_path(back);
    expect_local_data();
}

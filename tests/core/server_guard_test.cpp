// What only a server's book must guard against: a database that holds another program's
// tables, a restore that fails halfway (the sequences outlive its rollback), a restore into a
// database that holds nothing yet, and a backup by a role that may only read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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
using tallyforge::testing::live_exec;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::test_server_location;

namespace {

constexpr const char* DROP_BOOK =
    "SET client_min_messages = warning; DROP TABLE IF EXISTS invoice_einvoice, customer_einvoice, "
    "einvoice_settings, invoice_revisions, book_version, invoice_items, invoices, customers, "
    "settings CASCADE";

class SharedBooksGuard : public tallyforge::testing::StoreTest {
protected:
    void SetUp() override {
        if (!test_server_location()) GTEST_SKIP() << "needs the suite's throwaway server";
        StoreTest::SetUp();
    }
    // A local book with two invoices, one of them with e-invoice details.
    fs::path local_book() {
        const fs::path local = home_.root() / "local.db";
        db::set_database_path(local);
        db::initialize_database();
        db::save_invoice(make_invoice("LOC-1", "Local One"), {make_item("A")});
        db::save_invoice_einvoice(db::save_invoice(make_invoice("LOC-2", "Local Two"), {}),
                                  tallyforge::testing::sample_buyer());
        db::set_database_location(*test_server_location());
        return local;
    }
};

TEST_F(SharedBooksGuard, AnotherProgramsTablesAreRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* tables;
        const char* named;
        const char* missing;
    } cases[] = {
        {"CREATE TABLE invoices (id SERIAL PRIMARY KEY, ref TEXT); INSERT INTO invoices (ref) "
         "VALUES ('A-7')",
         "invoices", "invoice_number"},
        {"CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT); INSERT INTO settings VALUES "
         "('theme', 'dark')",
         "settings", "id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        live_exec(DROP_BOOK);
        live_exec(c.tables);
        const auto objects = [] {
            return live_number(
                "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                "c.relnamespace WHERE n.nspname = current_schema()");
        };
        const std::int64_t before = objects();
        const std::string error = error_of([] { db::initialize_database(); });
        EXPECT_EQ(error.rfind("The database ", 0), 0u) << error;
        EXPECT_NE(error.find(std::string(" already has a table \"") + c.named +
                             "\" that is not this program's: its column \"" + c.missing +
                             "\" is missing. Use a database of its own."),
                  std::string::npos)
            << error;
        // No table, index or row of ours was added.
        EXPECT_EQ(objects(), before);
        EXPECT_EQ(live_number(std::string("SELECT count(*) FROM ") + c.named), 1);
    }
    live_exec(DROP_BOOK);
}

// The audit's case: a restore that the server refuses halfway used to leave the sequences at
// the file's ids, below the rows kept by the rollback, and every later save failed.
TEST_F(SharedBooksGuard, ARestoreThatFailsHalfwayLowersNoSequence) {
    for (int n = 1; n <= 20; ++n)
        db::save_invoice(make_invoice("SRV-" + std::to_string(n), "Customer " + std::to_string(n)),
                         {make_item("A")});
    const fs::path local = local_book();
    // Something only the server finds, after the ids have been copied: the e-invoice details
    // go last.
    live_exec(
        "CREATE FUNCTION refuse_row() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN RAISE EXCEPTION 'no room left'; END$$; CREATE TRIGGER refuse_row BEFORE INSERT "
        "ON invoice_einvoice FOR EACH ROW EXECUTE FUNCTION refuse_row()");
    const std::string error = error_of([&] { db::restore_database(local); });
    live_exec("DROP TRIGGER refuse_row ON invoice_einvoice; DROP FUNCTION refuse_row()");
    EXPECT_NE(error.find("no room left"), std::string::npos) << error;
    EXPECT_EQ(db::list_invoices().size(), 20u);

    const std::int64_t id = db::save_invoice(make_invoice("SRV-21", "Newcomer"), {make_item("B")});
    EXPECT_GT(id, 20);
    EXPECT_EQ(db::list_customers().size(), 21u);
}

// Faults of the file are found before the server is touched, each named by its table.
TEST_F(SharedBooksGuard, ARestoreSourceIsCheckedWholeFirst) {
    const std::int64_t id = db::save_invoice(make_invoice("SRV-1"), {make_item("A")});
    const struct {
        const char* change;
        const char* said;
    } faults[] = {
        {"UPDATE invoices SET invoice_number = 'LOC-1' || char(0) || 'x' WHERE invoice_number = "
         "'LOC-2'",
         "Its table \"invoices\" has a NUL character in its column \"invoice_number\"."},
        {"UPDATE invoice_items SET quantity = 'lots'",
         "Its table \"invoice_items\" has a value that is no number in its column \"quantity\"."},
        {"DELETE FROM invoice_revisions; DELETE FROM invoices WHERE invoice_number = 'LOC-1'",
         "Its table \"invoice_items\" has a row whose reference leads to no row."},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.change);
        const fs::path local = local_book();
        tallyforge::testing::raw_exec(local.string(), f.change);
        const std::string error = error_of([&] { db::restore_database(local); });
        EXPECT_NE(error.find(f.said), std::string::npos) << error;
        fs::remove(local);
        ASSERT_EQ(db::list_invoices().size(), 1u);
        EXPECT_EQ(db::get_invoice(id).items.size(), 1u);
    }
}

TEST_F(SharedBooksGuard, ARestoreIntoAnEmptyDatabaseMakesTheTablesFirst) {
    const fs::path local = local_book();
    live_exec(DROP_BOOK);
    db::restore_database(local);
    EXPECT_EQ(db::list_invoices().size(), 2u);
    EXPECT_EQ(live_number("SELECT version FROM book_version"), 4);
    EXPECT_GT(db::save_invoice(make_invoice("SRV-1"), {}), 2);
}

// Backing up only reads: a role granted SELECT on the tables and nothing else may do it.
TEST_F(SharedBooksGuard, ARoleThatMayOnlyReadBacksUp) {
    const std::int64_t id = db::save_invoice(make_invoice("SRV-1", "Acme"), {make_item("A")});
    db::delete_invoice(db::save_invoice(make_invoice("SRV-2"), {}));
    live_exec(
        "DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tf_reader') THEN "
        "CREATE ROLE tf_reader LOGIN PASSWORD 'reader-pw'; END IF; EXECUTE format('GRANT SELECT "
        "ON ALL TABLES IN SCHEMA %I TO tf_reader', current_schema()); END$$");
    db::set_database_location(std::string("user=tf_reader password=reader-pw host=") +
                              (std::getenv("PGHOST") ? std::getenv("PGHOST") : "localhost"));
    db::set_reading_only(true);
    db::initialize_database();
    const fs::path copy = home_.root() / "copy.db";
    const std::string error = error_of([&] { db::backup_database(copy); });
    db::set_reading_only(false);
    EXPECT_EQ(error, "(no error)");
    db::set_database_path(copy);
    EXPECT_EQ(db::list_invoices().size(), 1u);
    EXPECT_EQ(db::get_invoice(id).items.size(), 1u);
}

}  // namespace

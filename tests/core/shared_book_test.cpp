// One book used by several programs at once: the store waits for another program's lock,
// a start-up on a complete book and a run that only reads write nothing, and a backup
// copies one whole commit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/database.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace fs = std::filesystem;
using tallyforge::testing::file_bytes;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::raw_exec;

namespace {

// Another program's connection to the live book, holding a transaction until `release`.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& begin_and_work) {
        sqlite3_open(db::database_path().c_str(), &db_);
        exec(begin_and_work);
    }
    ~OtherProgram() {
        if (committer_.joinable()) committer_.join();
        sqlite3_close(db_);
    }
    // Commits after `delay`, from another thread, while the store call under test waits.
    void commit_after(std::chrono::milliseconds delay) {
        committer_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            exec("COMMIT");
        });
    }
    void exec(const std::string& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
    }

private:
    sqlite3* db_ = nullptr;
    std::thread committer_;
};

using SharedBook = tallyforge::testing::StoreTest;

// Every kind of store call waits for a write that another program is committing, instead
// of failing at once with "database is locked".
TEST_F(SharedBook, StoreCallsWaitForAnotherProgramsCommit) {
    db::save_invoice(make_invoice("INV-1"), {make_item("A")});
    const fs::path copy = home_.root() / "copy.db";
    const struct {
        const char* name;
        std::function<void()> call;
    } calls[] = {
        {"save", [] { db::save_invoice(make_invoice("INV-2"), {}); }},
        {"list", [] { db::list_invoices(); }},
        {"mark paid", [] { db::mark_invoice_paid(1); }},
        {"settings", [] { db::save_settings({{"business_name", std::string("Zed")}}); }},
        {"start-up", [] { db::initialize_database(); }},
        {"backup", [&] { db::backup_database(copy); }},
    };
    int n = 0;
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        OtherProgram other("BEGIN EXCLUSIVE; UPDATE invoices SET notes = 'other " +
                           std::to_string(++n) + "'");
        other.commit_after(std::chrono::milliseconds(300));
        EXPECT_NO_THROW(c.call());
    }
    EXPECT_EQ(db::get_invoice(1).invoice.record.notes, "other " + std::to_string(n));
}

// The copy holds the other program's whole commit, never half of it.
TEST_F(SharedBook, BackupCopiesOneWholeCommit) {
    db::save_invoice(make_invoice("INV-1"), {});
    {
        OtherProgram other(
            "BEGIN EXCLUSIVE; UPDATE invoices SET customer_name = 'Both';"
            "INSERT INTO invoices (invoice_number, invoice_date, customer_name, created_at, "
            "updated_at) VALUES ('INV-2', '2025-03-02', 'Both', 'x', 'x')");
        other.commit_after(std::chrono::milliseconds(300));
        db::backup_database(home_.root() / "copy.db");
    }
    db::set_database_path(home_.root() / "copy.db");
    const auto rows = db::list_invoices();
    db::set_database_path({});
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows) EXPECT_EQ(r.customer_name, "Both");
}

// Start-up on a complete book only looks into the catalogue: it needs no write lock, so it
// goes ahead while another program holds one, and leaves the file as it was.
TEST_F(SharedBook, StartUpOnACompleteBookWritesNothing) {
    const std::string before = file_bytes(db::database_path());
    OtherProgram other("BEGIN IMMEDIATE; UPDATE settings SET theme = 'dark'");
    EXPECT_NO_THROW(db::initialize_database());
    other.exec("ROLLBACK");
    EXPECT_EQ(file_bytes(db::database_path()), before);
}

// A run that only reads opens the book read-only: nothing is added, not even what a
// start-up would add, and a backup of it works.
TEST_F(SharedBook, ARunThatOnlyReadsLeavesTheBookByteForByte) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1"), {make_item("A")});
    raw_exec(db::database_path(), "DROP INDEX idx_invoices_list; DROP INDEX idx_customers_email");
    const std::string before = file_bytes(db::database_path());

    db::set_reading_only(true);
    db::initialize_database();
    EXPECT_EQ(db::list_invoices().size(), 1u);
    EXPECT_EQ(db::get_invoice(id).items.size(), 1u);
    db::dashboard_metrics();
    db::generate_invoice_number("2025-03-01");
    db::backup_database(home_.root() / "copy.db");
    EXPECT_THROW(db::save_invoice(make_invoice("INV-2"), {}), tallyforge::DatabaseError);
    EXPECT_EQ(file_bytes(db::database_path()), before);

    // The next start that may write completes the book.
    db::set_reading_only(false);
    db::initialize_database();
    EXPECT_NE(file_bytes(db::database_path()), before);
}

// A book that does not exist yet holds nothing to keep: a reading run makes it as any first
// start does.
TEST_F(SharedBook, ARunThatOnlyReadsMakesABookThatDoesNotExistYet) {
    db::set_database_path(home_.root() / "new.db");
    db::set_reading_only(true);
    EXPECT_NO_THROW(db::initialize_database());
    EXPECT_TRUE(db::list_invoices().empty());
    EXPECT_TRUE(db::load_settings());
    db::set_database_path({});
}

}  // namespace

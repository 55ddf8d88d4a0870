#include <gtest/gtest.h>

#include <fstream>

#include "core/app_paths.h"
#include "core/database.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace fs = std::filesystem;
using tallyforge::DatabaseError;
using tallyforge::NotFoundError;
using tallyforge::UserError;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::raw_exec;

namespace {

class Backup : public tallyforge::testing::StoreTest {
protected:
    fs::path backup_file() const { return home_.root() / "new" / "folder" / "copy.db"; }
    std::string restore_error(const fs::path& source) {
        try {
            db::restore_database(source);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(Backup, RestoreBringsBackExactlyTheBackedUpState) {
    db::save_invoice(make_invoice("INV-1"), {make_item("A")});
    auto s = *db::load_settings();
    s.business_name = "Then";
    db::save_settings(db::to_settings_input(s));
    db::backup_database(backup_file());  // creates the missing folders
    ASSERT_TRUE(fs::exists(backup_file()));

    db::save_invoice(make_invoice("INV-2"), {});
    s.business_name = "Now";
    db::save_settings(db::to_settings_input(s));

    db::restore_database(backup_file());
    const auto rows = db::list_invoices();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].invoice_number, "INV-1");
    EXPECT_EQ(db::get_invoice(rows[0].id).items.size(), 1u);
    EXPECT_EQ(db::load_settings()->business_name, "Then");
    EXPECT_EQ(db::list_customers().size(), 1u);
}

TEST_F(Backup, BackupReplacesAnExistingBackup) {
    db::save_invoice(make_invoice("INV-1"), {});
    db::backup_database(backup_file());
    db::delete_invoice(db::list_invoices()[0].id);
    db::save_invoice(make_invoice("INV-9"), {});
    db::backup_database(backup_file());
    db::restore_database(backup_file());
    EXPECT_EQ(db::list_invoices().at(0).invoice_number, "INV-9");
}

TEST_F(Backup, RestoreRefusesWhatIsNoBackupAndKeepsTheLiveData) {
    db::save_invoice(make_invoice("INV-1"), {});
    const fs::path missing = home_.root() / "gone.db";
    EXPECT_EQ(restore_error(missing), missing.string());
    EXPECT_FALSE(fs::exists(missing));  // no empty file was made

    const fs::path text = home_.root() / "notes.db";
    std::ofstream(text) << std::string(200, 'x');
    EXPECT_EQ(restore_error(text), "file is not a database");

    const fs::path empty = home_.root() / "empty.db";
    std::ofstream(empty).flush();
    EXPECT_EQ(restore_error(empty), "The selected file is not a valid Zelvio invoice backup.");

    const fs::path other = home_.root() / "other.db";
    raw_exec(other, "CREATE TABLE things (x)");
    EXPECT_EQ(restore_error(other), "The selected file is not a valid Zelvio invoice backup.");

    ASSERT_EQ(db::list_invoices().size(), 1u);
}

TEST_F(Backup, RestoreOfABareInvoicesTableCompletesTheSchemaAtOnce) {
    const fs::path bare = home_.root() / "bare.db";
    raw_exec(bare,
             "CREATE TABLE invoices (id INTEGER PRIMARY KEY AUTOINCREMENT, invoice_number TEXT "
             "NOT NULL UNIQUE, invoice_date TEXT NOT NULL, due_date TEXT NOT NULL DEFAULT '', "
             "customer_name TEXT NOT NULL DEFAULT '', total REAL NOT NULL DEFAULT 0, amount_paid "
             "REAL NOT NULL DEFAULT 0, balance_due REAL NOT NULL DEFAULT 0, status TEXT NOT NULL "
             "DEFAULT 'Unpaid', updated_at TEXT NOT NULL DEFAULT '');"
             "INSERT INTO invoices (invoice_number, invoice_date) VALUES ('OLD-1', '2020-01-01')");
    db::restore_database(bare);
    EXPECT_EQ(db::list_invoices().at(0).invoice_number, "OLD-1");
    ASSERT_TRUE(db::load_settings());
    EXPECT_EQ(db::load_settings()->currency_symbol, "$");
    EXPECT_TRUE(db::list_customers().empty());
}

// The copy is done before the schema is completed: a file whose invoices table lacks our
// columns is restored, and the restore is no failure, though the lists then fail.
TEST_F(Backup, RestoreOfForeignColumnsSucceedsAndKeepsThemAsTheyAre) {
    db::save_invoice(make_invoice("INV-1"), {});
    const fs::path foreign = home_.root() / "foreign.db";
    raw_exec(foreign, "CREATE TABLE invoices (ref TEXT); INSERT INTO invoices VALUES ('A-7')");
    EXPECT_EQ(restore_error(foreign), "(no error)");
    EXPECT_THROW(db::list_invoices(), DatabaseError);
    // The live file now holds the restored table, and what the script made before it stopped.
    EXPECT_NO_THROW(raw_exec(db::database_path(), "SELECT ref FROM invoices"));
    ASSERT_TRUE(db::load_settings());
    EXPECT_TRUE(db::list_customers().empty());
}

TEST_F(Backup, TheLiveFileItselfIsRefusedAtOnce) {
    db::save_invoice(make_invoice("INV-1"), {});
    const fs::path live = db::database_path();
    const fs::path link = home_.root() / "link.db";
    fs::create_symlink(live, link);
    const fs::path dotted = live.parent_path() / "." / live.filename();
    for (const fs::path& p : {live, link, dotted}) {
        SCOPED_TRACE(p);
        EXPECT_THROW(db::backup_database(p), UserError);
        EXPECT_THROW(db::restore_database(p), UserError);
    }
    EXPECT_EQ(db::list_invoices().size(), 1u);
}

TEST_F(Backup, BackupOntoAFileThatIsNoDatabaseFailsWithTheEnginesError) {
    const fs::path text = home_.root() / "notes.txt";
    std::ofstream(text) << std::string(200, 'x');
    EXPECT_THROW(db::backup_database(text), DatabaseError);
}


// Copies watched by a progress callback go a slice at a time; a callback that calls the
// copy off leaves the destination exactly as it was.
class WatchedCopy : public Backup {
protected:
    // A live book of several megabytes, so that the copy takes several slices.
    void SetUp() override {
        Backup::SetUp();
        db::save_invoice(make_invoice("INV-1"), {make_item("A")});
        raw_exec(db::database_path().string(),
                 "CREATE TABLE filler(x); INSERT INTO filler VALUES (zeroblob(3000000));");
    }
    // Reports of one copy; the copy is called off at report number `cancel_at` (0: never).
    struct Reports {
        std::vector<std::pair<std::int64_t, std::int64_t>> seen;
        std::size_t cancel_at = 0;
        tallyforge::ProgressCallback callback() {
            return [this](std::int64_t done, std::int64_t total) {
                seen.emplace_back(done, total);
                if (seen.size() == cancel_at) throw tallyforge::Cancelled();
            };
        }
    };
};

TEST_F(WatchedCopy, ProgressClimbsToTheWholeAndTheCopyIsComplete) {
    Reports reports;
    db::backup_database(backup_file(), reports.callback());
    ASSERT_GE(reports.seen.size(), 3u);
    EXPECT_EQ(reports.seen.front(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
    const std::int64_t whole = reports.seen.back().second;
    EXPECT_GT(whole, 256);
    for (std::size_t i = 2; i < reports.seen.size(); ++i) {
        EXPECT_GT(reports.seen[i].first, reports.seen[i - 1].first);
        EXPECT_LT(reports.seen[i].first, whole);
    }
    db::save_invoice(make_invoice("INV-2"), {});
    Reports again;
    db::restore_database(backup_file(), again.callback());
    ASSERT_EQ(db::list_invoices().size(), 1u);
    EXPECT_EQ(db::list_invoices()[0].invoice_number, "INV-1");
}

TEST_F(WatchedCopy, CancelledBackupLeavesNoNewFileAndAnOldOneAsItWas) {
    for (std::size_t cancel_at : {1u, 3u}) {
        SCOPED_TRACE(cancel_at);
        Reports reports{{}, cancel_at};
        EXPECT_THROW(db::backup_database(backup_file(), reports.callback()), tallyforge::Cancelled);
        EXPECT_FALSE(fs::exists(backup_file()));
    }
    db::backup_database(backup_file());  // an earlier backup, with INV-1 only
    db::save_invoice(make_invoice("INV-2"), {});
    Reports reports{{}, 3};
    EXPECT_THROW(db::backup_database(backup_file(), reports.callback()), tallyforge::Cancelled);
    db::restore_database(backup_file());
    EXPECT_EQ(db::list_invoices().size(), 1u);
}

TEST_F(WatchedCopy, CancelledRestoreLeavesTheLiveBookAsItWas) {
    db::backup_database(backup_file());
    db::save_invoice(make_invoice("INV-2"), {});
    Reports reports{{}, 3};
    EXPECT_THROW(db::restore_database(backup_file(), reports.callback()), tallyforge::Cancelled);
    EXPECT_EQ(db::list_invoices().size(), 2u);
    EXPECT_EQ(db::get_invoice(db::list_invoices()[1].id).items.size(), 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <vector>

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

// The names in `folder`, hidden ones included, sorted.
std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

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
    EXPECT_EQ(restore_error(text), "The selected file is not a valid Zelvio invoice backup.");

    const fs::path empty = home_.root() / "empty.db";
    std::ofstream(empty).flush();
    EXPECT_EQ(restore_error(empty), "The selected file is not a valid Zelvio invoice backup.");

    const fs::path other = home_.root() / "other.db";
    raw_exec(other, "CREATE TABLE things (x)");
    EXPECT_EQ(restore_error(other), "The selected file is not a valid Zelvio invoice backup.");

    ASSERT_EQ(db::list_invoices().size(), 1u);
}

TEST_F(Backup, RestoreOfAnInvoicesTableAloneCompletesTheSchemaAtOnce) {
    db::save_invoice(make_invoice("OLD-1"), {make_item("A")});
    const fs::path bare = home_.root() / "bare.db";
    db::backup_database(bare);
    raw_exec(bare, "DROP TABLE invoice_items; DROP TABLE customers; DROP TABLE settings");
    db::save_invoice(make_invoice("NEW-1"), {});
    db::restore_database(bare);
    ASSERT_EQ(db::list_invoices().size(), 1u);
    EXPECT_EQ(db::list_invoices().at(0).invoice_number, "OLD-1");
    ASSERT_TRUE(db::load_settings());
    EXPECT_EQ(db::load_settings()->currency_symbol, "$");
    EXPECT_TRUE(db::list_customers().empty());
}

// Files that the window and the companion could not open once restored. Each is refused
// with a sentence naming the cause; the live book and the chosen file stay as they were,
// and the program still starts.
TEST_F(Backup, RestoreThatWouldLockTheUserOutIsRefusedAndKeepsTheLiveBook) {
    db::save_invoice(make_invoice("INV-LIVE"), {make_item("A")});
    const fs::path good = home_.root() / "good.db";
    db::backup_database(good);
    const std::string not_valid = "The selected file is not a valid Zelvio invoice backup.";
    const struct {
        const char* name;
        const char* sql;  // run on a copy of a good backup
        std::string error;
    } cases[] = {
        {"invoices lacking our columns",
         "DROP TABLE invoice_items; DROP TABLE invoices; "
         "CREATE TABLE invoices (id INTEGER PRIMARY KEY, amount REAL)",
         not_valid + " Its table \"invoices\" has no column \"invoice_number\"."},
        {"settings as a key-value table",
         "DROP TABLE settings; CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT); "
         "INSERT INTO settings VALUES ('id', '1')",
         not_valid + " Its table \"settings\" has no column \"id\"."},
        {"settings as a view",
         "DROP TABLE settings; CREATE VIEW settings AS SELECT 1 AS id, '' AS business_name",
         not_valid + " Its \"settings\" is a view, not a table."},
        {"customers as a view",
         "DROP TABLE customers; CREATE VIEW Customers AS SELECT 1 AS id, 'x' AS name",
         not_valid + " Its \"customers\" is a view, not a table."},
        {"a trigger aborting the settings insert",
         "DELETE FROM settings; CREATE TRIGGER keep_out BEFORE INSERT ON settings "
         "BEGIN SELECT RAISE(ABORT, 'settings are locked'); END",
         "The selected file cannot be used as the invoice database: settings are locked. "
         "The current database was kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bad = home_.root() / (std::string(c.name) + ".db");
        fs::copy_file(good, bad);
        raw_exec(bad, c.sql);
        const std::string bytes = tallyforge::testing::file_bytes(bad);
        EXPECT_EQ(restore_error(bad), c.error);
        EXPECT_EQ(tallyforge::testing::file_bytes(bad), bytes);  // the chosen file is only read
        EXPECT_NO_THROW(db::initialize_database());
        ASSERT_EQ(db::list_invoices().size(), 1u);
        EXPECT_EQ(db::list_invoices()[0].invoice_number, "INV-LIVE");
        EXPECT_EQ(db::get_invoice(db::list_invoices()[0].id).items.size(), 1u);
    }
}

// Whatever another program left in the live file, a good backup comes back.
TEST_F(Backup, ABrokenLiveFileNeverPreventsRestoringAGoodBackup) {
    db::save_invoice(make_invoice("INV-SAVED"), {make_item("A")});
    const fs::path good = home_.root() / "good.db";
    db::backup_database(good);
    const fs::path live = db::database_path();
    const struct {
        const char* name;
        std::function<void()> breakage;
    } cases[] = {
        {"invoices lacking our columns",
         [&] {
             raw_exec(live, "DROP TABLE invoice_items; DROP TABLE invoices; "
                            "CREATE TABLE invoices (id INTEGER PRIMARY KEY, amount REAL)");
         }},
        {"a trigger aborting every write",
         [&] {
             raw_exec(live, "CREATE TRIGGER keep_out BEFORE INSERT ON invoices "
                            "BEGIN SELECT RAISE(ABORT, 'locked'); END");
         }},
        {"no database at all, with a stale journal beside it",
         [&] {
             std::ofstream(live, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
             std::ofstream(live.string() + "-journal", std::ios::binary) << std::string(600, 'y');
         }},
        {"an empty file", [&] { std::ofstream(live, std::ios::trunc).flush(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakage();
        EXPECT_EQ(restore_error(good), "(no error)");
        EXPECT_NO_THROW(db::initialize_database());
        ASSERT_EQ(db::list_invoices().size(), 1u);
        EXPECT_EQ(db::list_invoices()[0].invoice_number, "INV-SAVED");
        EXPECT_NO_THROW(db::save_invoice(make_invoice(std::string("INV-") + c.name), {}));
    }
    // Nothing stays beside the book: no journal, no half-written replacement.
    EXPECT_EQ(folder_entries(live.parent_path()), std::vector<std::string>{live.filename().string()});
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

// A backup that fails half-way (the disk full, the program stopped) leaves the backup it was
// to replace byte for byte as it was, and nothing beside it.
TEST_F(WatchedCopy, ABackupThatFailsHalfWayLeavesThePreviousBackupAndNoStrayFile) {
    db::backup_database(backup_file());
    const std::string previous = tallyforge::testing::file_bytes(backup_file());
    db::save_invoice(make_invoice("INV-2"), {});
    const struct {
        const char* name;
        std::function<void()> backup;
    } cases[] = {
        {"stopped in the middle",
         [this] {
             db::backup_database(backup_file(), [](std::int64_t done, std::int64_t) {
                 if (done > 0) throw std::runtime_error("stopped");
             });
         }},
        {"the disk full after a megabyte",
         [this] {
             // Writing past the limit fails as a full disk does (EFBIG instead of ENOSPC).
             rlimit old{};
             getrlimit(RLIMIT_FSIZE, &old);
             const rlimit small{1 << 20, old.rlim_max};
             const auto put_back = [&old] { setrlimit(RLIMIT_FSIZE, &old); };
             std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &small);
             try {
                 db::backup_database(backup_file());
             } catch (...) {
                 put_back();
                 throw;
             }
             put_back();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_ANY_THROW(c.backup());
        EXPECT_EQ(tallyforge::testing::file_bytes(backup_file()), previous);
        EXPECT_EQ(folder_entries(backup_file().parent_path()), std::vector<std::string>{"copy.db"});
    }
}

// A backup killed half-way never reaches the name it was written for: the previous backup is
// still whole, without any journal beside it.
TEST_F(WatchedCopy, ABackupKilledHalfWayLeavesThePreviousBackupWhole) {
    db::backup_database(backup_file());
    const std::string previous = tallyforge::testing::file_bytes(backup_file());
    db::save_invoice(make_invoice("INV-2"), {});
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        db::backup_database(backup_file(), [](std::int64_t done, std::int64_t) {
            if (done > 0) raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(tallyforge::testing::file_bytes(backup_file()), previous);
    for (const std::string& name : folder_entries(backup_file().parent_path()))
        EXPECT_EQ(name.find("-journal"), std::string::npos) << name;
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

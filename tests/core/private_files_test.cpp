// The files that hold the books' data are the user's alone, whatever the umask: the book, its
// backups and books.conf 0600, the folders the program makes 0700; a file that replaces
// another keeps the mode the user gave the old one.
#include "core/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/app_paths.h"
#include "core/books_config.h"
#include "core/database.h"
#include "store_fixtures.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace fs = std::filesystem;
namespace pf = tallyforge::private_files;
using tallyforge::testing::make_invoice;
using tallyforge::testing::TempHome;

namespace {

mode_t mode_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The usual umask, under which the engine and std::ofstream make files 0644.
class FileModes : public ::testing::Test {
protected:
    void SetUp() override { old_umask_ = ::umask(022); }
    void TearDown() override { ::umask(old_umask_); }
    mode_t old_umask_ = 0;
    TempHome home_;
};

TEST_F(FileModes, TheBookItsBackupsAndTheChoiceOfBooksAreTheUsersAlone) {
    fs::remove_all(home_.local_app_data());
    db::initialize_database();
    db::save_invoice(make_invoice("INV-1"), {});
    db::backup_database(tallyforge::app_paths::backups_dir() / "nightly.db");
    db::backup_database(home_.root() / "new folder" / "copy.db");
    db::save_books_location("postgresql://ann@books.example.com/books");
    const struct {
        fs::path path;
        mode_t mode;
    } cases[] = {
        {tallyforge::app_paths::app_data_dir(), 0700},
        {db::books_config_path(), 0600},
        {tallyforge::app_paths::backups_dir(), 0700},
        {tallyforge::app_paths::backups_dir() / "nightly.db", 0600},
        {home_.root() / "new folder", 0700},
        {home_.root() / "new folder" / "copy.db", 0600},
        {tallyforge::app_paths::exports_dir(), 0700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mode_of(c.path), c.mode);
    }
    // The book itself is a file only when the books are not on a server.
    if (!tallyforge::testing::test_server_location()) {
        EXPECT_EQ(mode_of(db::database_path()), 0600u);
    }
}

TEST_F(FileModes, AFolderThatWasThereKeepsItsMode) {
    const fs::path shared = home_.root() / "team backups";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 0775), 0);
    db::initialize_database();
    db::backup_database(shared / "monday.db");
    EXPECT_EQ(mode_of(shared), 0775u);
    EXPECT_EQ(mode_of(shared / "monday.db"), 0600u);
}

TEST_F(FileModes, AReplacedFileKeepsTheModeOfTheOneItReplaces) {
    const fs::path backup = home_.root() / "shared.db";
    db::initialize_database();
    db::backup_database(backup);
    ASSERT_EQ(::chmod(backup.c_str(), 0640), 0);
    db::save_invoice(make_invoice("INV-2"), {});
    db::backup_database(backup);
    EXPECT_EQ(mode_of(backup), 0640u);

    // Through a link, the file it points to is replaced and the link stays one.
    const fs::path link = home_.root() / "latest.db";
    fs::create_symlink(backup, link);
    db::backup_database(link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(mode_of(backup), 0640u);
}

TEST_F(FileModes, ARestoreOverADamagedBookKeepsTheBooksMode) {
    if (tallyforge::testing::test_server_location()) GTEST_SKIP() << "the book is a file here";
    db::initialize_database();
    db::save_invoice(make_invoice("INV-1"), {});
    const fs::path backup = home_.root() / "good.db";
    db::backup_database(backup);
    const fs::path live = db::database_path();
    ASSERT_EQ(::chmod(live.c_str(), 0640), 0);
    // Damaged by another program: the restore writes a new file and renames it over the book.
    std::ofstream(live, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    db::restore_database(backup);
    EXPECT_EQ(db::list_invoices().size(), 1u);
    EXPECT_EQ(mode_of(live), 0640u);
}

TEST(PrivateFiles, AReplacementNotCommittedLeavesNothingBehind) {
    TempHome home;
    const fs::path target = home.root() / "target.txt";
    std::ofstream(target) << "old";
    {
        pf::ReplacingFile file(target);
        EXPECT_EQ(file.path().parent_path(), home.root());
        EXPECT_EQ(mode_of(file.path()), 0600u);
        std::ofstream(file.path()) << "new";
    }
    EXPECT_EQ(tallyforge::testing::file_bytes(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.root()), fs::directory_iterator()), 3)
        << "home, local, target.txt and nothing else";
    {
        pf::ReplacingFile file(target);
        std::ofstream(file.path()) << "new";
        file.commit();
    }
    EXPECT_EQ(tallyforge::testing::file_bytes(target), "new");
}

}  // namespace

#include "core/look_settings.h"

#include <gtest/gtest.h>

#include "core/database.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::testing::StoreTest;

namespace {

// The contrast lives in the book: standard until one is saved, "high" kept as it is, any
// other value stored as standard; saving again replaces it.
TEST_F(StoreTest, ContrastIsKeptInTheBook) {
    EXPECT_EQ(db::load_contrast(), "standard");
    const struct {
        const char* saved;
        const char* loaded;
    } cases[] = {{"high", "high"},
                 {"standard", "standard"},
                 {"high", "high"},
                 {"HIGH", "standard"},
                 {"", "standard"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        db::save_contrast(c.saved);
        EXPECT_EQ(db::load_contrast(), c.loaded);
    }
}

// A local backup carries the contrast with the rest of the book.
TEST_F(StoreTest, ContrastTravelsWithABackup) {
    if (tallyforge::testing::test_server_location()) GTEST_SKIP() << "a file's backup";
    db::save_contrast("high");
    const auto backup = std::filesystem::path(std::getenv("HOME")) / "look.db";
    db::backup_database(backup);
    db::save_contrast("standard");
    db::restore_database(backup);
    EXPECT_EQ(db::load_contrast(), "high");
}

}  // namespace

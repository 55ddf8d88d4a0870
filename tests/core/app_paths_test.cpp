#include "core/app_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_home.h"

namespace fs = std::filesystem;
namespace ap = tallyforge::app_paths;
using tallyforge::testing::TempHome;

TEST(AppPaths, DataFolderFollowsLocalAppDataElseHome) {
    TempHome t;
    EXPECT_EQ(ap::db_path(), t.local_app_data() / "Zelvio Tallyforge" / "invoices.db");
    EXPECT_TRUE(fs::is_directory(t.local_app_data() / "Zelvio Tallyforge"));
    EXPECT_EQ(ap::business_logos_dir(), t.local_app_data() / "Zelvio Tallyforge" / "Business Logos");

    unsetenv("LOCALAPPDATA");
    EXPECT_EQ(ap::db_path(), t.home() / "Zelvio Tallyforge" / "invoices.db");
    // Documents folders never depend on LOCALAPPDATA.
    EXPECT_EQ(ap::exports_dir(), t.home() / "Documents" / "Zelvio Tallyforge" / "Exports");
    EXPECT_EQ(ap::backups_dir(), t.home() / "Documents" / "Zelvio Tallyforge" / "Backups");
}

TEST(AppPaths, EmptyLocalAppDataCountsAsSetAndIsRelative) {
    TempHome t;
    setenv("LOCALAPPDATA", "", 1);
    const fs::path old = fs::current_path();
    fs::current_path(t.root());
    EXPECT_EQ(ap::app_data_dir(), fs::path("Zelvio Tallyforge"));
    EXPECT_TRUE(fs::is_directory(t.root() / "Zelvio Tallyforge"));
    fs::current_path(old);
}

TEST(AppPaths, FoldersComeBackAfterBeingDeleted) {
    TempHome t;
    const fs::path exports = ap::exports_dir();
    fs::remove_all(t.home() / "Documents");
    EXPECT_EQ(ap::exports_dir(), exports);
    EXPECT_TRUE(fs::is_directory(exports));
}

TEST(AppPaths, ResourcesResolveAgainstTheProgramNotTheWorkingDirectory) {
    TempHome t;
    const fs::path old = fs::current_path();
    fs::current_path(t.root());
    const fs::path exe_dir = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(ap::resource_path("assets/zelvio_logo.png"), exe_dir / "assets" / "zelvio_logo.png");
    EXPECT_EQ(ap::app_icon().filename(), "zelvio.ico");
    fs::current_path(old);
}

TEST(AppPaths, FolderThatCannotBeCreatedRaises) {
    TempHome t;
    std::FILE* f = std::fopen((t.home() / "Documents").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_THROW(ap::exports_dir(), fs::filesystem_error);
}

/*
 * Gives one test a private home: the constructor saves HOME and LOCALAPPDATA, points both into a
 * freshly named temporary folder, calls use_test_book and turns read-only mode off, and the
 * destructor undoes each step and deletes the folder. StoreTest holds a TempHome member, so the
 * environment is switched before its SetUp creates the schema.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <random>

#include "core/database.h"
#include "support/live_book.h"

namespace fs = std::filesystem;

namespace tallyforge::testing {
namespace {

// nullopt keeps "unset" apart from "set to empty".
std::optional<std::string> get_env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore_env(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

TempHome::TempHome() : old_home_(get_env("HOME")), old_local_(get_env("LOCALAPPDATA")) {
    std::random_device rd;
    // Two random numbers in the name keep parallel test runs apart.
    root_ = fs::temp_directory_path() / ("tallyforge-test-" + std::to_string(rd()) + "-" +
                                         std::to_string(rd()));
    fs::create_directories(home());
    fs::create_directories(local_app_data());
    setenv("HOME", home().c_str(), 1);
    setenv("LOCALAPPDATA", local_app_data().c_str(), 1);
    use_test_book();
    database::set_reading_only(false);
}

TempHome::~TempHome() {
    // The database path is cleared before the folder holding it is removed.
    database::set_database_path({});
    database::set_reading_only(false);
    restore_env("HOME", old_home_);
    restore_env("LOCALAPPDATA", old_local_);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root_, ec);
}

void StoreTest::SetUp() { database::initialize_database(); }

}  // namespace tallyforge::testing

// A private home folder for one test: HOME and LOCALAPPDATA point into a fresh temporary
// folder, so nothing a test does touches a real user's files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tallyforge::testing {

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path local_app_data() const { return root_ / "local"; }

private:
    std::filesystem::path root_;
    std::optional<std::string> old_home_;
    std::optional<std::string> old_local_;
};

// Fixture for tests that use the store: a private home, and the schema created.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    TempHome home_;
};

}  // namespace tallyforge::testing

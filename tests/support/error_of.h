// The sentence an action fails with, for tests that compare what the user would be told.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace tallyforge::testing {

// The failure's text, or "(no error)" when the action succeeds.
inline std::string error_of(const std::function<void()>& act) {
    try {
        act();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace tallyforge::testing

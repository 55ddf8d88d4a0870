// Puts the calling thread in a German numeric locale (decimal comma) for the lifetime of the
// object, built with localedef into a private folder, so tests can prove that no number text
// follows the user's locale.
#pragma once

#include <locale.h>

#include <filesystem>

namespace tallyforge::testing {

class CommaLocale {
public:
    explicit CommaLocale(const std::filesystem::path& scratch);
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    // False when this machine cannot build the locale; the caller skips its test then.
    bool active() const { return locale_ != static_cast<locale_t>(nullptr); }

private:
    locale_t locale_ = static_cast<locale_t>(nullptr);
    locale_t before_ = static_cast<locale_t>(nullptr);
};

}  // namespace tallyforge::testing

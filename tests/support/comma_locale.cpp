/*
 * Builds de_DE with localedef into a private folder and loads only its numeric category. Switches
 * the calling thread to it and confirms the switch by formatting 12.5. Any failed step leaves
 * active() false. The destructor restores the thread's previous locale.
 */
#include "support/comma_locale.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tallyforge::testing {

CommaLocale::CommaLocale(const std::filesystem::path& scratch) {
    const auto locales = scratch / "locales";
    std::filesystem::create_directories(locales);
    const std::string compile = "localedef -i de_DE -f UTF-8 '" +
                                (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(compile.c_str()) != 0) return;
    // LOCPATH is set only around newlocale, so just this lookup searches the private folder.
    setenv("LOCPATH", locales.c_str(), 1);
    locale_ = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    unsetenv("LOCPATH");
    if (!active()) return;
    before_ = uselocale(locale_);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 12.5);
    if (std::string(probe) != "12,5") {  // the locale is not in force after all
        uselocale(before_);
        freelocale(locale_);
        locale_ = static_cast<locale_t>(nullptr);
    }
}

CommaLocale::~CommaLocale() {
    if (!active()) return;
    uselocale(before_);
    freelocale(locale_);
}

}  // namespace tallyforge::testing

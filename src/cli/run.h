// The whole program behind main: read the command line, open the store, run the command,
// and turn the outcome into the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tallyforge::cli {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILURE_STATUS = 1;  // the reason goes to standard error
inline constexpr int EXIT_USAGE = 2;           // with a short usage line

// `args` without the program name. A progress bar is drawn on `err` only when it is a
// terminal.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        bool err_is_terminal = false);

}  // namespace tallyforge::cli

// What the window's command line asks for before any window exists: its version or its
// help. Everything else on the line (the toolkit's own options) is left to the toolkit.
#pragma once

#include <QStringList>
#include <optional>
#include <ostream>

namespace tallyforge::app {

// `arguments` without the program name. Answers --version and --help on `out` and gives
// the exit status; gives nothing when the window should start.
std::optional<int> answer_command_line(const QStringList& arguments, std::ostream& out);

}  // namespace tallyforge::app

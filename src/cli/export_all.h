// export-all: every invoice of the list written into one folder in one process, several at
// a time, with progress on a terminal and a summary at the end.
#pragma once

#include <ostream>

#include "arguments.h"

namespace tallyforge::cli {

// Writes one file per listed invoice into the folder inv.arguments[0] (created when
// missing). An invoice that fails does not stop the others: its reason goes to `err`, the
// summary to `out`. Returns the exit status: 0 when every file was written, 1 otherwise.
// Failures before any file is written (the folder, the list) throw.
int export_all(const Invocation& inv, std::ostream& out, std::ostream& err, bool show_progress);

}  // namespace tallyforge::cli

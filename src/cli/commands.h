// The commands of tallyforge-cli, each a thin layer over the store and the writers.
#pragma once

#include <ostream>

#include "arguments.h"

namespace tallyforge::cli {

// Runs the command of `inv` on the store, which is already initialised; what the command
// prints goes to `out`, progress (when `terminal`) and per-item failures to `err`. Returns
// the exit status. Failures throw: UserError with the window's sentence, DatabaseError
// with the engine's text, or the system's error for files.
int run_command(const Invocation& inv, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace tallyforge::cli

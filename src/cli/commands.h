// The commands of tallyforge-cli, each a thin layer over the store and the writers.
#pragma once

#include <ostream>

#include "arguments.h"

namespace tallyforge::cli {

// What a command does with the book, which decides how the run opens it.
enum class BookUse {
    none,      // render: works on files only (an e-invoice reads the book's settings)
    reads,     // the book is opened read-only and stays byte for byte as it was
    changes,   // the start-up check first, then the command's own writes
    replaces,  // restore: brings its own check, so a broken book can still be replaced
};
BookUse book_use(const Invocation& inv);

// Runs the command of `inv` on the store, which is already initialised; what the command
// prints goes to `out`, progress (when `terminal`) and per-item failures to `err`. Returns
// the exit status. Failures throw: UserError with the window's sentence, DatabaseError
// with the engine's text, or the system's error for files.
int run_command(const Invocation& inv, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace tallyforge::cli

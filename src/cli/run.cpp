// Exit statuses: 0 on success; 1 on a failure, with the sentence the window would show;
// 2 on a usage error, detected before the store is opened.
#include "run.h"

#include <exception>

#include "arguments.h"
#include "commands.h"
#include "core/app_paths.h"
#include "core/books_config.h"
#include "core/database.h"
#include "core/errors.h"

namespace tallyforge::cli {

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        bool err_is_terminal) {
    Invocation inv;
    try {
        inv = parse_arguments(args);
    } catch (const UsageError& e) {
        err << "tallyforge-cli: " << e.what() << '\n' << usage_line(e.command()) << '\n';
        return EXIT_USAGE;
    }
    if (inv.version) {
        out << "tallyforge-cli " << app_paths::VERSION << '\n';
        return out.flush() ? EXIT_OK : EXIT_FAILURE_STATUS;
    }
    if (inv.help) {
        out << help_text(inv.command);
        return out.flush() ? EXIT_OK : EXIT_FAILURE_STATUS;
    }
    int status = EXIT_OK;
    try {
        // The books the window would open: --db, else TALLYFORGE_DATABASE, else books.conf,
        // else the program's own file.
        database::set_database_location(database::chosen_books_location(inv.database, "--db"));
        const BookUse use = book_use(inv);
        database::set_reading_only(use == BookUse::reads);
        if (use == BookUse::reads || use == BookUse::changes) database::initialize_database();
        status = run_command(inv, out, err, err_is_terminal);
    } catch (const DatabaseError& e) {
        if (!e.is_read_only_database()) {
            err << e.what() << '\n';
        } else {
            err << "The database file " << database::database_path().string()
                << " can only be read (no write permission, or read-only media), so " << inv.command
                << " cannot change it.\n";
        }
        return EXIT_FAILURE_STATUS;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return EXIT_FAILURE_STATUS;
    }
    // Output that could not be written (a full disk behind a redirection) is a failure.
    if (!out.flush()) {
        err << "The output could not be written.\n";
        return EXIT_FAILURE_STATUS;
    }
    return status;
}

}  // namespace tallyforge::cli

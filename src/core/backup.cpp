// Backup and restore through SQLite's online backup: the copy runs page by page between two
// open connections, so the live file is never copied as a plain file.
#include <sqlite3.h>

#include "database.h"
#include "errors.h"
#include "server_store.h"
#include "store_common.h"
#include "store_location.h"

namespace fs = std::filesystem;

namespace tallyforge::database {
namespace {

// Copies the whole of `from` into `to` in one step; the destination is written inside one
// transaction of the engine's own, so a failed copy leaves it as it was.
void copy_database(Connection& from, Connection& to) {
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup) to.raise();
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const int ext = sqlite3_extended_errcode(to.handle());
        const int code = ext != SQLITE_OK ? ext : rc;
        throw DatabaseError(ext != SQLITE_OK ? sqlite3_errmsg(to.handle()) : sqlite3_errstr(rc),
                            code & 0xFF, code);
    }
}

// True when `path` names the live database file, also through another spelling or a link.
bool is_live_database(const fs::path& path) {
    std::error_code ec;
    const fs::path live = database_path();
    if (fs::exists(path, ec) && fs::exists(live, ec)) return fs::equivalent(path, live, ec);
    return fs::weakly_canonical(path, ec) == fs::weakly_canonical(live, ec);
}

}  // namespace

void backup_database(const fs::path& destination) {
    if (is_live_database(destination))
        throw UserError("The backup cannot be written over the live database. Choose another file.");
    if (destination.has_parent_path()) fs::create_directories(destination.parent_path());
    Connection target(destination);
    if (const std::string* server = server_location()) {
        // The shared book is gathered in memory in the local schema, then copied as a whole.
        Connection book(":memory:");
        run_schema_script(book);
        server::copy_book_to(*server, book);
        copy_database(book, target);
        return;
    }
    Connection source = open_live();
    copy_database(source, target);
}

void restore_database(const fs::path& source_path) {
    if (!fs::exists(source_path)) throw NotFoundError(source_path.string());
    if (is_live_database(source_path))
        throw UserError("The live database cannot be restored from itself. Choose a backup file.");
    Connection source(source_path);
    Statement check = source.prepare(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'invoices'");
    if (!check.step()) throw UserError("The selected file is not a valid Zelvio invoice backup.");
    if (const std::string* server = server_location()) return server::copy_book_from(*server, source);
    Connection live = open_live();
    copy_database(source, live);
    // A backup may lack the other tables or the settings row: complete it at once. The restore
    // itself is done by now, so a file whose tables differ from ours (the script stops at an
    // index on a column it lacks) is kept as it is, as start-up keeps it, and the restore
    // still reports success; the first operation that needs a missing column fails instead.
    try {
        run_schema_script(live);
    } catch (const DatabaseError&) {
    }
}

}  // namespace tallyforge::database

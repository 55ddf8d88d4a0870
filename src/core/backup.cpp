// Backup and restore through SQLite's online backup: the copy runs page by page between two
// open connections, so the live file is never copied as a plain file.
#include <sqlite3.h>

#include <cctype>
#include <chrono>

#include "audit_trail.h"
#include "book_sql.h"
#include "book_version.h"
#include "database.h"
#include "errors.h"
#include "private_files.h"
#include "server_engine.h"
#include "store_common.h"
#include "store_location.h"

namespace fs = std::filesystem;

namespace tallyforge::database {
namespace {

constexpr const char* NOT_A_BACKUP = "The selected file is not a valid Zelvio invoice backup.";

// Pages copied per step when someone watches the progress: about a megabyte.
constexpr int PAGES_PER_STEP = 256;

// Copies the whole of `from` into `to` in one step, so the copy is one consistent state of
// the source: the engine reads it under one read lock. With a `progress`, it goes a slice at
// a time, reported before each slice and never after the last (a finished copy cannot be
// called off); a source that another connection changes between slices makes the engine
// start the copy again, so it is still one consistent state. While another program holds a
// lock (a write in progress on the source, a reader of the destination) the step is retried
// for as long as a writing transaction waits for its locks (a restore writes the live book, and
// on a busy book it must not give up sooner than a save would); the destination is written inside one
// transaction of the engine's own, held between slices, so a failed or cancelled copy leaves
// it as it was.
void copy_database(Connection& from, Connection& to, const ProgressCallback& progress = {}) {
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup) to.raise();
    const auto wait = std::chrono::milliseconds(WRITE_BUSY_TIMEOUT_MS);
    auto deadline = std::chrono::steady_clock::now() + wait;
    int rc = SQLITE_OK;
    try {
        for (;;) {
            if (progress) {
                const int total = sqlite3_backup_pagecount(backup);
                progress(total - sqlite3_backup_remaining(backup), total);
            }
            rc = sqlite3_backup_step(backup, progress ? PAGES_PER_STEP : -1);
            if (rc == SQLITE_OK) {
                deadline = std::chrono::steady_clock::now() + wait;
            } else if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) &&
                       std::chrono::steady_clock::now() < deadline) {
                sqlite3_sleep(20);
            } else {
                break;
            }
        }
    } catch (...) {
        sqlite3_backup_finish(backup);  // rolls the destination back
        throw;
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const int ext = sqlite3_extended_errcode(to.handle());
        const int code = ext != SQLITE_OK ? ext : rc;
        throw DatabaseError(ext != SQLITE_OK ? sqlite3_errmsg(to.handle()) : sqlite3_errstr(rc),
                            code & 0xFF, code);
    }
}

// Copies the whole of `from` into `memory`, an empty in-memory database, in one step. Only
// this copy holds the read lock on `from`: the slower writing of a file from the copy keeps no
// other program waiting. An in-memory copy must have the source's page size before the first
// page arrives.
void copy_into_memory(Connection& from, Connection& memory) {
    Statement size = from.prepare("PRAGMA page_size");
    if (size.step()) memory.exec(("PRAGMA page_size = " + std::to_string(size.integer(0))).c_str());
    copy_database(from, memory);
}

// True when `path` names the live database file, also through another spelling or a link.
bool is_live_database(const fs::path& path) {
    std::error_code ec;
    const fs::path live = database_path();
    if (fs::exists(path, ec) && fs::exists(live, ec)) return fs::equivalent(path, live, ec);
    return fs::weakly_canonical(path, ec) == fs::weakly_canonical(live, ec);
}

// The live file is no database the engine can write into (overwritten or damaged by another
// program): the restored book is written beside it and takes its place in one rename, so
// the live path holds either the old file or the whole new book, with the old file's mode.
// The old file's journal belongs to the old content and would spoil the new one, so it goes.
void replace_unreadable_live_file(Connection& staged, const fs::path& live_path,
                                  const ProgressCallback& progress) {
    private_files::ReplacingFile beside(live_path);
    {
        Connection target(beside.path());
        copy_database(staged, target, progress);
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(live_path.string() + suffix);
    beside.commit();
}

// Copies `book` into a new file that takes the place of `destination` only once it is whole:
// a backup that fails, is cancelled or is killed half-way leaves the previous backup as it
// was. The new file needs no journal of its own: until the rename, nobody else reads it.
void write_backup_file(Connection& book, const fs::path& destination,
                       const ProgressCallback& progress) {
    private_files::ReplacingFile file(destination);
    {
        Connection target(file.path());
        target.exec("PRAGMA journal_mode = OFF");
        copy_database(book, target, progress);
    }
    file.commit();
}

// Copies the checked book into the live file, whatever the live file holds.
void replace_live_book(Connection& staged, const ProgressCallback& progress) {
    const fs::path live_path = database_path();
    {
        Connection live(live_path);
        try {
            copy_database(staged, live, progress);
            return;
        } catch (const DatabaseError& e) {
            if (e.code() != SQLITE_NOTADB && e.code() != SQLITE_CORRUPT) throw;
        }
    }
    replace_unreadable_live_file(staged, live_path, progress);
}

// "The backup could not be written to FILE: REASON. ..." for a backup that failed on the way.
std::string backup_failure(const fs::path& destination, const std::string& reason) {
    return "The backup could not be written to " + destination.string() + ": " + reason +
           ". An earlier backup of that name is as it was; choose another folder or free some "
           "space, and try again.";
}

std::string system_reason(const std::error_code& error, const fs::path& where) {
    if (error == std::errc::permission_denied || error == std::errc::read_only_file_system ||
        error == std::errc::operation_not_permitted)
        return "there is no permission to write in " + where.string();
    if (error == std::errc::no_space_on_device) return "the disk is full";
    std::string text = error.message();
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text + " (" + where.string() + ")";
}

using Counters = std::vector<std::pair<std::string, std::int64_t>>;

// The live book's number counters. A live file that cannot be read has none to keep.
Counters live_counters() {
    Counters out;
    try {
        run_book_work(false, [&out](BookSql& sql) {
            if (!sql.has_table("number_counters")) return;
            for (const SqlRow& row : sql.query("SELECT scope, last_value FROM number_counters"))
                out.emplace_back(*row[0], std::stoll(*row[1]));
        });
    } catch (const DatabaseError& e) {
        if (e.code() != SQLITE_NOTADB && e.code() != SQLITE_CORRUPT) throw;
    }
    return out;
}

// Readies the checked copy of a backup to replace the live book: its trail must verify; the
// counters never go back below the live book's, so a number issued since the backup is never
// issued again; and the restore itself is recorded in its trail.
void ready_restored_book(Connection& staged, const fs::path& source, const Counters& counters) {
    const auto sql = book_sql_over(staged);
    const audit_trail::TrailCheck check = audit_trail::verify(*sql);
    if (check.fault)
        throw UserError("The selected file's trail does not verify: " + *check.fault +
                        " The current database was kept.");
    std::int64_t raised = 0;
    for (const auto& [scope, value] : counters) {
        sql->query(
            "INSERT INTO number_counters (scope, last_value) VALUES ($1, $2) ON CONFLICT (scope) "
            "DO UPDATE SET last_value = excluded.last_value WHERE excluded.last_value > "
            "number_counters.last_value",
            {scope, value});
        raised += sql->changes() > 0 ? 1 : 0;
    }
    audit_trail::append_event(*sql, "restore", std::nullopt, {},
                              "file=" + source.filename().string() +
                                  ";counters_raised=" + std::to_string(raised));
}

}  // namespace

void backup_database(const fs::path& destination, const ProgressCallback& progress) {
    if (is_live_database(destination))
        throw UserError(
            "The backup cannot be written over the live database. Choose another file.");
    if (fs::is_directory(destination))
        throw UserError("The backup cannot be written to " + destination.string() +
                        ": it is a folder. Choose a file name.");
    if (std::error_code ec; fs::file_size(destination, ec) > 0 && !ec) {
        // Only a database is replaced: a file of another kind under that name is no backup,
        // and the engine's refusal of it stops the backup before anything is written.
        try {
            Connection existing(destination, OpenMode::read_only);
            existing.exec("PRAGMA schema_version");
        } catch (const DatabaseError& e) {
            const bool no_database = e.code() == SQLITE_NOTADB || e.code() == SQLITE_CORRUPT;
            throw DatabaseError("The backup cannot be written to " + destination.string() + ": " +
                                    (no_database ? std::string("that file is no database")
                                                 : std::string(e.what())) +
                                    ", and it is left as it is. Choose another file name.",
                                e.code(), e.extended_code());
        }
    }
    try {
        if (destination.has_parent_path()) private_files::create_folders(destination.parent_path());
        if (const std::string* server = server_location()) {
            // The shared book is gathered in memory in the local schema, then copied whole.
            Connection book(":memory:");
            run_schema_script(book);
            server_engine().copy_book_to(*server, book);
            return write_backup_file(book, destination, progress);
        }
        // Eight programs at work on a large book wait for a backup's read lock only while
        // the book is copied into memory, not while the file is written and synced.
        Connection snapshot(":memory:");
        {
            Connection source = open_live();
            copy_into_memory(source, snapshot);
        }
        write_backup_file(snapshot, destination, progress);
    } catch (const fs::filesystem_error& e) {
        throw UserError(backup_failure(destination, system_reason(e.code(), e.path1())));
    } catch (const DatabaseError& e) {
        if (e.code() == SQLITE_FULL)
            throw UserError(backup_failure(destination, "the disk is full"));
        if (e.code() == SQLITE_IOERR)
            throw UserError(backup_failure(
                destination, "the disk refused a write (" + std::string(e.what()) + ")"));
        throw;
    }
}

void restore_database(const fs::path& source_path, const ProgressCallback& progress) {
    refuse_if_newer_book();
    if (!fs::exists(source_path)) throw NotFoundError(source_path.string());
    if (is_live_database(source_path))
        throw UserError("The live database cannot be restored from itself. Choose a backup file.");
    // The chosen file is only read: nothing is added to it, and it may lie on read-only media.
    Connection source(source_path, OpenMode::read_only);
    try {
        Statement check = source.prepare(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'invoices'");
        if (!check.step()) throw UserError(NOT_A_BACKUP);
    } catch (const DatabaseError& e) {
        // Some other file (a text, a damaged copy): not something to restore from.
        if (e.code() != SQLITE_NOTADB && e.code() != SQLITE_CORRUPT) throw;
        throw UserError(NOT_A_BACKUP);
    }
    if (const auto part = missing_book_part(source))
        throw UserError(std::string(NOT_A_BACKUP) + " " + *part);

    // All or nothing: the start-up check runs on a copy in memory before the live book is
    // touched, so the live file is only ever replaced by a book that the window and the
    // companion can open (missing tables, indexes and the settings row are made there); a
    // check that fails leaves the current book in place.
    Connection staged(":memory:");
    copy_into_memory(source, staged);
    try {
        if (const auto newer = run_schema_script(staged))
            throw UserError(
                "The selected file was written by a newer version of Tallyforge (book "
                "version " +
                std::to_string(*newer) + "; this one writes book version " +
                std::to_string(BOOK_VERSION) +
                "). Restore it with that version. The current database was kept.");
        ready_restored_book(staged, source_path, live_counters());
    } catch (const DatabaseError& e) {
        throw UserError(std::string("The selected file cannot be used as the invoice database: ") +
                        e.what() + ". The current database was kept.");
    }
    // Shared books take the checked book in one transaction of the server's: it cannot be
    // stopped halfway, so a cancel is only heard before it starts.
    if (const std::string* server = server_location()) {
        if (progress) progress(0, 1);
        // A database that holds no book yet gets the tables first, as at any start.
        if (auto newer = server_engine().initialize(*server)) throw UserError(*newer);
        return server_engine().copy_book_from(*server, staged);
    }
    // What takes time, and what a cancel stops, is the copy into the live book.
    replace_live_book(staged, progress);
}

}  // namespace tallyforge::database

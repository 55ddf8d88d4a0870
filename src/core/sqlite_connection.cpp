#include "sqlite_connection.h"

#include <unistd.h>

#include <system_error>

#include "errors.h"
#include "private_files.h"

namespace tallyforge {

bool DatabaseError::is_duplicate_invoice_number() const {
    if (duplicate_number_) return true;
    return extended_code_ == SQLITE_CONSTRAINT_UNIQUE &&
           std::string_view(what()).find("invoices.invoice_number") != std::string_view::npos;
}

bool DatabaseError::is_read_only_database() const { return code_ == SQLITE_READONLY; }

namespace database {
namespace {

std::string cannot_open_text(const std::filesystem::path& path, sqlite3* db) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string reason;
    if (fs::is_directory(path, ec))
        reason = "it is a folder";
    else if (!fs::is_directory(folder, ec))
        reason = "its folder " + folder.string() + " does not exist";
    else if (fs::exists(path, ec) && ::access(path.c_str(), R_OK) != 0)
        reason = "there is no permission to read it";
    else if (!fs::exists(path, ec) && ::access(folder.c_str(), W_OK) != 0)
        reason = "there is no permission to make a file in its folder " + folder.string();
    else if (const int err = db ? sqlite3_system_errno(db) : 0; err != 0)
        reason = std::generic_category().message(err);
    else
        reason = "unable to open database file";
    return "Cannot open the database file " + path.string() + ": " + reason + ".";
}

// The engine's text, or for a file that is no database (or a damaged one) a sentence that
// names the file and what to do; the engine says only "file is not a database".
std::string book_failure_text(sqlite3* db, int extended_code, const char* engine_text) {
    const int code = extended_code & 0xFF;
    const char* file = sqlite3_db_filename(db, "main");
    if ((code != SQLITE_NOTADB && code != SQLITE_CORRUPT) || !file || !*file) return engine_text;
    return std::string("The database file ") + file + " cannot be read: " +
           (code == SQLITE_NOTADB ? "it is not a database" : "it is damaged") + " (" + engine_text +
           "). Put a backup in its place (Restore on the settings page, or tallyforge-cli restore "
           "FILE), or choose other books.";
}

}  // namespace

Connection::Connection(const std::filesystem::path& path, OpenMode mode) {
    // A connection lives inside one store call on one thread, so it needs no mutex of its own;
    // leaving it out halves the cost of reading each column of a long list.
    // The engine would open a folder and fail only at the first read, with "disk I/O error".
    if (std::error_code ec; std::filesystem::is_directory(path, ec))
        throw DatabaseError(cannot_open_text(path, nullptr), SQLITE_CANTOPEN,
                            SQLITE_CANTOPEN_ISDIR);
    // A new book is the user's alone (0600); the engine's own files beside it (journal, WAL)
    // take the book's mode.
    // When it cannot be made, the engine's own attempt below says why.
    if (mode == OpenMode::read_write && !path.empty() && path != ":memory:") try {
            private_files::create_file(path);
        } catch (const std::filesystem::filesystem_error&) {
        }
    const int flags = mode == OpenMode::read_only ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int ext = db_ ? sqlite3_extended_errcode(db_) : rc;
        // The engine says only "unable to open database file": name the file and the
        // system's reason (a missing folder, no permission, a folder in its place).
        if ((rc & 0xFF) == SQLITE_CANTOPEN) message = cannot_open_text(path, db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(message, rc & 0xFF, ext);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    try {
        exec("PRAGMA foreign_keys = ON");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

Connection::~Connection() {
    if (owned_) sqlite3_close(db_);
}

void Connection::raise() const {
    const int ext = sqlite3_extended_errcode(db_);
    throw DatabaseError(book_failure_text(db_, ext, sqlite3_errmsg(db_)), ext & 0xFF, ext);
}

void Connection::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const int ext = sqlite3_extended_errcode(db_);
        const std::string message = book_failure_text(db_, ext, err ? err : sqlite3_errmsg(db_));
        sqlite3_free(err);
        throw DatabaseError(message, ext & 0xFF, ext);
    }
}

Statement Connection::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK)
        raise();
    return Statement(*this, stmt);
}

std::int64_t Connection::changes() const { return sqlite3_changes64(db_); }
std::int64_t Connection::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }
bool Connection::is_read_only() const { return sqlite3_db_readonly(db_, "main") == 1; }

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : conn_(other.conn_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

Statement& Statement::bind(int index, std::string_view text) {
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        conn_->raise();
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) conn_->raise();
    return *this;
}

Statement& Statement::bind_null(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) conn_->raise();
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) conn_->raise();
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    conn_->raise();
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string_view Statement::text_view(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!p) return {};
    return std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::string Statement::text(int column) const { return std::string(text_view(column)); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
bool Statement::is_null(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Transaction::Transaction(Connection& conn) : conn_(conn), nested_(conn.in_transaction()) {
    if (nested_) {
        conn_.exec("SAVEPOINT store_call");
        return;
    }
    sqlite3_busy_timeout(conn_.handle(), WRITE_BUSY_TIMEOUT_MS);
    conn_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (done_) return;
    sqlite3_exec(conn_.handle(),
                 nested_ ? "ROLLBACK TO store_call; RELEASE store_call" : "ROLLBACK", nullptr,
                 nullptr, nullptr);
}

void Transaction::commit() {
    conn_.exec(nested_ ? "RELEASE store_call" : "COMMIT");
    done_ = true;
}

}  // namespace database
}  // namespace tallyforge

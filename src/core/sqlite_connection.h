// RAII owners for SQLite handles, used only inside the store so that the C header stays out
// of every other unit.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallyforge::database {

class Statement;

// How long a connection waits for a lock that another program holds (the window beside
// the companion, two companions) before the engine's "database is locked" reaches the caller.
inline constexpr int BUSY_TIMEOUT_MS = 5000;
// How long a writing transaction waits for the write lock and, at its commit, for readers to
// finish. Longer than a reader's wait: the engine's waiting is not first come, first served,
// so on a busy book (eight programs, a backup) a writer can be passed over for seconds, and a
// save that waits is better than a save refused with "database is locked".
inline constexpr int WRITE_BUSY_TIMEOUT_MS = 30000;

enum class OpenMode {
    read_write,  // created when missing; a file the user may not write opens read-only
    read_only,   // never created and never written, so the file stays byte for byte
};

// One open database file. Foreign keys are switched on before any other statement, and the
// connection waits up to BUSY_TIMEOUT_MS for another program's lock.
class Connection {
public:
    explicit Connection(const std::filesystem::path& path,
                        OpenMode mode = OpenMode::read_write);
    // Works through a handle that another Connection owns (the thread's store transaction);
    // closes nothing.
    explicit Connection(sqlite3* lent) : db_(lent), owned_(false) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    void exec(const char* sql);
    Statement prepare(std::string_view sql);
    std::int64_t changes() const;
    std::int64_t last_insert_rowid() const;
    // True when the engine can only read the file (opened read-only, or a file without
    // write permission, or on read-only media).
    bool is_read_only() const;
    // True while a transaction is open on the connection.
    bool in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }
    [[noreturn]] void raise() const;  // throws DatabaseError with the engine's message

private:
    sqlite3* db_ = nullptr;
    bool owned_ = true;
};

class Statement {
public:
    Statement(Connection& conn, sqlite3_stmt* stmt) : conn_(&conn), stmt_(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::int64_t value);
    Statement& bind_null(int index);
    // True while a row is available; false when done. Errors throw.
    bool step();
    void run();  // steps to the end, for statements without rows
    void reset();

    std::string text(int column) const;
    std::string_view text_view(int column) const;  // valid until the next step
    double real(int column) const;
    std::int64_t integer(int column) const;
    bool is_null(int column) const;

private:
    Connection* conn_;
    sqlite3_stmt* stmt_;
};

// Begins a writing transaction, waiting up to WRITE_BUSY_TIMEOUT_MS for locks from here on;
// rolls it back when destroyed without commit() (an error left the scope), so the error reaches the
// caller with nothing of the work kept. The write lock is taken at the start: two programs that
// first read and then write would otherwise each hold a read lock the other must wait for, and the
// engine refuses one of them at once instead of letting it wait. Begun while a transaction is
// open already (the thread's store transaction), it is a savepoint inside it.
class Transaction {
public:
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& conn_;
    bool nested_ = false;
    bool done_ = false;
};

}  // namespace tallyforge::database

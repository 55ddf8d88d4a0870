// RAII owners for libpq handles, used only by the shared-books engine so that the libpq
// header stays out of every other unit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tallyforge::database {

// Statement parameters, all sent as text; a missing value is SQL NULL.
class ServerParams {
public:
    ServerParams& add(std::string_view text);
    ServerParams& add(const char* text) { return add(std::string_view(text)); }
    ServerParams& add(const std::string& text) { return add(std::string_view(text)); }
    ServerParams& add(double value);
    ServerParams& add(std::int64_t value);
    ServerParams& add_null() {
        values_.emplace_back();
        return *this;
    }
    const std::vector<std::optional<std::string>>& values() const { return values_; }

private:
    std::vector<std::optional<std::string>> values_;
};

// The rows of one statement's result, read as text and converted on demand.
class ServerResult {
public:
    explicit ServerResult(pg_result* result) : result_(result) {}
    ~ServerResult();
    ServerResult(ServerResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    ServerResult(const ServerResult&) = delete;
    ServerResult& operator=(const ServerResult&) = delete;
    ServerResult& operator=(ServerResult&&) = delete;

    int rows() const;
    int columns() const;
    std::int64_t affected() const;  // rows changed by an INSERT, UPDATE or DELETE
    std::string_view text_view(int row, int column) const;
    std::string text(int row, int column) const { return std::string(text_view(row, column)); }
    double real(int row, int column) const;
    std::int64_t integer(int row, int column) const;
    bool is_null(int row, int column) const;

private:
    pg_result* result_;
};

// The keywords every connection to the server starts from, then `extra`, then the location
// itself, which may override any of them; for PQconnectdbParams and PQconnectStartParams.
// `location` must outlive the lists.
struct ServerKeywords {
    ServerKeywords(const std::string& location,
                   std::initializer_list<std::pair<const char*, const char*>> extra = {});
    std::vector<const char*> keys;
    std::vector<const char*> values;
};

// One connection to the server named by a libpq connection string or URI. Connecting gives up
// after a few seconds unless the location sets its own connect_timeout; every failure is
// reported as a sentence that names the server.
class ServerConnection {
public:
    explicit ServerConnection(const std::string& location);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    ServerResult exec(std::string_view sql, const ServerParams& params = {});
    // Runs a script of several statements without parameters.
    void exec_script(const char* sql);
    // "host/dbname" (the socket folder stands for the host on a local socket).
    std::string server_name() const;
    pg_conn* handle() const { return conn_; }
    // True while a transaction is open (or failed and not yet ended) on the connection.
    bool in_transaction() const;

private:
    [[noreturn]] void raise(pg_result* result) const;
    pg_conn* conn_ = nullptr;
};

// Begins a transaction; rolls it back when destroyed without commit(). Begun while a
// transaction is open already (the thread's store transaction), it is a savepoint inside it.
class ServerTransaction {
public:
    explicit ServerTransaction(ServerConnection& conn);
    ~ServerTransaction();
    ServerTransaction(const ServerTransaction&) = delete;
    ServerTransaction& operator=(const ServerTransaction&) = delete;
    void commit();

private:
    ServerConnection& conn_;
    bool nested_ = false;
    bool done_ = false;
};

// One read-only snapshot for the statements until end(), or, inside an open transaction, that
// transaction's own view, which already holds what it wrote.
class ServerReadSnapshot {
public:
    explicit ServerReadSnapshot(ServerConnection& conn);
    void end();

private:
    ServerConnection& conn_;
    bool own_ = false;
};

// True when `location` is a PostgreSQL URI ("postgresql://", "postgres://") or a libpq
// keyword/value string ("host=... dbname=..."); anything else is a file path.
bool is_server_location(std::string_view location);

// True when a server location spells out a password.
bool server_location_has_password(const std::string& location);

// "host/dbname" of a server location as libpq reads it, without connecting.
std::string server_location_name(const std::string& location);

}  // namespace tallyforge::database

#include "server_kept_connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <exception>
#include <vector>

#include "server_store.h"

namespace tallyforge::database {
namespace {

// The thread's one idle connection and the location it belongs to. One slot is enough: a
// thread works on one book at a time, and a connection to a book no longer used is closed as
// soon as another book's connection is kept.
struct Slot {
    std::string location;
    std::unique_ptr<ServerConnection> conn;
};

Slot& slot() {
    thread_local Slot kept;
    return kept;
}

// The thread's open store transaction: its connection and one transaction per level.
struct Held {
    std::string location;
    std::unique_ptr<ServerConnection> conn;
    std::vector<std::unique_ptr<ServerTransaction>> levels;
};

Held& held() {
    thread_local Held open;
    return open;
}

// An idle connection has nothing to say: anything readable on its socket is the server
// announcing that it closed it (or the socket's end), so such a connection is not lent.
bool quiet(ServerConnection& conn) {
    PGconn* handle = conn.handle();
    if (PQstatus(handle) != CONNECTION_OK || PQtransactionStatus(handle) != PQTRANS_IDLE)
        return false;
    pollfd fd{PQsocket(handle), POLLIN, 0};
    return fd.fd >= 0 && poll(&fd, 1, 0) == 0;
}

// The slot's connection when it belongs to `location` and is sound, otherwise a new one.
std::unique_ptr<ServerConnection> take_connection(const std::string& location) {
    Slot& kept = slot();
    std::unique_ptr<ServerConnection> conn;
    if (kept.conn && kept.location == location && quiet(*kept.conn)) conn = std::move(kept.conn);
    kept.conn.reset();
    if (!conn) conn = std::make_unique<ServerConnection>(location);
    return conn;
}

}  // namespace

KeptConnection::KeptConnection(const std::string& location)
    : location_(location), exceptions_at_start_(std::uncaught_exceptions()) {
    if (Held& open = held(); open.conn && open.location == location) {
        lent_ = open.conn.get();
        return;
    }
    conn_ = take_connection(location);
}

KeptConnection::~KeptConnection() {
    if (lent_) return;
    // A call that failed may have left the connection in any state: it is not kept.
    if (std::uncaught_exceptions() > exceptions_at_start_) return;
    PGconn* handle = conn_->handle();
    if (PQstatus(handle) != CONNECTION_OK || PQtransactionStatus(handle) != PQTRANS_IDLE) return;
    Slot& kept = slot();
    kept.location = location_;
    kept.conn = std::move(conn_);
}

void close_kept_connections() { slot().conn.reset(); }

namespace server {

void begin_store_transaction(const std::string& location) {
    Held& open = held();
    if (!open.conn) {
        open.conn = take_connection(location);
        open.location = location;
    }
    try {
        open.levels.push_back(std::make_unique<ServerTransaction>(*open.conn));
    } catch (...) {
        if (open.levels.empty()) open.conn.reset();
        throw;
    }
}

void end_store_transaction(bool commit) {
    Held& open = held();
    if (open.levels.empty()) return;
    // Whatever happens to the outermost level, the connection then leaves the transaction's
    // hold: back to the slot when sound and idle, closed otherwise. (Declared before the level,
    // so that a failed commit rolls the level back before this runs.)
    struct Release {
        Held& open;
        ~Release() {
            if (!open.levels.empty()) return;
            std::unique_ptr<ServerConnection> conn = std::move(open.conn);
            if (conn && PQstatus(conn->handle()) == CONNECTION_OK &&
                PQtransactionStatus(conn->handle()) == PQTRANS_IDLE) {
                slot().location = open.location;
                slot().conn = std::move(conn);
            }
        }
    } release{open};
    std::unique_ptr<ServerTransaction> level = std::move(open.levels.back());
    open.levels.pop_back();
    if (commit)
        level->commit();
    else
        level.reset();
}

}  // namespace server

}  // namespace tallyforge::database

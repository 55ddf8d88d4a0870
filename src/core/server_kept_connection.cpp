#include "server_kept_connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <exception>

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

// An idle connection has nothing to say: anything readable on its socket is the server
// announcing that it closed it (or the socket's end), so such a connection is not lent.
bool quiet(ServerConnection& conn) {
    PGconn* handle = conn.handle();
    if (PQstatus(handle) != CONNECTION_OK || PQtransactionStatus(handle) != PQTRANS_IDLE)
        return false;
    pollfd fd{PQsocket(handle), POLLIN, 0};
    return fd.fd >= 0 && poll(&fd, 1, 0) == 0;
}

}  // namespace

KeptConnection::KeptConnection(const std::string& location)
    : location_(location), exceptions_at_start_(std::uncaught_exceptions()) {
    Slot& kept = slot();
    if (kept.conn && kept.location == location && quiet(*kept.conn)) conn_ = std::move(kept.conn);
    kept.conn.reset();
    if (!conn_) conn_ = std::make_unique<ServerConnection>(location);
}

KeptConnection::~KeptConnection() {
    // A call that failed may have left the connection in any state: it is not kept.
    if (std::uncaught_exceptions() > exceptions_at_start_) return;
    PGconn* handle = conn_->handle();
    if (PQstatus(handle) != CONNECTION_OK || PQtransactionStatus(handle) != PQTRANS_IDLE) return;
    Slot& kept = slot();
    kept.location = location_;
    kept.conn = std::move(conn_);
}

void close_kept_connections() { slot().conn.reset(); }

}  // namespace tallyforge::database

// One idle connection per server location and thread, lent to one store call at a time.
// A connection costs the server a new backend and an authentication, which outweighs a short
// query; keeping the last one spares the next call of the same thread that cost. Each call still
// runs its own statements and transactions as with a fresh connection: nothing else of the
// session is carried from one call to the next.
#pragma once

#include <memory>
#include <string>

#include "server_connection.h"

namespace tallyforge::database {

// A connection lent for the lifetime of this object. It goes back to the thread's slot only
// when the call ends without an exception, the connection is sound and no transaction is left
// open; otherwise it is closed. A kept connection that the server closed in the meantime (a
// restart, an idle timeout) is noticed before it is lent and replaced by a new one. While the
// thread has a store transaction open on the location, its connection is lent instead.
class KeptConnection {
public:
    explicit KeptConnection(const std::string& location);
    ~KeptConnection();
    KeptConnection(const KeptConnection&) = delete;
    KeptConnection& operator=(const KeptConnection&) = delete;

    ServerConnection& get() { return lent_ ? *lent_ : *conn_; }

private:
    std::string location_;
    std::unique_ptr<ServerConnection> conn_;
    ServerConnection* lent_ = nullptr;
    int exceptions_at_start_;
};

// Closes this thread's kept connections (for example before the location changes).
void close_kept_connections();

}  // namespace tallyforge::database

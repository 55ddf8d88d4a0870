// The thread's store transaction: on the local file, one connection that open_live lends to
// every call while it is open; on the server, the engine's own (server_kept_connection.cpp).
#include "store_transaction.h"

#include <optional>

#include "book_version.h"
#include "server_engine.h"
#include "store_common.h"
#include "store_location.h"

namespace tallyforge::database {
namespace {

Connection*& held_connection() {
    thread_local Connection* held = nullptr;
    return held;
}

}  // namespace

struct StoreTransaction::Local {
    std::unique_ptr<Connection> own;  // the outermost level's connection
    std::optional<Transaction> tx;
};

Connection* store_transaction_connection() { return held_connection(); }

StoreTransaction::StoreTransaction() {
    refuse_if_newer_book();
    if (const std::string* server = server_location()) {
        server_engine().begin_store_transaction(*server);
        on_server_ = true;
        return;
    }
    local_ = std::make_unique<Local>();
    Connection* held = held_connection();
    if (!held) {
        local_->own.reset(new Connection(open_live()));
        held = local_->own.get();
    }
    local_->tx.emplace(*held);
    held_connection() = held;
}

StoreTransaction::~StoreTransaction() {
    if (done_) return;
    if (on_server_) {
        try {
            server_engine().end_store_transaction(false);
        } catch (...) {
            // A lost connection has rolled back by itself.
        }
        return;
    }
    local_->tx.reset();
    if (local_->own) held_connection() = nullptr;
}

void StoreTransaction::commit() {
    if (on_server_) {
        done_ = true;
        server_engine().end_store_transaction(true);
        return;
    }
    // A failed commit leaves the transaction to the destructor, which rolls it back.
    local_->tx->commit();
    done_ = true;
    local_->tx.reset();
    if (local_->own) held_connection() = nullptr;
}

}  // namespace tallyforge::database

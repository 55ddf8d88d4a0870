// The shared books' change notices: LISTEN on a connection of its own, made and made again
// without ever waiting on the network, so that the window's event loop never stalls on it.
#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "change_listener.h"
#include "server_connection.h"
#include "server_store.h"

namespace tallyforge::database::server {
namespace {

using Clock = std::chrono::steady_clock;

// The channel that every change on the server notifies at commit.
constexpr const char* LISTEN = "LISTEN tallyforge_invoices";
// A connection that is not made within this time is given up and tried again later.
constexpr auto CONNECT_LIMIT = std::chrono::seconds(5);
// Pauses between attempts while the server stays away: doubled each time up to the last.
constexpr auto FIRST_PAUSE = std::chrono::milliseconds(500);
constexpr auto LONGEST_PAUSE = std::chrono::seconds(8);

// True when `fd` can be read (or written) now; poll with no wait.
bool ready(int fd, bool for_reading) {
    if (fd < 0) return false;
    pollfd p{fd, static_cast<short>(for_reading ? POLLIN : POLLOUT), 0};
    return ::poll(&p, 1, 0) > 0;
}

class ServerChangeListener final : public ChangeListener {
public:
    explicit ServerChangeListener(std::string location) : location_(std::move(location)) {
        start();
    }
    ~ServerChangeListener() override { PQfinish(conn_); }

    int socket() const override { return state_ == State::listening ? PQsocket(conn_) : -1; }

    bool take_changes() override {
        switch (state_) {
            case State::waiting:
                if (Clock::now() >= next_attempt_) start();
                if (state_ == State::connecting) advance_connection();
                return false;
            case State::connecting:
                advance_connection();
                return false;
            case State::listening: return read_notices();
        }
        return false;
    }

private:
    enum class State { waiting, connecting, listening };

    void start() {
        // Keepalives find a server that vanished without closing the connection (a cable
        // pulled, a machine switched off), which would otherwise look idle for ever.
        const ServerKeywords keywords(location_, {{"keepalives_idle", "30"},
                                                  {"keepalives_interval", "10"},
                                                  {"keepalives_count", "3"}});
        conn_ = PQconnectStartParams(keywords.keys.data(), keywords.values.data(), 1);
        if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) {
            drop();
            return;
        }
        // A server that ends the session says so in a message; losing it is expected here and
        // handled quietly, so nothing goes to the terminal.
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
        state_ = State::connecting;
        deadline_ = Clock::now() + CONNECT_LIMIT;
        polling_ = PGRES_POLLING_WRITING;  // what libpq asks for before its first poll
    }

    // As many steps of the connection as the socket allows right now.
    void advance_connection() {
        while (ready(PQsocket(conn_), polling_ == PGRES_POLLING_READING)) {
            polling_ = PQconnectPoll(conn_);
            if (polling_ == PGRES_POLLING_FAILED) {
                drop();
                return;
            }
            if (polling_ == PGRES_POLLING_OK) {
                begin_listening();
                return;
            }
        }
        if (Clock::now() >= deadline_) drop();
    }

    void begin_listening() {
        if (PQsetnonblocking(conn_, 1) != 0 || !PQsendQuery(conn_, LISTEN)) {
            drop();
            return;
        }
        PQflush(conn_);
        state_ = State::listening;
        confirmed_ = false;
    }

    bool read_notices() {
        bool changed = false;
        if (PQflush(conn_) < 0 || !PQconsumeInput(conn_)) {
            drop();
            return false;
        }
        while (!PQisBusy(conn_)) {
            PGresult* result = PQgetResult(conn_);
            if (!result) break;
            const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
            if (!ok) {  // LISTEN refused: nothing would ever be heard on this connection
                drop();
                return false;
            }
            // Listening has begun: what changed before it is unknown, so it counts as a change.
            if (!confirmed_) changed = confirmed_ = true;
        }
        while (PGnotify* notice = PQnotifies(conn_)) {
            changed = true;
            PQfreemem(notice);
        }
        if (PQstatus(conn_) == CONNECTION_BAD) drop();
        if (confirmed_) pause_ = FIRST_PAUSE;
        return changed;
    }

    // Forgets the connection; the next attempt comes after a pause.
    void drop() {
        PQfinish(conn_);
        conn_ = nullptr;
        state_ = State::waiting;
        next_attempt_ = Clock::now() + pause_;
        pause_ = std::min<Clock::duration>(pause_ * 2, LONGEST_PAUSE);
    }

    std::string location_;
    PGconn* conn_ = nullptr;
    State state_ = State::waiting;
    PostgresPollingStatusType polling_ = PGRES_POLLING_WRITING;
    bool confirmed_ = false;  // the server answered this connection's LISTEN
    Clock::time_point deadline_;
    Clock::time_point next_attempt_;
    Clock::duration pause_ = FIRST_PAUSE;
};

}  // namespace

std::unique_ptr<ChangeListener> listen_for_changes(const std::string& location) {
    return std::make_unique<ServerChangeListener>(location);
}

}  // namespace tallyforge::database::server

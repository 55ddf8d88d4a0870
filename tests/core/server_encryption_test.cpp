// A server on another machine is reached encrypted unless the location says otherwise: the
// connection asks for TLS and never falls back to clear text. A stand-in server that
// answers "no TLS here" shows what the program sends.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "core/database.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;

namespace {

constexpr std::uint32_t SSL_REQUEST = 80877103;
constexpr std::uint32_t PROTOCOL_3 = 196608;

// What the client sent to a server that takes one connection and offers no TLS.
struct Seen {
    bool asked_for_tls = false;
    bool spoke_in_clear = false;  // a start-up message, with the user's name, unencrypted
};

class NoTlsServer {
public:
    NoTlsServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no socket: " << std::strerror(errno);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~NoTlsServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    Seen seen() {
        thread_.join();
        return seen_;
    }

private:
    // The code of the next message: its length (4 bytes) and code (4 bytes), both big-endian.
    static std::optional<std::uint32_t> message_code(int client) {
        unsigned char head[8];
        std::size_t got = 0;
        while (got < sizeof head) {
            const ssize_t n = ::recv(client, head + got, sizeof head - got, 0);
            if (n <= 0) return std::nullopt;
            got += static_cast<std::size_t>(n);
        }
        return (std::uint32_t{head[4]} << 24) | (std::uint32_t{head[5]} << 16) |
               (std::uint32_t{head[6]} << 8) | head[7];
    }
    void serve() {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        timeval wait{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::optional<std::uint32_t> code = message_code(client);
        if (code == SSL_REQUEST) {
            seen_.asked_for_tls = true;
            ::send(client, "N", 1, 0);
            code = message_code(client);
        }
        seen_.spoke_in_clear = code == PROTOCOL_3;
        ::close(client);
    }
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    Seen seen_;
};

std::string this_machine_by_name() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

std::string error_of(const std::string& location) {
    db::set_database_location(location);
    try {
        db::load_settings();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(connected)";
}

TEST(ServerEncryption, AServerElsewhereIsReachedEncryptedUnlessTheLocationSaysOtherwise) {
    tallyforge::testing::TempHome home;
    // The machine's own name stands for another machine: only localhost, loopback addresses
    // and sockets count as this one, which is the safe side.
    const std::string elsewhere = this_machine_by_name();
    ASSERT_FALSE(elsewhere.empty());
    for (const char* variable : {"PGSSLMODE", "PGSERVICE", "PGHOSTADDR"}) unsetenv(variable);
    const struct {
        std::string location;  // "PORT" stands for the stand-in server's port
        bool asks_for_tls;
        bool speaks_in_clear;
    } cases[] = {
        {"postgresql://ann@" + elsewhere + ":PORT/books", true, false},
        {"POSTGRESQL://ann@" + elsewhere + ":PORT/books?connect_timeout=5", true, false},
        {"host=" + elsewhere + " port=PORT dbname=books user=ann", true, false},
        {"postgresql://ann@" + elsewhere + ":PORT/books?sslmode=disable", false, true},
        {"postgresql://ann@" + elsewhere + ":PORT/books?sslmode=prefer", true, true},
        // On this machine libpq's own default stays.
        {"postgresql://ann@127.0.0.1:PORT/books", true, true},
        {"postgresql://ann@localhost:PORT/books", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        NoTlsServer server;
        std::string location = c.location;
        location.replace(location.find("PORT"), 4, std::to_string(server.port()));
        const std::string error = error_of(location);
        const Seen seen = server.seen();
        EXPECT_EQ(seen.asked_for_tls, c.asks_for_tls);
        EXPECT_EQ(seen.spoke_in_clear, c.speaks_in_clear);
        if (!c.speaks_in_clear) {
            EXPECT_NE(error.find(" offers no encrypted connection, and a server on another machine "
                                 "is reached only encrypted. "),
                      std::string::npos)
                << error;
        }
    }
    // libpq's environment may say it too.
    setenv("PGSSLMODE", "disable", 1);
    NoTlsServer server;
    error_of("postgresql://ann@" + elsewhere + ":" + std::to_string(server.port()) + "/books");
    unsetenv("PGSSLMODE");
    EXPECT_TRUE(server.seen().spoke_in_clear);
    db::set_database_location("");
}

}  // namespace

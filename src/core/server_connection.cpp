#include "server_connection.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "errors.h"
#include "location_spelling.h"

namespace tallyforge::database {
namespace {

// The unique constraint that PostgreSQL names after invoices.invoice_number.
constexpr const char* NUMBER_CONSTRAINT = "invoices_invoice_number_key";
constexpr const char* UNIQUE_VIOLATION = "23505";
constexpr const char* INSUFFICIENT_PRIVILEGE = "42501";
constexpr const char* LOCK_NOT_AVAILABLE = "55P03";

std::string first_line(const char* message) {
    std::string text = message ? message : "";
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) text.erase(end);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

std::string or_default(const char* value, const char* fallback) {
    return value && *value ? value : fallback;
}

std::string name_of(const char* host, const char* db) {
    return or_default(host, "localhost") + "/" + or_default(db, "");
}

// The sentence for a connection that could not be made, by what libpq says went wrong.
std::string connect_failure(PGconn* conn) {
    const std::string server = name_of(PQhost(conn), PQdb(conn));
    const std::string user = or_default(PQuser(conn), "");
    const std::string message = first_line(PQerrorMessage(conn));
    if (PQconnectionNeedsPassword(conn))
        return "The server " + server + " asks for a password for the user " + user + ".";
    if (message.find("password authentication failed") != std::string::npos)
        return "The server " + server + " refused the password of the user " + user + ".";
    if (message.find("database \"") != std::string::npos &&
        message.find("does not exist") != std::string::npos)
        return "The database " + or_default(PQdb(conn), "") + " does not exist on the server " +
               or_default(PQhost(conn), "localhost") + ".";
    if (message.find("server does not support SSL") != std::string::npos)
        return "The server " + server +
               " offers no encrypted connection, and a server on another "
               "machine is reached only encrypted. Ask its administrator to turn SSL on, or add "
               "sslmode=disable to the location to connect in clear on a network you trust.";
    if (message.find("certificate") != std::string::npos)
        return "The certificate of the server " + server + " could not be checked: " + message +
               ". Point sslrootcert in the location at the certificate that signed the server's.";
    return "The server " + server + " cannot be reached: " + message + ".";
}

// The options libpq reads from a connection string or URI; none when it cannot read it.
struct LibpqReading {
    explicit LibpqReading(const std::string& location) {
        char* error = nullptr;
        options = PQconninfoParse(location.c_str(), &error);
        PQfreemem(error);
    }
    ~LibpqReading() { PQconninfoFree(options); }
    LibpqReading(const LibpqReading&) = delete;
    LibpqReading& operator=(const LibpqReading&) = delete;
    // The value the location gives `keyword`; empty when it gives none.
    std::string value(const char* keyword) const {
        for (const PQconninfoOption* o = options; o && o->keyword; ++o)
            if (std::strcmp(o->keyword, keyword) == 0) return o->val ? o->val : "";
        return {};
    }
    PQconninfoOption* options = nullptr;
};

// The value of `keyword` in the location, else of libpq's environment variable for it.
std::string location_or_environment(const LibpqReading& parsed, const char* keyword,
                                    const char* variable) {
    std::string value = parsed.value(keyword);
    if (value.empty()) value = or_default(std::getenv(variable), "");
    return value;
}

// True for a host libpq reaches on this machine: a Unix socket's folder (or an abstract
// socket's "@name"), localhost, 127.0.0.0/8 or ::1.
bool is_this_machine(const std::string& host) {
    if (host.empty() || host.front() == '/' || host.front() == '@') return true;
    std::string lower = host;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

// True when a connection to `location` would leave this machine and nothing in the location
// (or libpq's environment, or a service file it names) says how to encrypt it: such a
// connection must not fall back to clear text as libpq's default "prefer" would.
bool needs_encryption_default(const std::string& location) {
    const LibpqReading parsed(libpq_spelling(location));
    if (!location_or_environment(parsed, "sslmode", "PGSSLMODE").empty()) return false;
    if (!location_or_environment(parsed, "service", "PGSERVICE").empty()) return false;
    // libpq goes to hostaddr when it is given, else to host; either may list several.
    std::string hosts = location_or_environment(parsed, "hostaddr", "PGHOSTADDR");
    if (hosts.empty()) hosts = location_or_environment(parsed, "host", "PGHOST");
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = hosts.find(',', start);
        if (!is_this_machine(hosts.substr(start, comma - start))) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

}  // namespace

ServerParams& ServerParams::add(std::string_view text) {
    values_.emplace_back(std::string(text));
    return *this;
}

ServerParams& ServerParams::add(double value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    values_.emplace_back(std::string(buf, end));
    return *this;
}

ServerParams& ServerParams::add(std::int64_t value) {
    values_.emplace_back(std::to_string(value));
    return *this;
}

ServerResult::~ServerResult() { PQclear(result_); }

int ServerResult::rows() const { return PQntuples(result_); }
int ServerResult::columns() const { return PQnfields(result_); }

std::int64_t ServerResult::affected() const {
    const char* n = PQcmdTuples(result_);
    return n && *n ? std::stoll(n) : 0;
}

std::string_view ServerResult::text_view(int row, int column) const {
    return std::string_view(PQgetvalue(result_, row, column),
                            static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

double ServerResult::real(int row, int column) const {
    const std::string_view text = text_view(row, column);
    // The server spells the infinities out; from_chars reads "inf" and "nan" only.
    if (text == "Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;
    if (text == "NaN") return std::nan("");
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int64_t ServerResult::integer(int row, int column) const {
    const std::string_view text = text_view(row, column);
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool ServerResult::is_null(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

ServerKeywords::ServerKeywords(const std::string& location,
                               std::initializer_list<std::pair<const char*, const char*>> extra) {
    // Keywords before "dbname" are defaults that the location itself may override: libpq
    // expands dbname into the location's own settings at that point of the list.
    // The server's notices ("relation ... already exists, skipping") are no news to a user.
    keys = {"connect_timeout", "options", "client_encoding", "application_name"};
    values = {"5", "-c lock_timeout=5s -c client_min_messages=warning", "UTF8", "tallyforge"};
    if (needs_encryption_default(location)) {
        keys.push_back("sslmode");
        values.push_back("require");
    }
    for (const auto& [key, value] : extra) {
        keys.push_back(key);
        values.push_back(value);
    }
    keys.insert(keys.end(), {"dbname", nullptr});
    values.insert(values.end(), {location.c_str(), nullptr});
}

ServerConnection::ServerConnection(const std::string& location) {
    const ServerKeywords keywords(location);
    conn_ = PQconnectdbParams(keywords.keys.data(), keywords.values.data(), 1);
    if (!conn_) throw UserError("The server cannot be reached: out of memory.");
    // libpq prints the server's notices on standard error unless told otherwise.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string sentence = connect_failure(conn_);
        // The window answers these two with a password box, so they have a type of their own.
        const bool asks = PQconnectionNeedsPassword(conn_);
        const bool refused = !asks && PQconnectionUsedPassword(conn_) &&
                             sentence.find(" refused the password ") != std::string::npos;
        PQfinish(conn_);
        conn_ = nullptr;
        if (asks || refused) throw ServerPasswordError(sentence, refused);
        throw UserError(sentence);
    }
}

ServerConnection::~ServerConnection() { PQfinish(conn_); }

std::string ServerConnection::server_name() const { return name_of(PQhost(conn_), PQdb(conn_)); }

void ServerConnection::raise(PGresult* result) const {
    std::unique_ptr<PGresult, decltype(&PQclear)> owner(result, PQclear);
    if (PQstatus(conn_) != CONNECTION_OK || !result)
        throw UserError("The connection to the server " + server_name() +
                        " was lost; nothing of this change was kept.");
    const std::string message = first_line(PQresultErrorMessage(result));
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* constraint = PQresultErrorField(result, PG_DIAG_CONSTRAINT_NAME);
    if (state && std::strcmp(state, UNIQUE_VIOLATION) == 0 && constraint &&
        std::strcmp(constraint, NUMBER_CONSTRAINT) == 0)
        throw DatabaseError::duplicate_invoice_number(message);
    // The two refusals a desk meets in daily work, as sentences that say what to do.
    if (state && std::strcmp(state, INSUFFICIENT_PRIVILEGE) == 0)
        throw DatabaseError("The shared books " + server_name() + " refused the user " +
                                or_default(PQuser(conn_), "") + ": " +
                                or_default(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY),
                                           message.c_str()) +
                                ". Ask the server's administrator to grant this user the rights "
                                "on the books' tables (SELECT to read; INSERT, UPDATE and DELETE "
                                "to change them).",
                            0, 0);
    if (state && std::strcmp(state, LOCK_NOT_AVAILABLE) == 0)
        throw DatabaseError("The shared books " + server_name() +
                                " are busy: another desk or program held them for more than 5 "
                                "seconds (a restore or a long change), so nothing was done. Try "
                                "again in a moment.",
                            0, 0);
    throw DatabaseError(message, 0, 0);
}

ServerResult ServerConnection::exec(std::string_view sql, const ServerParams& params) {
    std::vector<const char*> values;
    values.reserve(params.values().size());
    for (const auto& v : params.values()) values.push_back(v ? v->c_str() : nullptr);
    const std::string statement(sql);
    PGresult* result = PQexecParams(conn_, statement.c_str(), static_cast<int>(values.size()),
                                    nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) raise(result);
    return ServerResult(result);
}

void ServerConnection::exec_script(const char* sql) {
    // A script without parameters may hold several statements; only the last result stays.
    PGresult* result = PQexec(conn_, sql);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) raise(result);
    PQclear(result);
}

bool ServerConnection::in_transaction() const { return PQtransactionStatus(conn_) != PQTRANS_IDLE; }

ServerTransaction::ServerTransaction(ServerConnection& conn)
    : conn_(conn), nested_(conn.in_transaction()) {
    conn_.exec_script(nested_ ? "SAVEPOINT store_call" : "BEGIN");
}

ServerTransaction::~ServerTransaction() {
    if (done_) return;
    PQclear(PQexec(conn_.handle(), nested_ ? "ROLLBACK TO SAVEPOINT store_call" : "ROLLBACK"));
    if (nested_) PQclear(PQexec(conn_.handle(), "RELEASE SAVEPOINT store_call"));
}

void ServerTransaction::commit() {
    conn_.exec_script(nested_ ? "RELEASE SAVEPOINT store_call" : "COMMIT");
    done_ = true;
}

ServerReadSnapshot::ServerReadSnapshot(ServerConnection& conn)
    : conn_(conn), own_(!conn.in_transaction()) {
    if (own_) conn_.exec_script("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
}

void ServerReadSnapshot::end() {
    if (own_) conn_.exec_script("COMMIT");
    own_ = false;
}

bool is_server_location(std::string_view location) {
    const std::string text = libpq_spelling(location);
    if (has_server_scheme(text)) return true;
    // A keyword/value string parses only when every keyword is one libpq knows, which a
    // file name with an "=" in it does not pass.
    return text.find('=') != std::string::npos && LibpqReading(text).options;
}

bool server_location_has_password(const std::string& location) {
    return !LibpqReading(libpq_spelling(location)).value("password").empty();
}

std::string server_location_name(const std::string& location) {
    const LibpqReading parsed(libpq_spelling(location));
    std::string host = parsed.value("host");
    std::string db = parsed.value("dbname");
    // Unset parts come from libpq's environment, as the connection itself takes them.
    if (host.empty()) host = or_default(std::getenv("PGHOST"), "localhost");
    if (db.empty())
        db = or_default(std::getenv("PGDATABASE"), or_default(std::getenv("PGUSER"), "").c_str());
    return host + "/" + db;
}

}  // namespace tallyforge::database

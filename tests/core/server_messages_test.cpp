// What a desk on shared books reads when the server refuses: a sentence that names the books
// and says what to do, never the engine's own text; and nothing of the server's notices.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/database.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::testing::error_of;
using tallyforge::testing::live_exec;
using tallyforge::testing::make_invoice;
using tallyforge::testing::test_server_location;

namespace {

// What `act` wrote on standard error.
std::string standard_error_of(const std::function<void()>& act) {
    std::fflush(stderr);
    char name[] = "/tmp/tallyforge-stderr-XXXXXX";
    const int file = ::mkstemp(name);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    act();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text(static_cast<std::size_t>(::lseek(file, 0, SEEK_END)), '\0');
    const ssize_t read = ::pread(file, text.data(), text.size(), 0);
    text.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    ::close(file);
    ::unlink(name);
    return text;
}

class ServerSentences : public tallyforge::testing::StoreTest {
protected:
    void SetUp() override {
        if (!test_server_location()) GTEST_SKIP() << "needs the suite's throwaway server";
        StoreTest::SetUp();
        books_ = db::shared_books_name();
    }
    std::string books_;
};

TEST_F(ServerSentences, TheServersNoticesAreNeverPrinted) {
    // A missing index makes the start run the whole schema script, whose CREATE ... IF NOT
    // EXISTS the server answers with a notice per table that is there.
    live_exec("DROP INDEX IF EXISTS idx_customers_email");
    EXPECT_EQ(standard_error_of([] { db::initialize_database(); }), "");
    EXPECT_NO_THROW(db::save_invoice(make_invoice("INV-1"), {}));
}

TEST_F(ServerSentences, AUserWithoutRightsIsToldWhomToAsk) {
    const char* password = std::getenv("PGPASSWORD");
    const char* database = std::getenv("PGDATABASE");
    if (!password || !database) GTEST_SKIP() << "the throwaway server has no password";
    live_exec("DROP ROLE IF EXISTS clerk");
    live_exec(std::string("CREATE ROLE clerk LOGIN PASSWORD '") + password + "'");
    db::set_database_location(std::string("postgresql:///") + database + "?user=clerk");
    const std::string error = error_of([] { db::list_invoices(); });
    db::set_database_location(*test_server_location());
    live_exec("DROP ROLE clerk");
    EXPECT_EQ(error, "The shared books " + books_ +
                         " refused the user clerk: permission denied for table invoices. Ask the "
                         "server's administrator to grant this user the rights on the books' "
                         "tables (SELECT to read; INSERT, UPDATE and DELETE to change them).");
}

TEST_F(ServerSentences, BooksHeldByAnotherDeskAreBusyNotAnEngineText) {
    db::save_invoice(make_invoice("INV-1"), {});
    // Another program holds the invoices for longer than a desk waits.
    std::unique_ptr<PGconn, decltype(&PQfinish)> other(PQconnectdb(test_server_location()->c_str()),
                                                       PQfinish);
    ASSERT_EQ(PQstatus(other.get()), CONNECTION_OK);
    PQclear(PQexec(other.get(), "BEGIN; LOCK TABLE invoices IN ACCESS EXCLUSIVE MODE"));
    const std::string error = error_of([] { db::list_invoices(); });
    PQclear(PQexec(other.get(), "ROLLBACK"));
    EXPECT_EQ(error, "The shared books " + books_ +
                         " are busy: another desk or program held them for more than 5 seconds "
                         "(a restore or a long change), so nothing was done. Try again in a "
                         "moment.");
    EXPECT_EQ(db::list_invoices().size(), 1u);
}

}  // namespace

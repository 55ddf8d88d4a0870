// Moving the store between books while the program runs, the password typed for a server
// (kept in memory, carried to libpq inside the connection string) and which place chose the
// books.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "core/app_paths.h"
#include "core/books_config.h"
#include "core/books_switch.h"
#include "core/database.h"
#include "core/errors.h"
#include "core/books_password.h"
#include "store_fixtures.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace fs = std::filesystem;
using tallyforge::ServerPasswordError;
using tallyforge::UserError;
using tallyforge::testing::make_invoice;
using tallyforge::testing::TempHome;
using tallyforge::testing::test_server_location;

namespace {

constexpr const char* UNREACHABLE = "postgresql://nobody@127.0.0.1:1/none";

// The value libpq reads for `keyword` from a connection string; "(unparsable)" when it
// cannot read the string at all.
std::string libpq_value(const std::string& location, const char* keyword) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(location.c_str(), &error), PQconninfoFree);
    PQfreemem(error);
    if (!options) return "(unparsable)";
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (std::string(o->keyword) == keyword) return o->val ? o->val : "";
    return "";
}

TEST(ServerPassword, TheConnectionStringCarriesItAsLibpqReadsIt) {
    const struct {
        const char* location;
        const char* password;
    } cases[] = {
        {"postgresql://ann@books.example.com:5432/books", "s3cret"},
        {"postgresql://ann@books.example.com/books?sslmode=require", "a&b=c?d"},
        {"postgres://ann@h/db", "with space/and%percent"},
        {"postgresql://ann:old@h/db", "new"},  // the typed one wins over the written one
        {"host=books.example.com dbname=books user=ann", "it's a \\ back"},
        {"host=h dbname=db password=old", "new"},
        {"postgresql://ann@h/db", "\xc3\xa9t\xc3\xa9"},  // UTF-8 survives
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const std::string carried = db::location_with_password(c.location, c.password);
        EXPECT_EQ(libpq_value(carried, "password"), c.password);
        EXPECT_EQ(libpq_value(carried, "dbname"), libpq_value(c.location, "dbname"));
        EXPECT_EQ(libpq_value(carried, "host"), libpq_value(c.location, "host"));
    }
    EXPECT_EQ(db::location_with_password("postgresql://ann@h/db", ""), "postgresql://ann@h/db");
}

TEST(ServerPassword, KeptForItsServerOnlyAndNeverShownAsTheLocation) {
    TempHome home;
    db::set_database_location("postgresql://ann@books.example.com/books");
    db::set_server_password("s3cret");
    EXPECT_EQ(db::database_location(), "postgresql://ann@books.example.com/books");
    EXPECT_EQ(db::shared_books_name(), "books.example.com/books");
    // Naming the same books again keeps it; other books, a file, or a path forget it.
    db::set_database_location("postgresql://ann@books.example.com/books");
    EXPECT_EQ(db::server_password(), "s3cret");
    db::set_database_location("postgresql://ann@other.example.com/books");
    EXPECT_EQ(db::server_password(), "");
    db::set_server_password("s3cret");
    db::set_database_location("");
    EXPECT_EQ(db::server_password(), "");
    db::set_database_location("postgresql://ann@books.example.com/books");
    db::set_server_password("s3cret");
    db::set_database_path({});
    EXPECT_EQ(db::server_password(), "");
}

TEST(BooksChoice, TheSourceInForceIsNamed) {
    TempHome home;
    unsetenv("TALLYFORGE_DATABASE");
    EXPECT_EQ(db::chosen_books_source(std::nullopt), db::BooksSource::own_file);
    db::save_books_location("postgresql://ann@books.example.com/books");
    EXPECT_EQ(db::chosen_books_source(std::nullopt), db::BooksSource::saved_choice);
    setenv("TALLYFORGE_DATABASE", "/srv/books.db", 1);
    EXPECT_EQ(db::chosen_books_source(std::nullopt), db::BooksSource::environment);
    EXPECT_EQ(db::chosen_books_source(std::string("/x.db")), db::BooksSource::command_line);
    unsetenv("TALLYFORGE_DATABASE");
    // A books.conf with nothing but blanks chooses nothing.
    std::ofstream(db::books_config_path()) << "  \n";
    EXPECT_EQ(db::chosen_books_source(std::nullopt), db::BooksSource::own_file);
}

TEST(BooksChoice, APasswordInTheLocationIsRefusedWithWhereToKeepIt) {
    TempHome home;
    try {
        db::check_storable_location("postgresql://ann:secret@books.example.com/books");
        FAIL() << "a password was accepted";
    } catch (const UserError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("~/.pgpass"), std::string::npos) << text;
        EXPECT_NE(text.find("PGPASSWORD"), std::string::npos) << text;
    }
    EXPECT_NO_THROW(db::check_storable_location("postgresql://ann@books.example.com/books"));
    EXPECT_NO_THROW(db::check_storable_location("/home/ann/password=1.db"));
}

// libpq reads a URI's scheme in lower case only; a user types it in any case. Every form that
// holds a password is a server location with a password, wherever it comes from.
TEST(BooksChoice, APasswordInAnySpellingIsRefusedWhereverTheBooksAreChosen) {
    TempHome home;
    unsetenv("TALLYFORGE_DATABASE");
    const std::string sentence =
        "The location holds a password, which the program never stores. Leave it out and keep "
        "it in ~/.pgpass or PGPASSWORD, or type it when the server asks.";
    for (const char* location : {
             "POSTGRESQL://ann:pw@books.example.com/books",
             "Postgresql://ann@books.example.com/books?password=pw",
             "postgres://ann:pw@books.example.com:5432/books",
             "PoStGrEs://books.example.com/books?sslmode=require&password=pw",
             "host=books.example.com password=pw dbname=books",
             "  postgresql://ann:pw@books.example.com/books  ",
         }) {
        SCOPED_TRACE(location);
        EXPECT_TRUE(db::is_shared_location(location));
        try {
            db::save_books_location(location);
            ADD_FAILURE() << "saved";
        } catch (const UserError& e) {
            EXPECT_EQ(e.what(), sentence);
        }
        EXPECT_FALSE(fs::exists(db::books_config_path()));

        // Chosen on the command line, in the environment or in a books.conf written by hand.
        const auto refusal = [](const std::function<void()>& choose) {
            try {
                choose();
            } catch (const UserError& e) {
                return std::string(e.what());
            }
            return std::string("(accepted)");
        };
        EXPECT_EQ(refusal([&] { db::chosen_books_location(std::string(location), "--db"); }),
                  "The books chosen by --db cannot be opened. " + sentence);
        setenv("TALLYFORGE_DATABASE", location, 1);
        EXPECT_EQ(refusal([] { db::chosen_books_location(std::nullopt); }),
                  "The books chosen by TALLYFORGE_DATABASE cannot be opened. " + sentence);
        unsetenv("TALLYFORGE_DATABASE");
        std::ofstream(db::books_config_path()) << location << '\n';
        EXPECT_EQ(refusal([] { db::chosen_books_location(std::nullopt); }),
                  "The books chosen by " + db::books_config_path().string() +
                      " cannot be opened. " + sentence);
        fs::remove(db::books_config_path());
    }

    // Without the password the same spellings are servers, kept as libpq reads them.
    db::save_books_location("POSTGRESQL://ann@books.example.com/books");
    const std::string chosen = db::chosen_books_location(std::nullopt);
    db::set_database_location(chosen);
    EXPECT_EQ(db::database_location(), "postgresql://ann@books.example.com/books");
    EXPECT_EQ(db::shared_books_name(), "books.example.com/books");
    db::set_database_location("");
}

TEST(BooksSwitch, OpeningOtherBooksMovesTheStoreAndAFailureMovesItBack) {
    TempHome home;
    if (test_server_location()) GTEST_SKIP() << "the local pass covers the file";
    const fs::path other = home.root() / "other.db";
    db::initialize_database();
    db::save_invoice(make_invoice("INV-OWN"), {});

    db::open_books(other.string(), "");
    EXPECT_EQ(db::database_location(), other.string());
    EXPECT_TRUE(db::list_invoices().empty());  // made on first use, empty

    for (const auto& attempt :
         {+[] { db::open_books(UNREACHABLE, "pw"); }, +[] { db::check_books(UNREACHABLE, ""); }}) {
        EXPECT_THROW(attempt(), UserError);
        EXPECT_EQ(db::database_location(), other.string());
        EXPECT_EQ(db::server_password(), "");
    }

    // A check opens the books and leaves the store where it was.
    EXPECT_EQ(db::check_books("", ""), tallyforge::app_paths::db_path().string());
    EXPECT_EQ(db::database_location(), other.string());

    db::open_books("", "");
    ASSERT_EQ(db::list_invoices().size(), 1u);
    EXPECT_EQ(db::list_invoices().front().invoice_number, "INV-OWN");
}

// The server asks for a password when libpq has none: the failure says so in a type of its
// own, a wrong one is refused, and the typed one opens the books for this run only.
class SharedBooksPassword : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_server_location()) GTEST_SKIP() << "needs the suite's throwaway server";
        const char* pw = std::getenv("PGPASSWORD");
        if (!pw || !*pw) GTEST_SKIP() << "the throwaway server has no password";
        password_ = pw;
        unsetenv("PGPASSWORD");
        db::set_database_path({});  // start on this computer's file
    }
    void TearDown() override {
        if (!password_.empty()) setenv("PGPASSWORD", password_.c_str(), 1);
    }
    TempHome home_;
    std::string password_;
};

TEST_F(SharedBooksPassword, AskedForRefusedAndThenTaken) {
    // A location of its own: a connection kept from an earlier test is already signed in.
    const std::string server = *test_server_location() + "?application_name=password_test";
    const std::string user = std::getenv("PGUSER") ? std::getenv("PGUSER") : "";
    try {
        db::check_books(server, "");
        FAIL() << "no password was asked for";
    } catch (const ServerPasswordError& e) {
        EXPECT_FALSE(e.refused());
        EXPECT_NE(std::string(e.what()).find(" asks for a password for the user " + user + "."),
                  std::string::npos)
            << e.what();
    }
    try {
        db::check_books(server, "wrong");
        FAIL() << "a wrong password was taken";
    } catch (const ServerPasswordError& e) {
        EXPECT_TRUE(e.refused());
        EXPECT_NE(std::string(e.what()).find(" refused the password of the user " + user + "."),
                  std::string::npos)
            << e.what();
    }
    const std::string name = db::check_books(server, password_);
    EXPECT_TRUE(db::shared_books_name().empty());  // the check left the store on the file

    db::open_books(server, password_);
    EXPECT_EQ(db::shared_books_name(), name);
    EXPECT_EQ(db::database_location(), server);  // the password is no part of it
    EXPECT_EQ(db::server_password(), password_);
    EXPECT_NO_THROW(db::list_invoices());
}

}  // namespace

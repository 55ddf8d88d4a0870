// The companion takes its books as the window does: --db, else TALLYFORGE_DATABASE, else the
// books.conf that the window's "Books" card wrote, else the program's own file; a location
// that holds a password is refused from every one of these places.
#include <cstdlib>

#include "cli_runner.h"
#include "support/live_book.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

// Each refusal message is "The books chosen by SOURCE cannot be opened. " followed by this
// sentence.
constexpr const char* PASSWORD_SENTENCE =
    "The location holds a password, which the program never stores. Leave it out and keep it in "
    "~/.pgpass or PGPASSWORD, or type it when the server asks.\n";

class BooksChoiceCli : public CliTest {
protected:
    // Clears the variable so a value from the outer environment cannot override books.conf or the
    // own file.
    void SetUp() override {
        unsetenv("TALLYFORGE_DATABASE");
        write_file(file("in.json"), SAMPLE_INVOICE);
    }
    // Cleared again because the tests set it, and the process environment outlives a single test.
    void TearDown() override { unsetenv("TALLYFORGE_DATABASE"); }
    // books.conf sits in the same folder as the program's own database file.
    fs::path books_conf() const { return own_database().parent_path() / "books.conf"; }
    // Creates the folder first, because the own database, and so its folder, may not exist yet.
    void choose_in_books_conf(const std::string& location) {
        fs::create_directories(books_conf().parent_path());
        write_file(books_conf(), location + "\n");
    }
    // A non-zero exit is recorded as a failure without stopping the test; the result only says
    // whether the sample invoice's number appears.
    bool lists_the_invoice(std::initializer_list<std::string> args) {
        const CliResult listed = run(args);
        EXPECT_EQ(listed.status, 0) << listed.err;
        return listed.out.find("INV-20250301-0001") != std::string::npos;
    }
};

// The steps run from lowest to highest priority. books.conf alone picks chosen.db. The environment
// then beats it, giving a new, empty env.db. --db beats the environment. With both removed, the
// own file is created empty.
TEST_F(BooksChoiceCli, CommandLineThenEnvironmentThenBooksConfThenTheOwnFile) {
    // With a server configured, this file-based sequence is skipped.
    if (test_server_location()) GTEST_SKIP() << "the server pass has a test of its own";
    choose_in_books_conf(file("chosen.db").string());
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    EXPECT_TRUE(fs::exists(file("chosen.db")));
    EXPECT_FALSE(fs::exists(own_database()));
    EXPECT_TRUE(lists_the_invoice({"list"}));

    setenv("TALLYFORGE_DATABASE", file("env.db").c_str(), 1);
    EXPECT_FALSE(lists_the_invoice({"list"}));
    EXPECT_TRUE(fs::exists(file("env.db")));
    EXPECT_TRUE(lists_the_invoice({"--db", file("chosen.db").string(), "list"}));

    unsetenv("TALLYFORGE_DATABASE");
    fs::remove(books_conf());
    EXPECT_FALSE(lists_the_invoice({"list"}));
    EXPECT_TRUE(fs::exists(own_database()));
}

TEST_F(BooksChoiceCli, APasswordIsRefusedFromEveryPlace) {
    // The upper-case scheme shows the password is spotted whatever the scheme's case.
    const std::string location = "POSTGRESQL://ann:pw@127.0.0.1:1/books";
    const CliResult given = run({"--db", location, "list"});
    EXPECT_EQ(given.status, 1);
    EXPECT_EQ(given.err,
              std::string("The books chosen by --db cannot be opened. ") + PASSWORD_SENTENCE);

    // The password is given as a query parameter this time.
    choose_in_books_conf("Postgresql://ann@127.0.0.1:1/books?password=pw");
    const CliResult saved = run({"metrics"});
    EXPECT_EQ(saved.status, 1);
    EXPECT_EQ(saved.err, "The books chosen by " + books_conf().string() + " cannot be opened. " +
                             PASSWORD_SENTENCE);

    // A key=value connection string is refused too; the backup file must not appear.
    setenv("TALLYFORGE_DATABASE", "host=127.0.0.1 port=1 password=pw dbname=books", 1);
    const CliResult environment = run({"backup", file("nightly.db").string()});
    EXPECT_EQ(environment.status, 1);
    EXPECT_EQ(environment.err,
              std::string("The books chosen by TALLYFORGE_DATABASE cannot be opened. ") +
                  PASSWORD_SENTENCE);
    EXPECT_FALSE(fs::exists(file("nightly.db")));
    EXPECT_FALSE(fs::exists(own_database()));
}

TEST_F(BooksChoiceCli, HelpSaysWhereTheBooksComeFrom) {
    const std::string help = run({"--help"}).out;
    // Each search starts where the previous one matched, so the help must mention them in priority
    // order. If one is missing, the later searches also give npos.
    const std::size_t db = help.find("--db LOCATION");
    const std::size_t environment = help.find("TALLYFORGE_DATABASE", db);
    const std::size_t conf = help.find("books.conf", environment);
    EXPECT_NE(db, std::string::npos) << help;
    EXPECT_NE(environment, std::string::npos) << help;
    EXPECT_NE(conf, std::string::npos) << help;
}

// The window switched to the server with its "Books" card: the companion's metrics and the
// nightly backup line of the README work on the server book, not on an abandoned file.
TEST_F(BooksChoiceCli, TheServerChosenByTheWindowIsTheCompanionsToo) {
    const auto server = test_server_location();
    // The server location is optional; without one the test is skipped.
    if (!server) GTEST_SKIP() << "needs the suite's throwaway server";
    choose_in_books_conf(*server);
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    const CliResult metrics = run({"metrics"});
    EXPECT_EQ(metrics.status, 0) << metrics.err;
    EXPECT_NE(metrics.out.find("\"invoice_count\": 1"), std::string::npos) << metrics.out;
    // The backup of the server book is a file that --db can open as books of its own, holding the
    // invoice.
    ASSERT_EQ(run({"backup", file("nightly.db").string()}).status, 0);
    EXPECT_TRUE(lists_the_invoice({"--db", file("nightly.db").string(), "list"}));

    fs::remove(books_conf());
    // With books.conf removed, the same server chosen through the environment still holds the
    // invoice.
    setenv("TALLYFORGE_DATABASE", server->c_str(), 1);
    EXPECT_TRUE(lists_the_invoice({"list"}));
    unsetenv("TALLYFORGE_DATABASE");
    // The own file was never created during any of these steps.
    EXPECT_FALSE(fs::exists(own_database()));
}

}  // namespace
}  // namespace tallyforge::testing

// Two companions issuing at once on one book, the local file or (in the suite's server pass)
// shared books: with a {SEQ:5} pattern every number comes out exactly once, none skipped.
#include <QProcess>
#include <set>
#include <sstream>

#include "cli_runner.h"
#include "support/live_book.h"

namespace tallyforge::testing {
namespace {

// Fixture whose book is the shared server location when the suite's server pass supplies one, and
// otherwise the local books.db file in the test folder.
class IssueRaceCli : public CliTest {
protected:
    std::string book() const { return test_server_location().value_or(file("books.db").string()); }
};

TEST_F(IssueRaceCli, TwoCompanionsIssuingAtOnceGetEveryNumberOnce) {
    constexpr int PER_COMPANION = 20;
    // The pattern is set before any import, and the expected set below counts from N-00001, so no
    // number is issued in this book before the two companions run.
    ASSERT_EQ(run({"--db", book(), "settings", "--set", "number_pattern=N-{SEQ:5}"}).status, 0);
    QStringList ids[2];
    for (int n = 0; n < 2 * PER_COMPANION; ++n) {
        std::string text = SAMPLE_INVOICE;
        // The 17 characters replaced are the whole sample number "INV-20250301-0001". Each of the
        // 40 drafts gets a distinct "D-n" so every import succeeds.
        text.replace(text.find("INV-20250301-0001"), 17, "D-" + std::to_string(n));
        write_file(file("d.json"), text);
        const CliResult imported = run({"--db", book(), "import", file("d.json")});
        ASSERT_EQ(imported.status, 0) << imported.err;
        // Import prints the new id. Even n go to companion 0 and odd n to companion 1, giving each
        // 20 interleaved ids.
        ids[n % 2] << QString::fromStdString(imported.out).trimmed();
    }
    QProcess companions[2];
    // Both processes are started before either is waited on, so their issuing overlaps.
    for (int c = 0; c < 2; ++c)
        companions[c].start(QString::fromUtf8(TALLYFORGE_CLI),
                            QStringList{"--db", QString::fromStdString(book()), "issue"} + ids[c]);
    std::set<std::string> numbers;
    for (QProcess& companion : companions) {
        ASSERT_TRUE(companion.waitForFinished(120000));
        EXPECT_EQ(companion.exitCode(), 0) << companion.readAllStandardError().toStdString();
        std::istringstream lines(companion.readAllStandardOutput().toStdString());
        std::string previous;
        // Output is read as id, number pairs separated by whitespace.
        for (std::string id, number; lines >> id >> number;) {
            // The empty first `previous` sorts below any number. Plain string order works because
            // numbers are zero-padded, e.g. "N-00009" < "N-00010".
            EXPECT_LT(previous, number) << "each companion's numbers rise";
            previous = number;
            EXPECT_TRUE(numbers.insert(number).second) << number << " twice";
        }
    }
    std::set<std::string> expected;
    // Builds N-00001 through N-00040. For i = 12 the padding is 5 - 2 = 3 zeros, giving "N-00012".
    // Equality then rules out both gaps and extras.
    for (int i = 1; i <= 2 * PER_COMPANION; ++i) {
        const std::string digits = std::to_string(i);
        expected.insert("N-" + std::string(5 - digits.size(), '0') + digits);
    }
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(run({"--db", book(), "audit", "verify"}).status, 0);
}

}  // namespace
}  // namespace tallyforge::testing

// The companion's credit notes: credit with and without --line and --issue, its refusals, show's
// document type and reference, list --type and the netted metrics.
#include <gtest/gtest.h>

#include <string>

#include "cli_runner.h"
#include "core/database.h"

namespace tallyforge::testing {
namespace {

// Invoice 1 (Consulting 2 × 100, Travel 1 × 50, 10 % tax: 275) issued; invoice 2 a draft.
class CreditCommands : public CliTest {
protected:
    // Imports the sample twice, the second copy renamed to INV-20250301-0002, so the invoices get
    // ids 1 and 2. Only id 1 is issued, and the pattern CN-{SEQ:3} makes the credit numbers
    // expected below CN-001 and CN-002.
    void SetUp() override {
        write_file(file("invoice.json"), SAMPLE_INVOICE);
        ASSERT_EQ(run({"--db", db(), "import", file("invoice.json")}).status, 0);
        std::string text = SAMPLE_INVOICE;
        // 17 is the length of INV-20250301-0001, so only the number is swapped; if the text were
        // not found, replace would throw std::out_of_range.
        text.replace(text.find("INV-20250301-0001"), 17, "INV-20250301-0002");
        write_file(file("invoice.json"), text);
        ASSERT_EQ(run({"--db", db(), "import", file("invoice.json")}).status, 0);
        ASSERT_EQ(run({"--db", db(), "issue", "1"}).status, 0);
        ASSERT_EQ(run({"--db", db(), "settings", "--set", "credit_note_pattern=CN-{SEQ:3}"}).status,
                  0);
    }
    // Every run here names books.db in the temp home with --db, so the fixture's imports and the
    // tests share one file.
    std::string db() const { return file("books.db").string(); }
};

TEST_F(CreditCommands, ACreditOfLinesIsADraftUntilIssuedAndShowsWhatItCorrects) {
    const CliResult made = run({"--db", db(), "credit", "1", "--line", "1=1"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "3\n");
    const std::string shown = run({"--db", db(), "show", "3"}).out;
    const std::size_t document = shown.find("\"document\": {");
    ASSERT_NE(document, std::string::npos) << shown;
    EXPECT_NE(shown.find("\"state\": \"draft\",\n    \"type\": \"credit_note\",\n    "
                         "\"corrects\": {\n      \"id\": 1,\n      \"invoice_number\": "
                         "\"INV-20250301-0001\",\n      \"invoice_date\": \"2025-03-01\"\n    }",
                         document),
              std::string::npos)
        << shown;
    // 110.0 is one Consulting unit of 100 plus the invoice's 10 % tax of 10.
    EXPECT_NE(shown.find("\"total\": 110.0"), std::string::npos) << shown;
    EXPECT_NE(run({"--db", db(), "show", "1"}).out.find("\"type\": \"invoice\""),
              std::string::npos);

    // Issuing the credit note draws its number from the credit-note pattern set in SetUp, not from
    // the invoice pattern.
    EXPECT_EQ(run({"--db", db(), "issue", "3"}).out, "3 CN-001\n");
    // Without --line the credit takes what is left of every line, here one Consulting and one
    // Travel unit, and --issue numbers it at once as CN-002.
    const CliResult rest = run({"--db", db(), "credit", "1", "--issue"});
    ASSERT_EQ(rest.status, 0) << rest.err;
    EXPECT_EQ(rest.out, "4 CN-002\n");
    // Issued with its files kept: its PDF comes out as it was issued after the paper changed.
    ASSERT_EQ(run({"--db", db(), "export", "4", file("cn.pdf").string()}).status, 0);
    ASSERT_EQ(run({"--db", db(), "settings", "--set", "paper_size=A4"}).status, 0);
    ASSERT_EQ(run({"--db", db(), "export", "4", file("cn-again.pdf").string()}).status, 0);
    EXPECT_EQ(read_file(file("cn-again.pdf")), read_file(file("cn.pdf")));
    // rfind at position 0 only matches at the start, so this confirms the file begins with the PDF
    // signature.
    EXPECT_EQ(read_file(file("cn.pdf")).rfind("%PDF-", 0), 0u);
    // Once credit notes cover every line, the original invoice is shown in the cancelled state.
    EXPECT_NE(run({"--db", db(), "show", "1"}).out.find("\"state\": \"cancelled\""),
              std::string::npos);

    // The --type filter keeps credit notes and invoices apart in the list output, checked both
    // ways below.
    const std::string credits = run({"--db", db(), "list", "--type", "credit_note"}).out;
    const std::string invoices = run({"--db", db(), "list", "--type", "invoice"}).out;
    EXPECT_NE(credits.find("CN-002"), std::string::npos);
    EXPECT_EQ(credits.find("INV-20250301-0001"), std::string::npos);
    EXPECT_NE(invoices.find("INV-20250301-0001"), std::string::npos);
    EXPECT_EQ(invoices.find("CN-001"), std::string::npos);
    // The draft of 275 is left; the issued invoice and its two credit notes net to nothing.
    // Of the 75 paid on the invoice none is paid back yet.
    EXPECT_EQ(run({"--db", db(), "metrics"}).out,
              "{\n  \"invoice_count\": 2,\n  \"total_invoiced\": 275.0,\n  \"total_received\": "
              "150.0,\n  \"outstanding\": 125.0\n}\n");
}

// Status 1 marks a refusal by the books and 2 a malformed command line; each message is compared
// only as a prefix of standard error, so usage text may follow it.
TEST_F(CreditCommands, RefusalsExitWithOneAndASentence) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"credit", "2"},
         1,
         "Invoice INV-20250301-0002 is a draft: change it instead; only an issued invoice is "
         "corrected with a credit note.\n"},
        {{"credit", "1", "--line", "2=3"},
         1,
         "Line 2 (Travel) of invoice INV-20250301-0001 has 1 of 1 left to credit; 3 cannot be "
         "credited.\n"},
        {{"credit", "1", "--line", "0=1"}, 2, "tallyforge-cli: --line needs POSITION=QUANTITY"},
        {{"credit", "1", "--line", "1=-2"}, 2, "tallyforge-cli: --line 1 needs a quantity above 0"},
        {{"credit", "1", "--line", "1=1", "--line", "1=1"},
         2,
         "tallyforge-cli: --line 1 is given twice."},
        {{"list", "--type", "memo"},
         2,
         "tallyforge-cli: --type must be invoice or credit_note, not 'memo'."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--db", db()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // args[2] and args[3] are the command and its first argument, which exist because every
        // case gives at least two words after --db and its path.
        SCOPED_TRACE(args[2] + " " + args[3]);
        const CliResult r = run_cli(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
    // After the full credit, invoice 1 is cancelled, so a further credit gets the cancelled
    // sentence rather than a per-line left-to-credit one.
    ASSERT_EQ(run({"--db", db(), "credit", "1", "--issue"}).status, 0);
    const CliResult second = run({"--db", db(), "credit", "1"});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err,
              "Invoice INV-20250301-0001 is cancelled: a credit note has already cancelled it in "
              "full, and nothing of it is left to credit.\n");
    // The credit command's help goes to standard output and lists --issue on a line of its own.
    EXPECT_NE(run({"--db", db(), "credit", "--help"}).out.find("  --issue\n"), std::string::npos);
}

}  // namespace
}  // namespace tallyforge::testing

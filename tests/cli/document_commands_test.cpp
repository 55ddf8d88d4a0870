// The companion's issue step and trail: issue, show's document, the refusals for an issued
// invoice, list --state, the numbering pattern in settings, and audit verify and list.
#include <gtest/gtest.h>

#include <string>

#include "../core/store_fixtures.h"
#include "cli_runner.h"
#include "core/database.h"
#include "core/sha256.h"
#include "support/pdf_reader.h"

namespace tallyforge::testing {
namespace {

// Imports the sample three times as INV-20250301-0001 to -0003, giving drafts with ids 1 to 3 in
// books.db, which every run names with --db.
class DocumentCommands : public CliTest {
protected:
    void SetUp() override {
        write_file(file("invoice.json"), SAMPLE_INVOICE);
        for (const char* number : {"INV-20250301-0001", "INV-20250301-0002", "INV-20250301-0003"}) {
            std::string text = SAMPLE_INVOICE;
            // 17 is the length of the sample's invoice number, so only that number is replaced.
            text.replace(text.find("INV-20250301-0001"), 17, number);
            write_file(file("invoice.json"), text);
            ASSERT_EQ(run({"--db", db(), "import", file("invoice.json")}).status, 0);
        }
    }
    std::string db() const { return file("books.db").string(); }
};

TEST_F(DocumentCommands, IssueNumbersEachDraftAndNamesTheOneThatFails) {
    const CliResult pattern =
        run({"--db", db(), "settings", "--set", "number_pattern=RE-{YYYY}-{SEQ:4}"});
    ASSERT_EQ(pattern.status, 0) << pattern.err;
    EXPECT_NE(pattern.out.find("\"number_pattern\": \"RE-{YYYY}-{SEQ:4}\""), std::string::npos);

    // Ids are handled in the order given: 1 and 2 are numbered from the new pattern, while the
    // unknown 7 is reported on standard error and sets exit status 1 without stopping id 2.
    const CliResult issued = run({"--db", db(), "issue", "1", "7", "2"});
    EXPECT_EQ(issued.status, 1);
    EXPECT_EQ(issued.out, "1 RE-2025-0001\n2 RE-2025-0002\n");
    EXPECT_EQ(issued.err, "7: Invoice not found. It was not issued.\n");

    // A second issue of the same invoice is refused, and the message begins with the number it
    // already has.
    const CliResult again = run({"--db", db(), "issue", "1"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err.rfind("1: Invoice RE-2025-0001 was already issued on ", 0), 0u);

    // {YEAR} is not a token the pattern accepts, so the setting is refused with status 1 and the
    // error names it.
    const CliResult bad = run({"--db", db(), "settings", "--set", "number_pattern=RE-{YEAR}"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("holds {YEAR}"), std::string::npos);
}

TEST_F(DocumentCommands, AnIssuedInvoiceIsShownWithItsDocumentAndRefusesChange) {
    const std::string draft_show = run({"--db", db(), "show", "1"}).out;
    EXPECT_EQ(draft_show.find("\"document\""), std::string::npos);
    // Issuing with the default pattern keeps the imported number, INV-20250301-0001.
    ASSERT_EQ(run({"--db", db(), "issue", "1"}).out, "1 INV-20250301-0001\n");

    const std::string shown = run({"--db", db(), "show", "1"}).out;
    const std::size_t document = shown.find("\"document\": {");
    ASSERT_NE(document, std::string::npos) << shown;
    EXPECT_NE(shown.find("\"state\": \"issued\"", document), std::string::npos);
    EXPECT_NE(shown.find("\"number_pattern\": \"INV-{YYYY}{MM}{DD}-{SEQ:4}\"", document),
              std::string::npos);
    const std::size_t at = shown.find("\"issued_at\": \"", document);
    ASSERT_NE(at, std::string::npos);
    // 14 skips past the "issued_at": " text, which is 14 characters long, and the next 10
    // characters are the YYYY-MM-DD day that the refusal sentence quotes.
    const std::string day = shown.substr(at + 14, 10);

    const std::string sentence = "Invoice INV-20250301-0001 was issued on " + day +
                                 " and can no longer be changed. Correct it with a credit note.\n";
    const CliResult deleted = run({"--db", db(), "delete", "1"});
    EXPECT_EQ(deleted.status, 1);
    EXPECT_EQ(deleted.err, sentence);
    write_file(file("shown.json"), shown);
    // Importing the shown JSON back over id 1 is refused with the same sentence as deleting it.
    const CliResult imported = run({"--db", db(), "import", file("shown.json"), "--id", "1"});
    EXPECT_EQ(imported.status, 1);
    EXPECT_EQ(imported.err, sentence);

    // A payment can still be recorded on an issued invoice, and its status then reads Paid.
    EXPECT_EQ(run({"--db", db(), "mark-paid", "1"}).status, 0);
    EXPECT_NE(run({"--db", db(), "show", "1"}).out.find("\"status\": \"Paid\""), std::string::npos);
    EXPECT_EQ(run({"--db", db(), "delete", "3"}).status, 0);  // a draft goes as ever

    const std::string issued = run({"--db", db(), "list", "--state", "issued"}).out;
    const std::string drafts = run({"--db", db(), "list", "--state", "draft"}).out;
    EXPECT_NE(issued.find("INV-20250301-0001"), std::string::npos);
    EXPECT_EQ(issued.find("INV-20250301-0002"), std::string::npos);
    EXPECT_NE(drafts.find("INV-20250301-0002"), std::string::npos);
    EXPECT_EQ(drafts.find("INV-20250301-0001"), std::string::npos);
    EXPECT_EQ(run({"--db", db(), "list", "--state", "cancelled"}).out, "[]\n");
    // final is not a state the command accepts, so it is a usage error with status 2.
    EXPECT_EQ(run({"--db", db(), "list", "--state", "final"}).status, 2);
}

TEST_F(DocumentCommands, AuditVerifiesTheChainAndListsTheEvents) {
    // Two issues, one payment and one draft deletion make the four events; the payment comes
    // third, so it is event 3.
    ASSERT_EQ(run({"--db", db(), "issue", "1", "2"}).status, 0);
    ASSERT_EQ(run({"--db", db(), "mark-paid", "2"}).status, 0);
    ASSERT_EQ(run({"--db", db(), "delete", "3"}).status, 0);
    const CliResult verified = run({"--db", db(), "audit", "verify"});
    EXPECT_EQ(verified.status, 0);
    EXPECT_EQ(verified.out, "The trail of 4 events is intact.\n");

    const std::string listed = run({"--db", db(), "audit", "list", "--invoice", "2"}).out;
    EXPECT_NE(listed.find("\"action\": \"issue\""), std::string::npos) << listed;
    EXPECT_NE(listed.find("\"action\": \"payment\""), std::string::npos);
    EXPECT_EQ(listed.find("\"action\": \"delete draft\""), std::string::npos);
    EXPECT_EQ(run({"--db", db(), "audit", "check"}).status, 2);
    EXPECT_EQ(run({"--db", db(), "audit", "verify", "--invoice", "2"}).status, 2);

    // Drops the trigger named audit_event_update and then edits event 3's figures directly, so
    // verify finds a changed row, exits with 1 and names the event and its invoice.
    raw_exec(db(),
             "DROP TRIGGER audit_event_update; UPDATE audit_events SET figures = '' WHERE id = 3");
    const CliResult tampered = run({"--db", db(), "audit", "verify"});
    EXPECT_EQ(tampered.status, 1);
    EXPECT_EQ(tampered.err.rfind("Event 3 (payment of invoice INV-20250301-0002, ", 0), 0u)
        << tampered.err;
}

TEST_F(DocumentCommands, AnIssuedInvoiceExportsTheKeptPdfByteForByte) {
    ASSERT_EQ(run({"--db", db(), "issue", "1"}).status, 0);
    ASSERT_EQ(run({"--db", db(), "export", "1", file("issued.pdf")}).status, 0);
    const std::string issued = read_file(file("issued.pdf"));
    const std::string events = run({"--db", db(), "audit", "list", "--invoice", "1"}).out;
    // The audit entry lists the SHA-256 of the kept PDF, which matches the hash of the exported
    // file.
    EXPECT_NE(events.find("kept_pdf=" + sha256::hex(issued)), std::string::npos) << events;

    // A fresh PDF would now be on A4: the issued one stays what was issued, on every path.
    ASSERT_EQ(run({"--db", db(), "settings", "--set", "paper_size=a4"}).status, 0);
    ASSERT_EQ(run({"--db", db(), "export", "1", file("again.pdf")}).status, 0);
    EXPECT_EQ(read_file(file("again.pdf")), issued);
    ASSERT_EQ(run({"--db", db(), "export-all", file("all").string()}).status, 0);
    // export-all names each file by its invoice number and writes the kept bytes for the issued
    // invoice.
    EXPECT_EQ(read_file(file("all") / "INV-20250301-0001.pdf"), issued);
    // A draft, and a kind that is not kept, are made afresh.
    EXPECT_NEAR(PdfReader::from_file(file("all") / "INV-20250301-0002.pdf").page_width(0),
                595.276, 0.01);
    // The issued PDF was made before the paper size changed, so it is on Letter, 612 points wide.
    EXPECT_NEAR(PdfReader::from_file(file("issued.pdf")).page_width(0), 612, 0.01);
    // A JSON export is not a kept file, yet it still carries the issued number.
    ASSERT_EQ(run({"--db", db(), "export", "1", file("issued.json")}).status, 0);
    EXPECT_NE(read_file(file("issued.json")).find("\"invoice_number\": \"INV-20250301-0001\""),
              std::string::npos);
}

}  // namespace
}  // namespace tallyforge::testing

// The files kept at an issue, on whichever engine the suite runs against: stored in the issuing
// transaction with their hashes in the issue event, given back byte for byte, frozen with the
// invoice, checked by audit verify, carried by backup and restore.
#include "core/kept_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audit_trail.h"
#include "core/base64.h"
#include "core/database.h"
#include "core/document_state.h"
#include "core/errors.h"
#include "core/numbering.h"
#include "core/sha256.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace trail = tallyforge::audit_trail;
namespace base64 = tallyforge::base64;
using tallyforge::UserError;
using tallyforge::testing::error_of;
using tallyforge::testing::live_exec;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::StoreTest;
using tallyforge::testing::test_server_location;

namespace {

// Round trips cover no padding, one and two padding characters, and bytes that are no text (NUL,
// 0xff, 0x80).
TEST(Base64, EncodesAndDecodesTheStandardsVectorsAndRefusesWhatIsNoBase64) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\x80", 3), "AP+A"},
    };
    for (const auto& [bytes, text] : vectors) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64::encode(bytes), text);
        EXPECT_EQ(base64::decode(text), bytes);
    }
    // Refused, in order: a length that is not a multiple of four, three padding characters,
    // padding before data, padding at the start, a character outside the alphabet, and data after
    // padding. Each gives nullopt rather than throwing.
    for (const char* bad : {"Zg=", "Z===", "Zm=v", "=AAA", "Zm9v!A==", "Zg==Zg=="}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(base64::decode(bad), std::nullopt);
    }
}

// A PDF's bytes are no text: NUL, high bytes and line ends must come back unchanged.
const std::string PDF_HEAD("%PDF-1.4\n%\xe2\xe3\xcf\xd3\r\n\0\x01", 20);

// The fixture drafts invoices and issues them with a maker of kept files.
class KeptFiles : public StoreTest {
protected:
    // A draft with a single line of 10 times 2, matching its total of 20.
    std::int64_t draft(const std::string& number) {
        return db::save_invoice(make_invoice(number, "Acme", 20.0, "2026-03-01"),
                                {make_item("Bolts", 10.0, 2.0)});
    }
    // What the writers would make, marked with the final number so the test sees it was used.
    db::KeptFileMaker maker(std::int64_t id) {
        // The maker carries the stored revision and updated_at, which the issue compares against
        // the invoice as it then stands to detect a change since it was read.
        const auto stored = db::get_invoice(id);
        // The callback receives the number the issue assigns and appends it to each file's bytes,
        // so the test sees which number was passed in.
        return {stored.invoice.revision, stored.invoice.updated_at, [](const std::string& number) {
                    return std::vector<db::KeptFile>{{db::KEPT_PDF, PDF_HEAD + number},
                                                     {"xrechnung-cii", "<Invoice>" + number}};
                }};
    }
    // Returns the number issue_invoice assigns.
    std::string issue(std::int64_t id) {
        const db::KeptFileMaker kept = maker(id);
        return db::issue_invoice(id, &kept);
    }
};

TEST_F(KeptFiles, AnIssueKeepsTheFilesMadeWithItsNumberAndRecordsTheirHashes) {
    // With pattern RE-{SEQ:3}, the first issue is RE-001, not the draft's D-1.
    db::save_number_pattern("RE-{SEQ:3}");
    const std::int64_t id = draft("D-1");
    EXPECT_EQ(issue(id), "RE-001");

    const auto pdf = db::load_kept_file(id, db::KEPT_PDF);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->bytes, PDF_HEAD + "RE-001");
    const auto xml = db::load_kept_file(id, "xrechnung-cii");
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->bytes, "<Invoice>RE-001");
    // A kind the maker did not produce is not stored.
    EXPECT_FALSE(db::load_kept_file(id, "peppol-ubl"));

    // The issue event's figures hold ";kept_<kind>=" followed by the SHA-256 hex of each stored
    // file's bytes.
    const auto events = trail::list_events(id);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].figures.find(";kept_pdf=" + tallyforge::sha256::hex(pdf->bytes)),
              std::string::npos);
    EXPECT_NE(events[0].figures.find(";kept_xrechnung-cii=" + tallyforge::sha256::hex(xml->bytes)),
              std::string::npos);
    // The pattern's change and the issue.
    EXPECT_EQ(trail::verify_trail().sentence(), "The trail of 2 events is intact.");

    // A draft keeps nothing; an issue without a maker keeps nothing either.
    const std::int64_t other = draft("D-2");
    EXPECT_FALSE(db::load_kept_file(other, db::KEPT_PDF));
    db::issue_invoice(other);
    EXPECT_FALSE(db::load_kept_file(other, db::KEPT_PDF));
    EXPECT_FALSE(trail::verify_trail().fault);
}

// Both refusals prefix the reason with "Invoice D-1 cannot be issued:". Afterwards the invoice is
// still a draft with no kept file and no event, and the next issue still gets RE-001.
TEST_F(KeptFiles, FilesThatCannotBeMadeOrAnInvoiceChangedSinceItWasReadLeaveADraft) {
    db::save_number_pattern("RE-{SEQ:3}");
    const std::int64_t id = draft("D-1");
    // The revision and updated_at are current, so only the callback's exception stops this issue.
    const db::KeptFileMaker failing{db::get_invoice(id).invoice.revision,
                                    db::get_invoice(id).invoice.updated_at,
                                    [](const std::string&) -> std::vector<db::KeptFile> {
                                        throw UserError("its logo cannot be read.");
                                    }};
    EXPECT_EQ(error_of([&] { db::issue_invoice(id, &failing); }),
              "Invoice D-1 cannot be issued: its logo cannot be read.");

    const db::KeptFileMaker stale = maker(id);
    // Saving again after the maker was built moves the invoice past the reading the maker carries.
    db::save_invoice(make_invoice("D-1", "Acme & Sons", 20.0, "2026-03-01"),
                     {make_item("Bolts", 10.0, 2.0)}, id);
    EXPECT_EQ(error_of([&] { db::issue_invoice(id, &stale); }),
              "Invoice D-1 cannot be issued: it was changed by another program or desk while it "
              "was being issued. Open it again and issue it.");

    EXPECT_EQ(db::load_document(id).state, db::DRAFT);
    EXPECT_FALSE(db::load_kept_file(id, db::KEPT_PDF));
    EXPECT_TRUE(trail::list_events(id).empty());
    // No number was taken by the failures.
    EXPECT_EQ(issue(id), "RE-001");
}

// Each statement is refused by the engine itself with "Issued invoices are final": changing
// content, deleting, and adding a kind the issue did not keep.
TEST_F(KeptFiles, TheEnginesRefuseToChangeAKeptFile) {
    const std::int64_t id = draft("D-1");
    issue(id);
    const std::string n = std::to_string(id);
    for (const std::string& sql :
         {"UPDATE issued_files SET content = 'AAAA' WHERE invoice_id = " + n,
          "DELETE FROM issued_files WHERE invoice_id = " + n,
          "INSERT INTO issued_files (invoice_id, kind, sha256, content) VALUES (" + n +
              ", 'peppol-ubl', '', '')"}) {
        SCOPED_TRACE(sql);
        EXPECT_NE(error_of([&] { live_exec(sql); }).find("Issued invoices are final"),
                  std::string::npos);
    }
}

TEST_F(KeptFiles, AuditVerifyNamesAChangedOrMissingKeptFile) {
    const std::int64_t id = draft("D-1");
    issue(id);
    const std::string n = std::to_string(id);
    // The rules that freeze kept files are dropped so the rows can be tampered with. The server
    // engine has one trigger and the file engine has separate update and delete triggers.
    if (test_server_location())
        live_exec("DROP TRIGGER tallyforge_issued_invoice_part_issued_files ON issued_files");
    else
        live_exec(
            "DROP TRIGGER issued_issued_files_update; DROP TRIGGER issued_issued_files_delete");

    // The bytes changed, with or without the hash beside them changed to match.
    const std::string other = base64::encode(PDF_HEAD + "D-9");
    // The same sentence for new bytes and for new bytes with a matching hash column, because
    // verify checks the bytes against the hash recorded in event 1, not against the row's own
    // hash.
    const std::string changed = "The kept PDF of invoice id " + n +
                                " (D-1) does not match the hash recorded in event 1: it was "
                                "changed after its issue.";
    for (const std::string& sql :
         {"UPDATE issued_files SET content = '" + other + "' WHERE kind = 'pdf'",
          "UPDATE issued_files SET sha256 = '" + tallyforge::sha256::hex(PDF_HEAD + "D-9") +
              "' WHERE kind = 'pdf'"}) {
        live_exec(sql);
        EXPECT_EQ(trail::verify_trail().sentence(), changed);
    }
    // Content that is not valid base64 also counts as changed.
    live_exec("UPDATE issued_files SET content = 'not base64!' WHERE kind = 'pdf'");
    EXPECT_EQ(trail::verify_trail().sentence(), changed);

    // With both rows gone, the sentence names the PDF as missing.
    live_exec("DELETE FROM issued_files WHERE kind = 'xrechnung-cii'");
    live_exec("DELETE FROM issued_files WHERE kind = 'pdf'");
    EXPECT_EQ(trail::verify_trail().sentence(), "The kept PDF of invoice D-1 (id " + n +
                                                    "), recorded in event 1, is missing from "
                                                    "the book.");
}

TEST_F(KeptFiles, BackupAndRestoreCarryTheKeptFiles) {
    const std::int64_t id = draft("D-1");
    issue(id);
    // The backup file is written under the fixture's temporary home.
    const auto backup = home_.root() / "kept.db";
    db::backup_database(backup);
    db::restore_database(backup);
    const auto pdf = db::load_kept_file(id, db::KEPT_PDF);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->bytes, PDF_HEAD + "D-1");
    // After restore, the bytes, the trail and the freeze on kept files are all back.
    EXPECT_FALSE(trail::verify_trail().fault);
    // What was restored is as frozen as before.
    EXPECT_NE(error_of([&] {
                  live_exec("DELETE FROM issued_files WHERE invoice_id = " + std::to_string(id));
              }).find("Issued invoices are final"),
              std::string::npos);
}

// A book made before the kept files opens and gets their table, with its rules, at start.
TEST_F(KeptFiles, ABookWithoutTheirTableGetsItAtStart) {
    // Dropping the table gives a book without it; initialize_database creates it again, and the
    // refused delete shows its freeze rule came with it.
    live_exec("DROP TABLE issued_files");
    db::initialize_database();
    const std::int64_t id = draft("D-1");
    issue(id);
    ASSERT_TRUE(db::load_kept_file(id, db::KEPT_PDF));
    EXPECT_NE(error_of([&] {
                  live_exec("DELETE FROM issued_files WHERE invoice_id = " + std::to_string(id));
              }).find("Issued invoices are final"),
              std::string::npos);
}

}  // namespace

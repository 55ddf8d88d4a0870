// settings, backup, restore, register, next-number, recent and the choice of database file.
#include <sqlite3.h>

#include <regex>

#include "cli_runner.h"
#include "support/pdf_reader.h"
#include "support/xlsx_reader.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

// Most tests here pass no --db, so the program works on its own database under the temp home's
// LOCALAPPDATA; the last test shows that --db leaves that file alone.
class DataCommands : public CliTest {
protected:
    // Imports the sample under another number, customer and status.
    void import_invoice(const std::string& number, const std::string& status) {
        std::string text = SAMPLE_INVOICE;
        // 17 is the length of INV-20250301-0001; the rest of the sample stays as it is.
        text.replace(text.find("INV-20250301-0001"), 17, number);
        // 9 covers "Partial" with its two quotes, which are written back around the new status.
        text.replace(text.find("\"Partial\""), 9, "\"" + status + "\"");
        write_file(file(number + ".json"), text);
        // Runs without --db, so the invoice lands in the program's own database.
        const CliResult r = run({"import", file(number + ".json")});
        ASSERT_EQ(r.status, 0) << r.err;
    }
};

// The printed JSON shows business_name losing its surrounding spaces while currency_symbol keeps
// them, and every key that was not set keeping its default.
TEST_F(DataCommands, SettingsChangeOnlyTheGivenKeysThroughTheStoresNormalisation) {
    const CliResult first = run({"settings", "--set", "business_name=  Acme Ltd  ", "--set",
                                 "currency_symbol= € ", "--set", "default_due_days=14"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(
        first.out,
        "{\n  \"id\": 1,\n  \"business_name\": \"Acme Ltd\",\n  \"business_address\": \"\",\n"
        "  \"business_phone\": \"\",\n  \"business_email\": \"\",\n  \"website\": \"\",\n"
        "  \"logo_path\": \"\",\n  \"default_tax_rate\": 0.0,\n  \"default_due_days\": 14,\n"
        "  \"currency_symbol\": \" € \",\n  \"payment_terms\": \"Thank you for your business.\",\n"
        "  \"theme\": \"system\",\n  \"seller_street\": \"\",\n  \"seller_postcode\": \"\",\n"
        "  \"seller_city\": \"\",\n  \"seller_country\": \"\",\n  \"seller_vat_id\": \"\",\n"
        "  \"seller_tax_number\": \"\",\n  \"seller_endpoint\": \"\",\n"
        "  \"seller_endpoint_scheme\": \"\",\n  \"seller_contact_name\": \"\",\n"
        "  \"seller_contact_phone\": \"\",\n  \"seller_contact_email\": \"\",\n  \"iban\": \"\",\n"
        "  \"bic\": \"\",\n  \"currency_code\": \"\",\n  \"paper_size\": \"\",\n"
        "  \"number_pattern\": \"INV-{YYYY}{MM}{DD}-{SEQ:4}\",\n"
        "  \"credit_note_pattern\": \"CN-{YYYYMMDD}-{SEQ:4}\",\n  \"language\": \"system\"\n}\n");

    // A later change keeps what was set before; empty values take the store's fallbacks.
    const CliResult second = run({"settings", "--set", "theme=  dark ", "--set",
                                  "currency_symbol=", "--set", "default_tax_rate=7.5"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("\"business_name\": \"Acme Ltd\""), std::string::npos);
    EXPECT_NE(second.out.find("\"default_due_days\": 14,"), std::string::npos);
    // The emptied currency_symbol comes back as $, the store's fallback, while the theme value is
    // trimmed to dark.
    EXPECT_NE(second.out.find("\"currency_symbol\": \"$\""), std::string::npos);
    EXPECT_NE(second.out.find("\"default_tax_rate\": 7.5,"), std::string::npos);
    EXPECT_NE(second.out.find("\"theme\": \"dark\""), std::string::npos);

    // A value the store cannot convert changes nothing.
    const CliResult bad =
        run({"settings", "--set", "theme=light", "--set", "default_tax_rate=lots"});
    // The bad tax rate fails the whole command with status 1, so theme=light, given first, is not
    // stored either, and settings still prints the second result.
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "Default tax rate must contain a valid number.\n");
    EXPECT_EQ(run({"settings"}).out, second.out);

    // Numbers are read as the settings page reads them: 0 days falls back to 30, a fraction
    // is cut, a negative amount is refused.
    EXPECT_NE(run({"settings", "--set", "default_due_days=0"}).out.find("\"default_due_days\": 30,"),
              std::string::npos);
    // 14.9 is cut to 14, not rounded up to 15.
    EXPECT_NE(run({"settings", "--set", "default_due_days=14.9"}).out.find("\"default_due_days\": 14,"),
              std::string::npos);
    const CliResult negative = run({"settings", "--set", "default_tax_rate=-1"});
    EXPECT_EQ(negative.status, 1);
    EXPECT_EQ(negative.err, "Default tax rate cannot be negative.\n");
    // A due period too large for a whole number is refused, and nothing changes.
    const std::string before = run({"settings"}).out;
    // 1e30 parses as a number but cannot be a whole day count, so it gets the same sentence as a
    // non-number, and theme=light given with it is dropped.
    const CliResult huge = run({"settings", "--set", "theme=light", "--set", "default_due_days=1e30"});
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "Default due days must contain a valid number.\n");
    EXPECT_EQ(run({"settings"}).out, before);
}

// The window's language is this user's, kept beside the books' choice rather than in a book:
// set, printed last, back to "system", and refused when it names no language of the window.
TEST_F(DataCommands, TheWindowsLanguageIsSetPrintedAndChecked) {
    // The cases run in order against one home folder. en is the last accepted value, which is why
    // each refused case expects en still to be printed.
    const struct {
        std::string value;
        int status;
        std::string printed;
    } cases[] = {
        {"de", 0, "\"language\": \"de\"\n}"},
        {"fr", 0, "\"language\": \"fr\"\n}"},
        {"system", 0, "\"language\": \"system\"\n}"},
        {"en", 0, "\"language\": \"en\"\n}"},
        {"es", 2, ""},
        {"DE", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const CliResult r = run({"settings", "--set", "language=" + c.value});
        ASSERT_EQ(r.status, c.status) << r.err;
        // A language outside the window's list is a usage error with status 2, unlike the store's
        // refusals, which exit with 1.
        if (c.status != 0) {
            EXPECT_NE(r.err.find("language must be system, en, de or fr"), std::string::npos)
                << r.err;
            // A refused value leaves the last choice in place.
            EXPECT_NE(run({"settings"}).out.find("\"language\": \"en\"\n}"), std::string::npos);
            continue;
        }
        EXPECT_NE(r.out.find(c.printed), std::string::npos) << r.out;
        // Kept for the next run (and the window's next start).
        EXPECT_NE(run({"settings"}).out.find(c.printed), std::string::npos);
    }
}

// The paper size is a setting of the book's documents: stored as "letter" or "a4" whatever
// the letter case typed, refused otherwise before anything changes, and followed by every PDF
// the companion exports from the book. Rendering a file works without the book, on Letter.
TEST_F(DataCommands, PaperSizeSettingLaysOutTheExportedPdfs) {
    // Spaces are trimmed and the letter case is lowered, so " A4 " is stored as a4.
    const CliResult set = run({"settings", "--set", "paper_size= A4 "});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_NE(set.out.find("  \"paper_size\": \"a4\",\n"), std::string::npos) << set.out;
    // An unknown size fails with status 2 before any key is written, so the theme stays system, as
    // the next check shows.
    const CliResult bad = run({"settings", "--set", "theme=dark", "--set", "paper_size=A5"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind("tallyforge-cli: paper_size must be letter or a4, not 'A5'.\n", 0), 0u)
        << bad.err;
    EXPECT_NE(run({"settings"}).out.find("\"theme\": \"system\""), std::string::npos);

    import_invoice("INV-A4", "Unpaid");
    ASSERT_EQ(run({"export", "1", file("a4.pdf")}).status, 0);
    // 595.276 by 841.89 points is an A4 page; both export and export-all follow the setting.
    EXPECT_NEAR(PdfReader::from_file(file("a4.pdf")).page_width(0), 595.276, 0.01);
    ASSERT_EQ(run({"export-all", file("all")}).status, 0);
    EXPECT_NEAR(PdfReader::from_file(file("all/INV-A4.pdf")).page_height(0), 841.89, 0.01);
    ASSERT_EQ(run({"settings", "--set", "paper_size=letter"}).status, 0);
    ASSERT_EQ(run({"export", "1", file("letter.pdf")}).status, 0);
    // 612 points is the width of a Letter page.
    EXPECT_NEAR(PdfReader::from_file(file("letter.pdf")).page_width(0), 612, 0.01);
}

// The backup holds only INV-A and the default settings, so restoring it drops INV-B and the later
// business name.
TEST_F(DataCommands, BackupAndRestoreBringBackTheSavedState) {
    import_invoice("INV-A", "Unpaid");
    ASSERT_EQ(run({"backup", file("backups/first.db")}).status, 0);
    import_invoice("INV-B", "Unpaid");
    run({"settings", "--set", "business_name=Later"});

    const CliResult restored = run({"restore", file("backups/first.db")});
    ASSERT_EQ(restored.status, 0) << restored.err;
    const std::string listed = run({"list"}).out;
    EXPECT_NE(listed.find("INV-A"), std::string::npos);
    EXPECT_EQ(listed.find("INV-B"), std::string::npos);
    EXPECT_NE(run({"settings"}).out.find("\"business_name\": \"\""), std::string::npos);
}

TEST_F(DataCommands, RestoreRefusesFilesThatAreNoBackup) {
    import_invoice("INV-A", "Unpaid");
    write_file(file("notes.db"),
               "just some text, long enough to be no database at all........"
               "................................................................");
    write_file(file("empty.db"), "");
    {
        // other.db is a valid SQLite database holding an unrelated table, and it must still be
        // refused as no backup.
        sqlite3* db = nullptr;
        sqlite3_open(file("other.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE things (id INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    struct Case {
        fs::path source;
        std::string err;
    };
    const Case cases[] = {
        {file("missing.db"), file("missing.db").string() + "\n"},
        {file("notes.db"), "The selected file is not a valid Zelvio invoice backup.\n"},
        {file("empty.db"), "The selected file is not a valid Zelvio invoice backup.\n"},
        {file("other.db"), "The selected file is not a valid Zelvio invoice backup.\n"},
    };
    // A missing source is reported by its path alone; the text file, the empty file and the
    // foreign database share one sentence.
    for (const Case& c : cases) {
        const CliResult r = run({"restore", c.source});
        SCOPED_TRACE(c.source.string());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
    }
    // The refused restore does not create the missing file, and the invoice imported earlier is
    // still listed.
    EXPECT_FALSE(fs::exists(file("missing.db")));
    EXPECT_NE(run({"list"}).out.find("INV-A"), std::string::npos);
}

TEST_F(DataCommands, RegisterListsTheMatchingInvoicesInTheSettingsCurrency) {
    import_invoice("INV-A", "Paid");
    import_invoice("INV-B", "Unpaid");
    import_invoice("INV-C", "Paid");
    run({"settings", "--set", "currency_symbol=€"});

    // The upper-case .XLSX extension is accepted, and the file is written into the reg folder,
    // which the test never creates itself.
    const CliResult r = run({"register", file("reg/paid.XLSX"), "--status", "Paid"});
    ASSERT_EQ(r.status, 0) << r.err;
    const XlsxSheet sheet(XlsxFile(file("reg/paid.XLSX")));
    // A1:H3 spans a header row and the two Paid invoices across columns A to H; INV-B, which is
    // unpaid, is left out.
    EXPECT_EQ(sheet.attribute("autoFilter", "ref"), "A1:H3");
    // The list's order: same date, so the newest id first.
    EXPECT_EQ(sheet.text("A2"), "INV-C");
    EXPECT_EQ(sheet.text("A3"), "INV-A");
    EXPECT_FALSE(sheet.has_cell("A4"));
    // The amount column's format uses the € from settings, not the $ stored on each imported
    // invoice.
    EXPECT_EQ(sheet.style("E2").number_format, "\"€\"#,##0.00");

    // As on the history page, nothing matching means no file.
    const CliResult none = run({"register", file("reg/void.xlsx"), "--status", "Void"});
    // With no matching invoice the command exits with 1 and writes no file.
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "There are no matching invoices to export.\n");
    EXPECT_FALSE(fs::exists(file("reg/void.xlsx")));
    // A .pdf target is a usage error, status 2.
    EXPECT_EQ(run({"register", file("reg/all.pdf")}).status, 2);
}

TEST_F(DataCommands, NextNumberAndRecentInvoices) {
    EXPECT_EQ(run({"next-number", "2025-03-01"}).out, "INV-20250301-0001\n");
    import_invoice("INV-20250301-0001", "Unpaid");
    import_invoice("INV-20250301-0041", "Unpaid");
    // The next number is one above the day's highest sequence, 41, not one above the count of the
    // two invoices.
    EXPECT_EQ(run({"next-number", "2025-03-01"}).out, "INV-20250301-0042\n");
    // Without a date the number still has eight date digits and starts again at 0001.
    EXPECT_TRUE(std::regex_match(run({"next-number"}).out, std::regex("INV-[0-9]{8}-0001\n")));

    const std::string recent = run({"recent", "--limit", "1"}).out;
    // Exactly one opening brace means a single invoice printed as a flat object with no nested
    // parts.
    EXPECT_EQ(std::count(recent.begin(), recent.end(), '{'), 1) << recent;
    // The one most recent invoice is the one imported last, id 2.
    EXPECT_NE(recent.find("\"invoice_number\": \"INV-20250301-0041\""), std::string::npos);
    EXPECT_EQ(recent.find("\"due_date\""), std::string::npos);  // the short form
    // A limit of 0 prints an empty array, not every invoice.
    EXPECT_EQ(run({"recent", "--limit", "0"}).out, "[]\n");
}

TEST_F(DataCommands, DbOptionChoosesTheFileAndTheProgramsOwnIsLeftAlone) {
    const fs::path db = file("books/other.db");
    fs::create_directories(db.parent_path());
    // The test creates the books folder first; metrics alone is enough to create the database file
    // at the --db path.
    const CliResult r = run({"--db", db, "metrics"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(db));
    EXPECT_FALSE(fs::exists(own_database()));

    import_invoice("INV-OWN", "Unpaid");
    EXPECT_TRUE(fs::exists(own_database()));
    // The invoice imported without --db is not in the --db file, and only the program's own
    // database lists it.
    EXPECT_EQ(run({"--db", db, "list"}).out, "[]\n");
    EXPECT_NE(run({"list"}).out.find("INV-OWN"), std::string::npos);
}

}  // namespace
}  // namespace tallyforge::testing

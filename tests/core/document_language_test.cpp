// The document language of invoices and customers in the book, on whichever engine the suite
// runs against: kept with the save, read back with the invoice and by the customer lookup,
// nothing stored for English, refused when unknown, final once issued, carried by credit notes
// and by backup and restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/book_sql.h"
#include "core/credit_notes.h"
#include "core/database.h"
#include "core/document_language_sql.h"
#include "core/document_state.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::InvoiceRecord;
using tallyforge::testing::error_of;
using tallyforge::testing::live_exec;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::StoreTest;

namespace {

class DocumentLanguages : public StoreTest {
protected:
    // Builds an invoice with a total of 20.0 dated 2026-03-01 and sets its language. Tests that
    // pass no customer all share the customer "Acme".
    static InvoiceRecord invoice(const std::string& number, const std::string& language,
                                 const std::string& customer = "Acme") {
        InvoiceRecord r = make_invoice(number, customer, 20.0, "2026-03-01");
        r.document_language = language;
        return r;
    }
    // Without an id this saves a new invoice; with one it saves over that invoice, as the re-saves
    // below rely on. Every save carries the same single "Bolts" line, so only the language differs
    // between saves. Returns the invoice's id.
    static std::int64_t save(const InvoiceRecord& r, std::optional<std::int64_t> id = {}) {
        return db::save_invoice(r, {make_item("Bolts", 10.0, 2.0)}, id);
    }
    // The rows of one of the languages' tables, as "id=language" in key order.
    static std::vector<std::string> rows(const char* table) {
        std::vector<std::string> out;
        // Column 0 is read as the key and column 1 as the language, and nulls become empty
        // strings. An invoice 3 in German gives "3=de". ORDER BY 1 sorts by that key.
        db::run_book_work(false, [&](db::BookSql& sql) {
            for (const db::SqlRow& row :
                 sql.query(std::string("SELECT * FROM ") + table + " ORDER BY 1"))
                out.push_back(row[0].value_or("") + "=" + row[1].value_or(""));
        });
        return out;
    }
    // Reads the whole invoice back through the single-invoice path, so each check sees what a
    // later open of that invoice would see.
    static std::string language_of(std::int64_t id) {
        return db::get_invoice(id).invoice.record.document_language;
    }
};

TEST_F(DocumentLanguages, ASaveKeepsTheLanguageAndTheInvoiceReadsItBack) {
    struct Case {
        const char* first;
        const char* then;
    };
    // Each pair is saved first with "first", then again under the same id with "then". This covers
    // keeping English, keeping German, changing one stored language for another, leaving a stored
    // language for English, and leaving English for a stored one.
    const Case cases[] = {{"en", "en"}, {"de", "de"}, {"fr", "de"}, {"de", "en"}, {"en", "fr"}};
    int n = 0;
    std::vector<std::string> kept;
    std::vector<std::int64_t> ids;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.then);
        // Numbers L-1 to L-5 keep the invoices apart, and each re-save reuses its invoice's
        // number.
        const std::string number = "L-" + std::to_string(++n);
        const std::int64_t id = save(invoice(number, c.first));
        EXPECT_EQ(language_of(id), c.first);
        save(invoice(number, c.then), id);
        EXPECT_EQ(language_of(id), c.then);
        // A one-id batch read must agree with get_invoice on the same invoice.
        const auto batch = db::get_invoices({id});
        ASSERT_TRUE(batch.at(0));
        EXPECT_EQ(batch[0]->invoice.record.document_language, c.then);
        // The expected table rows are only the final non-English languages, pushed in save order.
        // With these cases that is the second and third invoice as "de" and the fifth as "fr".
        if (std::string(c.then) != "en") kept.push_back(std::to_string(id) + "=" + c.then);
        ids.push_back(id);
    }
    // A batch read, with an invoice that is not there, gives each its own language.
    ids.push_back(9999);
    // The 9999 entry is never saved, so the batch keeps one slot per id and leaves the last one
    // empty.
    const auto batch = db::get_invoices(ids);
    ASSERT_EQ(batch.size(), ids.size());
    EXPECT_FALSE(batch.back());
    // The loop stops before the missing slot. cases[i] lines up with batch[i] because each case
    // pushed exactly one id.
    for (std::size_t i = 0; i + 1 < batch.size(); ++i) {
        ASSERT_TRUE(batch[i]);
        EXPECT_EQ(batch[i]->invoice.record.document_language, cases[i].then) << i;
    }
    // English is kept as no row at all; the others as one row per invoice.
    EXPECT_EQ(rows(db::document_language_sql::INVOICE_TABLE), kept);
}

TEST_F(DocumentLanguages, TheCustomerLookupGivesTheLanguageOfTheCustomersLatestInvoice) {
    save(invoice("L-1", "de", "Müller GmbH"));
    save(invoice("L-2", "fr", "Dupont SA"));
    save(invoice("L-3", "en", "Acme"));
    // Gives the language only when exactly one customer matches, and otherwise "(N found)", so a
    // wrong match count fails with a readable value.
    const auto language_of_customer = [](const std::string& name) {
        const auto found = db::list_customers(name);
        return found.size() == 1 ? found[0].document_language
                                 : "(" + std::to_string(found.size()) + " found)";
    };
    // The lookup is given only part of the name, so this relies on list_customers matching
    // "Müller" inside "Müller GmbH".
    EXPECT_EQ(language_of_customer("Müller"), "de");
    EXPECT_EQ(language_of_customer("Dupont"), "fr");
    EXPECT_EQ(language_of_customer("Acme"), "en");
    // A later invoice to the same customer changes it, back to English too.
    const std::int64_t again = save(invoice("L-4", "fr", "Müller GmbH"));
    EXPECT_EQ(language_of_customer("Müller"), "fr");
    // Saving L-4 over itself in English moves Müller back to English.
    save(invoice("L-4", "en", "Müller GmbH"), again);
    EXPECT_EQ(language_of_customer("Müller"), "en");
    // Acme was only ever English, and Müller ended in English, so Dupont's "fr" is the only stored
    // row.
    EXPECT_EQ(rows(db::document_language_sql::CUSTOMER_TABLE).size(), 1u);  // Dupont's
}

TEST_F(DocumentLanguages, AnUnknownLanguageIsRefusedBeforeAnythingIsWritten) {
    const std::int64_t id = save(invoice("L-1", "de"));
    // Case, a trailing space, an empty value and a full language name are all refused. The check
    // is exact, with no trimming or case folding.
    for (const char* bad : {"es", "", "EN", "de ", "german"}) {
        SCOPED_TRACE(bad);
        // A new invoice with a bad language is refused with this sentence.
        EXPECT_EQ(error_of([&] { save(invoice("L-2", bad, "Nobody")); }),
                  "The document language must be en, de or fr, not \"" + std::string(bad) + "\".");
        // A save over the existing invoice is refused the same way.
        EXPECT_EQ(error_of([&] { save(invoice("L-1", bad, "Nobody"), id); }),
                  "The document language must be en, de or fr, not \"" + std::string(bad) + "\".");
    }
    // None of the refused new saves left an invoice behind, and none of them created the "Nobody"
    // customer.
    EXPECT_EQ(db::list_invoices().size(), 1u);
    EXPECT_TRUE(db::list_customers("Nobody").empty());
    // The refused saves over invoice L-1 left its "de" untouched.
    EXPECT_EQ(language_of(id), "de");
}

TEST_F(DocumentLanguages, AnIssuedInvoicesLanguageIsFinalAndItsCreditNoteKeepsIt) {
    const std::int64_t id = save(invoice("L-1", "fr"));
    const std::int64_t english = save(invoice("L-2", "en"));
    db::issue_invoice(id);
    db::issue_invoice(english);
    const std::string n = std::to_string(id);
    // These raw statements go straight to the engine, past the save path. The first changes the
    // issued French invoice's row, the second deletes it, and the third adds a row for the issued
    // English invoice, which has none. Each must be refused by the engine's rule.
    for (const std::string& sql :
         {"UPDATE invoice_languages SET language = 'de' WHERE invoice_id = " + n,
          "DELETE FROM invoice_languages WHERE invoice_id = " + n,
          "INSERT INTO invoice_languages (invoice_id, language) VALUES (" +
              std::to_string(english) + ", 'de')"}) {
        SCOPED_TRACE(sql);
        EXPECT_NE(error_of([&] { live_exec(sql); }).find("Issued invoices are final"),
                  std::string::npos);
    }
    EXPECT_EQ(language_of(id), "fr");
    // make_credit_note returns the credit note's id. Reading that id back shows the note carries
    // the French language, and for the English invoice it carries English.
    EXPECT_EQ(language_of(db::make_credit_note(id)), "fr");
    EXPECT_EQ(language_of(db::make_credit_note(english)), "en");
}

TEST_F(DocumentLanguages, DeletingAnInvoiceTakesItsLanguageAlong) {
    const std::int64_t id = save(invoice("L-1", "de"));
    // Deleting the draft must also remove its language row, leaving the table empty.
    db::delete_invoice(id);
    EXPECT_TRUE(rows(db::document_language_sql::INVOICE_TABLE).empty());
}

TEST_F(DocumentLanguages, BackupAndRestoreCarryTheLanguages) {
    const std::int64_t id = save(invoice("L-1", "de"));
    const auto backup = home_.root() / "languages.db";
    db::backup_database(backup);
    // The backup holds "de". Going back to English in between removes the row, so the restore must
    // bring both the row and the customer's language back.
    save(invoice("L-1", "en"), id);
    db::restore_database(backup);
    EXPECT_EQ(language_of(id), "de");
    EXPECT_EQ(db::list_customers("Acme").at(0).document_language, "de");
}

// A book made before languages opens and gets their tables, with the issue's rules, at start.
TEST_F(DocumentLanguages, ABookWithoutTheirTablesGetsThemAtStart) {
    // This invoice is English and so has no row. Dropping the tables leaves it readable as "en"
    // before any restart.
    const std::int64_t before = save(invoice("L-1", "en"));
    live_exec("DROP TABLE invoice_languages");
    live_exec("DROP TABLE customer_languages");
    EXPECT_EQ(language_of(before), "en");
    // Starting again recreates both tables. Issuing and then trying a raw delete shows that the
    // rule refusing changes to issued invoices was recreated along with them.
    db::initialize_database();
    const std::int64_t id = save(invoice("L-2", "de"));
    EXPECT_EQ(language_of(id), "de");
    db::issue_invoice(id);
    EXPECT_NE(
        error_of([&] {
            live_exec("DELETE FROM invoice_languages WHERE invoice_id = " + std::to_string(id));
        }).find("Issued invoices are final"),
        std::string::npos);
}

}  // namespace

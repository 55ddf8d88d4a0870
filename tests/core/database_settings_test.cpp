/*
 * Checks the local book's schema and its settings row. A first start creates exactly the listed
 * tables and indexes plus a default settings row, and a second start keeps edited settings.
 * save_settings normalises or refuses each value, and broken or foreign files end in
 * DatabaseError. schema_names reads sqlite_master through a connection of its own to the file at
 * database_path.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/database.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
using tallyforge::DatabaseError;
using tallyforge::SettingsRecord;
using tallyforge::UserError;
using tallyforge::testing::live_exec;
using tallyforge::testing::raw_exec;
using tallyforge::testing::StoreTest;
using tallyforge::testing::TempHome;

namespace {

// Opens the file at database_path and collects every name of the given type, such as "table" or
// "index", leaving out SQLite's own sqlite_-prefixed objects. The type is bound as a parameter,
// and each name is copied into the set before the statement is finalised.
std::set<std::string> schema_names(const std::string& type) {
    sqlite3* h = nullptr;
    sqlite3_open(db::database_path().c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite_%'",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, type.c_str(), -1, SQLITE_TRANSIENT);
    std::set<std::string> names;
    while (sqlite3_step(st) == SQLITE_ROW)
        names.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return names;
}

TEST(Schema, FirstStartCreatesTablesIndexesAndTheSettingsRow) {
    TempHome t;
    db::initialize_database();
    EXPECT_TRUE(std::filesystem::exists(t.local_app_data() / "Zelvio Tallyforge" / "invoices.db"));
    // The sets are compared whole. Any table or index added to or dropped from the schema fails
    // this test until the list here is changed too.
    EXPECT_EQ(schema_names("table"),
              (std::set<std::string>{"settings", "customers", "invoices", "invoice_items",
                                     // the e-invoice data and the documents' settings, in tables
                                     // of their own
                                     "einvoice_settings", "invoice_einvoice", "customer_einvoice",
                                     "document_settings",
                                     // each invoice's count of writes
                                     "invoice_revisions",
                                     // the search's folded texts and their trigram index
                                     "invoice_search_text", "invoice_search",
                                     "invoice_search_config", "invoice_search_data",
                                     "invoice_search_docsize", "invoice_search_idx",
                                     // invoices as documents: state, numbering, the trail
                                     "invoice_documents", "number_counters",
                                     "numbering_settings", "audit_events",
                                     // the files kept at an issue
                                     "issued_files",
                                     // VAT per line, allowances and charges, the breakdown
                                     "invoice_line_vat", "invoice_allowances_charges",
                                     "invoice_vat_breakdown", "invoice_vat_options",
                                     // the ledger and the payment code's setting
                                     "payments", "payment_settings",
                                     // credit notes: the link to the corrected invoice, what
                                     // they credit, their numbering
                                     "credit_notes", "credit_note_parts",
                                     "credit_note_settings",
                                     // the document language of invoices and customers
                                     "invoice_languages", "customer_languages"}));

    EXPECT_EQ(schema_names("index"),
              (std::set<std::string>{"idx_customers_name", "idx_customers_email",
                                     "idx_invoices_number", "idx_invoices_customer",
                                     "idx_invoices_status", "idx_items_invoice",
                                     "idx_audit_events_invoice", "idx_payments_invoice",
                                     "idx_payments_bank_entry", "idx_credit_notes_corrects",
                                     "idx_invoices_list", "idx_invoices_updated",
                                     "idx_invoices_totals", "idx_invoice_search_updated"}));
    const auto s = db::load_settings();
    ASSERT_TRUE(s);
    // A fresh row loads as a default SettingsRecord in which only payment_terms is filled.
    SettingsRecord expected;
    expected.payment_terms = "Thank you for your business.";
    EXPECT_EQ(*s, expected);
}

TEST_F(StoreTest, SecondStartKeepsEditedSettings) {
    auto s = *db::load_settings();
    s.business_name = "Zed Works";
    s.default_due_days = 14;
    db::save_settings(db::to_settings_input(s));
    // Running initialize_database on an existing book must not reset the settings row it finds.
    db::initialize_database();
    EXPECT_EQ(*db::load_settings(), s);
}

TEST_F(StoreTest, OnlyOneSettingsRowIsAllowed) {
    // The table allows only one row, so a second id is refused.
    EXPECT_THROW(live_exec("INSERT INTO settings (id) VALUES (2)"),
                 std::runtime_error);
}

TEST_F(StoreTest, MissingSettingsRowGivesNothingAndSavingChangesNothing) {
    // With the row gone, load_settings returns nothing. A later save neither throws nor writes a
    // new row.
    live_exec("DELETE FROM settings");
    EXPECT_FALSE(db::load_settings());
    EXPECT_NO_THROW(db::save_settings({{"business_name", std::string("X")}}));
    EXPECT_FALSE(db::load_settings());
}

TEST_F(StoreTest, SaveSettingsNormalisesEveryValue) {
    using V = db::SettingValue;
    // Each case saves one key alone and reads it back. A number 0 for the due days falls back to
    // 30, while the text "0" is kept. 12.9 is cut to 12, and an empty text falls back to 30, 0.0
    // or "$". Theme and names are trimmed, and a blank theme becomes "system". The currency symbol
    // keeps its spaces, and an empty value (monostate) becomes "".
    const struct {
        const char* key;
        V value;
        V expected;  // read back through load_settings
    } cases[] = {
        {"default_due_days", std::int64_t{0}, std::int64_t{30}},
        {"default_due_days", 12.9, std::int64_t{12}},
        {"default_due_days", std::string("45"), std::int64_t{45}},
        {"default_due_days", std::string(" +21 "), std::int64_t{21}},
        {"default_due_days", std::string("0"), std::int64_t{0}},  // a text is no zero
        {"default_due_days", std::string(""), std::int64_t{30}},
        {"default_tax_rate", std::string(""), 0.0},
        {"default_tax_rate", std::string(" 8.25 "), 8.25},
        {"default_tax_rate", std::string("+7.5"), 7.5},
        {"default_tax_rate", std::int64_t{7}, 7.0},
        {"currency_symbol", std::string(""), std::string("$")},
        {"currency_symbol", std::string(" kr "), std::string(" kr ")},
        {"theme", std::string("  dark \n"), std::string("dark")},
        {"theme", std::string("   "), std::string("system")},
        {"theme", std::string("Purple"), std::string("Purple")},
        {"business_name", std::string("  Zed Works \t"), std::string("Zed Works")},
        {"payment_terms", std::string("  "), std::string("")},
        {"website", std::monostate{}, std::string("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        db::save_settings({{c.key, c.value}});
        const SettingsRecord s = *db::load_settings();
        const std::string key = c.key;
        V got;
        // The key picks the field to compare. Any key not named here falls to website, so a new
        // key in the cases needs its own branch.
        if (key == "default_due_days") got = s.default_due_days;
        else if (key == "default_tax_rate") got = s.default_tax_rate;
        else if (key == "currency_symbol") got = s.currency_symbol;
        else if (key == "theme") got = s.theme;
        else if (key == "business_name") got = s.business_name;
        else if (key == "payment_terms") got = s.payment_terms;
        else got = s.website;
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(StoreTest, SaveSettingsWithABadNumberWritesNothing) {
    db::save_settings({{"business_name", std::string("Before")}});
    // One bad value refuses the whole save, so the business name saved in the same call is not
    // written either.
    EXPECT_THROW(db::save_settings({{"business_name", std::string("After")},
                                    {"default_tax_rate", std::string("ten")}}),
                 UserError);
    // The due days accept only whole numbers with at most one leading plus. The tax rate also
    // accepts a decimal point, but not a comma.
    for (const char* bad : {"3.5", "+-5", "++5", "+", " "})
        EXPECT_THROW(db::save_settings({{"default_due_days", std::string(bad)}}), UserError) << bad;
    for (const char* bad : {"+-5", "++5", "+", "1,5"})
        EXPECT_THROW(db::save_settings({{"default_tax_rate", std::string(bad)}}), UserError) << bad;
    EXPECT_EQ(db::load_settings()->business_name, "Before");
}

TEST(Schema, ForeignTablesWithOtherColumnsAreLeftAlone) {
    TempHome t;
    // A table made with other columns takes the place of the book's invoices table.
    raw_exec(db::database_path(),
             "CREATE TABLE invoices (id INTEGER PRIMARY KEY, invoice_number TEXT, "
             "customer_name TEXT, status TEXT, foo TEXT)");
    // Starting up over that table does not throw. Reading invoices from it then fails with
    // DatabaseError.
    EXPECT_NO_THROW(db::initialize_database());
    EXPECT_THROW(db::list_invoices(), DatabaseError);
}

TEST(Schema, ANonDatabaseFileIsNamedWithWhatToDo) {
    TempHome t;
    std::FILE* f = std::fopen(db::database_path().c_str(), "w");
    std::fputs("this is not a database, just some text long enough to have a header......", f);
    std::fclose(f);
    try {
        db::initialize_database();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        // The message holds the file's path, SQLite's own reason in brackets and the ways out. The
        // error also carries SQLite's code.
        EXPECT_EQ(e.what(), "The database file " + db::database_path().string() +
                                " cannot be read: it is not a database (file is not a database). "
                                "Put a backup in its place (Restore on the settings page, or "
                                "tallyforge-cli restore FILE), or choose other books.");
        EXPECT_EQ(e.code(), SQLITE_NOTADB);
    }
}

}  // namespace

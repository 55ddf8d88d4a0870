// The e-invoice tables: settings, each invoice's details and each customer's buyer details,
// kept beside the book's four tables, carried by backups and emptied by older ones.
#include "core/einvoice_store.h"

#include <gtest/gtest.h>

#include "core/database.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/einvoice_samples.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace fs = std::filesystem;
using tallyforge::DocumentSettings;
using tallyforge::EinvoiceDetails;
using tallyforge::EinvoiceSettings;
using tallyforge::UserError;
using tallyforge::testing::live_exec;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;
using tallyforge::testing::raw_exec;
using tallyforge::testing::sample_buyer;
using tallyforge::testing::sample_seller;

namespace {

class EinvoiceStore : public tallyforge::testing::StoreTest {
protected:
    static EinvoiceDetails with_invoice_fields(EinvoiceDetails d) {
        d.delivery_date = "2025-02-28";
        d.vat_category = "AE";
        d.exemption_reason = "Reverse charge";
        d.period_start = "2025-02-01";
        d.period_end = "2025-02-28";
        d.attachments = R"([{"path": "/srv/timesheet.pdf", "description": "March"}])";
        return d;
    }
    static EinvoiceDetails buyer_part(EinvoiceDetails d) {
        d.delivery_date.clear();
        d.vat_category.clear();
        d.exemption_reason.clear();
        d.period_start.clear();
        d.period_end.clear();
        d.attachments.clear();
        return d;
    }
};

TEST_F(EinvoiceStore, SettingsStartEmptyAndComeBackTrimmed) {
    EXPECT_EQ(db::load_einvoice_settings(), EinvoiceSettings{});
    EinvoiceSettings typed = sample_seller();
    typed.seller_city = "  Hamburg \t";
    db::save_einvoice_settings(typed);
    EinvoiceSettings expected = sample_seller();
    EXPECT_EQ(db::load_einvoice_settings(), expected);
    // The business profile row is a table of its own and is left as it was.
    EXPECT_EQ(db::load_settings()->business_name, "");
}

TEST_F(EinvoiceStore, InvoiceDetailsTravelWithTheInvoiceAndTheBuyerPartWithTheCustomer) {
    const auto id = db::save_invoice(make_invoice("INV-1", "Stadt Hamburg"), {make_item("A")});
    EXPECT_TRUE(db::load_invoice_einvoice(id).empty());
    const EinvoiceDetails details = with_invoice_fields(sample_buyer());
    db::save_invoice_einvoice(id, details);
    EXPECT_EQ(db::load_invoice_einvoice(id), details);

    const auto customers = db::list_customers("Stadt Hamburg");
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(db::load_customer_einvoice(customers[0].id), buyer_part(details));

    // Editing the invoice (its customer upserted again) keeps both.
    db::save_invoice(make_invoice("INV-1", "Stadt Hamburg"), {make_item("B")}, id);
    EXPECT_EQ(db::load_invoice_einvoice(id), details);
    EXPECT_EQ(db::load_customer_einvoice(customers[0].id), buyer_part(details));

    // A second invoice of the same customer without buyer data keeps the customer's; blanks
    // alone are no data either.
    const auto second = db::save_invoice(make_invoice("INV-2", "Stadt Hamburg"), {});
    db::save_invoice_einvoice(second, {});
    EinvoiceDetails blanks;
    blanks.buyer_city = "  ";
    blanks.vat_category = "\t";
    db::save_invoice_einvoice(second, blanks);
    EXPECT_TRUE(db::load_invoice_einvoice(second).empty());
    EXPECT_EQ(live_number("SELECT count(*) FROM invoice_einvoice WHERE invoice_id = " +
                          std::to_string(second)),
              0);
    EXPECT_EQ(db::load_customer_einvoice(customers[0].id), buyer_part(details));

    // Emptying an invoice's details removes them; deleting the invoice takes them along.
    db::save_invoice_einvoice(id, {});
    EXPECT_TRUE(db::load_invoice_einvoice(id).empty());
    db::save_invoice_einvoice(id, details);
    db::delete_invoice(id);
    const auto third = db::save_invoice(make_invoice("INV-3"), {});
    EXPECT_TRUE(db::load_invoice_einvoice(id).empty());
    EXPECT_TRUE(db::load_invoice_einvoice(third).empty());
}

// A book made before the e-invoice tables gains them at its next start, its own data kept.
TEST_F(EinvoiceStore, ABookWithoutTheTablesGainsThemAtTheNextStart) {
    const auto id = db::save_invoice(make_invoice("INV-1"), {make_item("A")});
    live_exec("DROP TABLE invoice_einvoice; DROP TABLE customer_einvoice; DROP TABLE einvoice_settings");
    db::initialize_database();
    EXPECT_EQ(db::get_invoice(id).items.size(), 1u);
    EXPECT_EQ(db::load_einvoice_settings(), EinvoiceSettings{});
    db::save_einvoice_settings(sample_seller());
    db::save_invoice_einvoice(id, sample_buyer());
    EXPECT_EQ(db::load_einvoice_settings(), sample_seller());
    EXPECT_EQ(db::load_invoice_einvoice(id), sample_buyer());
    // A second start finds them and changes nothing.
    db::initialize_database();
    EXPECT_EQ(db::load_invoice_einvoice(id), sample_buyer());
}

// The invoicing period and the attachments came after the details table: a book made before
// them reads as one without them, gains their columns at its next start and keeps its details.
TEST_F(EinvoiceStore, ABookFromBeforeThePeriodAndAttachmentsGainsTheirColumnsAtTheNextStart) {
    const auto id = db::save_invoice(make_invoice("INV-1"), {make_item("A")});
    db::save_invoice_einvoice(id, sample_buyer());
    live_exec(
        "ALTER TABLE invoice_einvoice DROP COLUMN period_start;"
        "ALTER TABLE invoice_einvoice DROP COLUMN period_end;"
        "ALTER TABLE invoice_einvoice DROP COLUMN attachments;");
    // A run that only reads adds nothing to the local file, and still reads it.
    if (!tallyforge::testing::test_server_location()) {
        EXPECT_EQ(db::load_invoice_einvoice(id), sample_buyer());
    }
    db::initialize_database();
    EXPECT_EQ(db::load_invoice_einvoice(id), sample_buyer());
    const EinvoiceDetails details = with_invoice_fields(sample_buyer());
    db::save_invoice_einvoice(id, details);
    EXPECT_EQ(db::load_invoice_einvoice(id), details);
    db::initialize_database();
    EXPECT_EQ(db::load_invoice_einvoice(id), details);
}

TEST_F(EinvoiceStore, DetailsOfAMissingInvoiceAreRefused) {
    try {
        db::save_invoice_einvoice(42, sample_buyer());
        FAIL() << "no error";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Invoice not found.");
    }
}

TEST_F(EinvoiceStore, BackupsCarryTheTablesAndAnOlderBackupLeavesThemEmpty) {
    const auto id = db::save_invoice(make_invoice("INV-1"), {make_item("A")});
    db::save_invoice_einvoice(id, with_invoice_fields(sample_buyer()));
    db::save_einvoice_settings(sample_seller());
    const fs::path backup = home_.root() / "backup.db";
    db::backup_database(backup);

    db::save_einvoice_settings({});
    db::save_invoice_einvoice(id, {});
    db::restore_database(backup);
    EXPECT_EQ(db::load_einvoice_settings(), sample_seller());
    EXPECT_EQ(db::load_invoice_einvoice(id), with_invoice_fields(sample_buyer()));

    // A backup made before the invoicing period: its details come back without one.
    const fs::path before_period = home_.root() / "before-period.db";
    db::backup_database(before_period);
    raw_exec(before_period.string(),
             "ALTER TABLE invoice_einvoice DROP COLUMN period_start;"
             "ALTER TABLE invoice_einvoice DROP COLUMN period_end;"
             "ALTER TABLE invoice_einvoice DROP COLUMN attachments;");
    db::restore_database(before_period);
    EinvoiceDetails without_period = with_invoice_fields(sample_buyer());
    without_period.period_start.clear();
    without_period.period_end.clear();
    without_period.attachments.clear();
    EXPECT_EQ(db::load_invoice_einvoice(id), without_period);
    db::save_invoice_einvoice(id, sample_buyer());

    // A backup made before the e-invoice tables existed: the same invoice, no tables.
    const fs::path older = home_.root() / "older.db";
    db::backup_database(older);
    raw_exec(older.string(),
             "DROP TABLE einvoice_settings; DROP TABLE invoice_einvoice; DROP TABLE customer_einvoice;");
    db::restore_database(older);
    EXPECT_EQ(db::get_invoice(id).invoice.record.invoice_number, "INV-1");
    EXPECT_EQ(db::load_einvoice_settings(), EinvoiceSettings{});
    EXPECT_TRUE(db::load_invoice_einvoice(id).empty());
    db::save_invoice_einvoice(id, sample_buyer());  // and they work again at once
    EXPECT_EQ(db::load_invoice_einvoice(id), sample_buyer());
}

// The documents' settings (the paper size) live in a table of their own beside the
// e-invoicing settings: empty (Letter) at first, trimmed when saved, made at the next start of
// a book without the table, carried by backups and emptied by one made before them.
TEST_F(EinvoiceStore, DocumentSettingsAreKeptBesideAndTravelWithBackups) {
    EXPECT_EQ(db::load_document_settings(), DocumentSettings{});
    db::save_document_settings({" a4 "});
    EXPECT_EQ(db::load_document_settings().paper_size, "a4");
    db::save_einvoice_settings(sample_seller());
    EXPECT_EQ(db::load_document_settings().paper_size, "a4");  // each table keeps its own

    const fs::path backup = home_.root() / "backup.db";
    db::backup_database(backup);
    db::save_document_settings({"letter"});
    db::restore_database(backup);
    EXPECT_EQ(db::load_document_settings().paper_size, "a4");

    const fs::path older = home_.root() / "older.db";
    db::backup_database(older);
    raw_exec(older.string(), "DROP TABLE document_settings;");
    db::restore_database(older);
    EXPECT_EQ(db::load_document_settings(), DocumentSettings{});
    EXPECT_EQ(db::load_einvoice_settings(), sample_seller());
    db::save_document_settings({"a4"});

    live_exec("DROP TABLE document_settings");
    db::initialize_database();
    EXPECT_EQ(db::load_document_settings(), DocumentSettings{});
    db::save_document_settings({"a4"});
    EXPECT_EQ(db::load_document_settings().paper_size, "a4");
}

}  // namespace

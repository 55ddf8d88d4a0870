// An invoice's VAT data on whichever engine the suite runs against: kept by line position
// beside the book's tables, with the breakdown reckoned at save, refused when bad, frozen with
// an issued invoice, carried by backups, and made at start in a book that lacks the tables.
#include "core/vat_store.h"

#include <gtest/gtest.h>

#include "core/database.h"
#include "core/document_state.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace fs = std::filesystem;
using tallyforge::AllowanceCharge;
using tallyforge::InvoiceVat;
using tallyforge::LineVat;
using tallyforge::testing::error_of;
using tallyforge::testing::live_exec;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;

namespace {

class VatStore : public tallyforge::testing::StoreTest {
protected:
    // The worked example: bread at 7 %, coffee at 19 %, ten off the 19 % group before tax.
    static std::int64_t save_bakery_invoice() {
        auto r = make_invoice("INV-1", "Acme", 146.72);
        r.tax_rate = 19;
        return db::save_invoice(r, {make_item("Coffee", 49.99, 2), make_item("Bread", 12.35, 3),
                                    make_item("Bag", 0.5, 1)});
    }
    static InvoiceVat bakery_vat() {
        InvoiceVat vat;
        vat.lines.resize(2);
        vat.lines[0].tax_rate = 19;
        vat.lines[0].vat_category = "S";
        vat.lines[1].tax_rate = 7;
        vat.lines[1].unit_code = "KGM";
        AllowanceCharge discount;
        discount.amount = 10;
        discount.reason = "Discount";
        discount.reason_code = "95";
        discount.vat_category = "S";
        discount.tax_rate = 19;
        AllowanceCharge packing;
        packing.charge = true;
        packing.percent = 2;
        packing.reason_code = "ABL";
        vat.allowances_charges = {discount, packing};
        vat.rates_per_line = true;
        return vat;
    }
    // As the store keeps it: the first line's 19 % S is the invoice's rate, so it follows it.
    static InvoiceVat stored_bakery_vat() {
        InvoiceVat vat = bakery_vat();
        vat.lines[0] = LineVat{};
        return vat;
    }
    static std::int64_t rows(const char* table) {
        return live_number(std::string("SELECT count(*) FROM ") + table);
    }
};

TEST_F(VatStore, DataComeBackAsSavedWithTheBreakdownOfTheStoredLines) {
    const auto id = save_bakery_invoice();
    EXPECT_EQ(db::load_invoice_vat(id), InvoiceVat{});
    InvoiceVat typed = bakery_vat();
    typed.lines[1].unit_code = " KGM ";
    typed.lines.resize(5);  // lines without data of their own are not kept
    typed.lines.resize(3);
    db::save_invoice_vat(id, typed);
    EXPECT_EQ(db::load_invoice_vat(id), stored_bakery_vat());
    EXPECT_EQ(rows("invoice_line_vat"), 1);
    EXPECT_EQ(db::load_invoices_vat({id + 99, id}),
              (std::vector<InvoiceVat>{InvoiceVat{}, stored_bakery_vat()}));

    // Lines 1 and 3 at 19 % (the third at the invoice's rate), line 2 at 7 %; the 2 % packing
    // charge on the whole invoice is split by the groups' line nets (100.48 and 37.05).
    const std::vector<db::StoredVatGroup> want = {{"S", 19, 100.48 - 10 + 2.01, 17.57, ""},
                                                  {"S", 7, 37.05 + 0.74, 2.65, ""}};
    const auto stored = db::load_invoice_vat_breakdown(id);
    ASSERT_EQ(stored.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i].tax_rate, want[i].tax_rate);
        EXPECT_DOUBLE_EQ(stored[i].taxable, want[i].taxable);
        EXPECT_DOUBLE_EQ(stored[i].tax, want[i].tax);
    }

    // Saving without new data leaves nothing behind; the invoice is one of before again.
    db::save_invoice_vat(id, InvoiceVat{});
    EXPECT_EQ(db::load_invoice_vat(id), InvoiceVat{});
    EXPECT_TRUE(db::load_invoice_vat_breakdown(id).empty());
    for (const char* table : {"invoice_line_vat", "invoice_allowances_charges",
                              "invoice_vat_breakdown", "invoice_vat_options"})
        EXPECT_EQ(rows(table), 0) << table;

    // Lines saved again by a program that knows no VAT data: data past the last line are gone.
    db::save_invoice_vat(id, bakery_vat());
    auto record = db::get_invoice(id);
    db::save_invoice(record.invoice.record, {record.items[0]}, id);
    EXPECT_TRUE(db::load_invoice_vat(id).lines.empty());
    EXPECT_EQ(db::load_invoice_vat(id).allowances_charges, bakery_vat().allowances_charges);
    db::save_invoice(record.invoice.record, record.items, id);

    // Deleting the invoice takes its data with it.
    db::save_invoice_vat(id, bakery_vat());
    db::delete_invoice(id);
    EXPECT_EQ(rows("invoice_allowances_charges"), 0);
}

TEST_F(VatStore, BadDataAndUnknownInvoicesAreRefusedAndNothingIsStored) {
    const auto id = save_bakery_invoice();
    db::save_invoice_vat(id, bakery_vat());
    InvoiceVat bad = bakery_vat();
    bad.lines[1].vat_category = "Z";
    EXPECT_EQ(error_of([&] { db::save_invoice_vat(id, bad); }),
              "VAT category Z of line 2 needs a tax rate of 0.");
    InvoiceVat too_many = bakery_vat();
    too_many.lines.resize(4);
    too_many.lines[3].unit_code = "HUR";
    EXPECT_EQ(error_of([&] { db::save_invoice_vat(id, too_many); }),
              "There are VAT data for 4 lines, but the invoice has 3.");
    InvoiceVat nul = bakery_vat();
    nul.allowances_charges[0].reason = std::string("Dis\0count", 9);
    EXPECT_NE(error_of([&] { db::save_invoice_vat(id, nul); }).find("NUL"), std::string::npos);
    EXPECT_EQ(db::load_invoice_vat(id), stored_bakery_vat());
    EXPECT_EQ(error_of([&] { db::save_invoice_vat(id + 99, bakery_vat()); }), "Invoice not found.");

    // A line at 0 % without a category takes the invoice's e-invoice category.
    db::save_invoice_einvoice(id, [] {
        tallyforge::EinvoiceDetails d;
        d.vat_category = "E";
        return d;
    }());
    InvoiceVat exempt;
    exempt.lines = {LineVat{}, LineVat{}, LineVat{}};
    exempt.lines[2].tax_rate = 0;
    exempt.allowances_charges.push_back(AllowanceCharge{});
    exempt.allowances_charges[0].percent = 10;
    exempt.allowances_charges[0].vat_category = "E";
    db::save_invoice_vat(id, exempt);
    const auto stored = db::load_invoice_vat_breakdown(id);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].vat_category, "E");
    EXPECT_DOUBLE_EQ(stored[1].taxable, 0.45);
}

TEST_F(VatStore, AnIssuedInvoicesDataAreFinal) {
    const auto id = save_bakery_invoice();
    db::save_invoice_vat(id, bakery_vat());
    db::issue_invoice(id);
    // The same data again write nothing, so a save that changes nothing passes.
    EXPECT_EQ(error_of([&] { db::save_invoice_vat(id, bakery_vat()); }), "(no error)");
    InvoiceVat changed = bakery_vat();
    changed.allowances_charges.pop_back();
    EXPECT_NE(
        error_of([&] { db::save_invoice_vat(id, changed); }).find("Issued invoices are final"),
        std::string::npos);
    const std::string n = std::to_string(id);
    for (const std::string& sql :
         {"UPDATE invoice_line_vat SET tax_rate = 5 WHERE invoice_id = " + n,
          "DELETE FROM invoice_vat_breakdown WHERE invoice_id = " + n,
          "INSERT INTO invoice_vat_options (invoice_id, rates_per_line) VALUES (" + n + ", 0)",
          std::string("DELETE FROM invoice_vat_options")}) {
        SCOPED_TRACE(sql);
        EXPECT_NE(error_of([&] { live_exec(sql); }).find("Issued invoices are final"),
                  std::string::npos);
    }
    EXPECT_EQ(db::load_invoice_vat(id), stored_bakery_vat());
}

TEST_F(VatStore, BackupsCarryTheDataAndABookWithoutTheTablesGetsThemAtStart) {
    const auto id = save_bakery_invoice();
    db::save_invoice_vat(id, bakery_vat());
    const auto breakdown = db::load_invoice_vat_breakdown(id);
    const fs::path backup = home_.root() / "backup.db";
    db::backup_database(backup);
    db::save_invoice_vat(id, InvoiceVat{});
    db::restore_database(backup);
    EXPECT_EQ(db::load_invoice_vat(id), stored_bakery_vat());
    EXPECT_EQ(db::load_invoice_vat_breakdown(id), breakdown);

    // A book of the version before: the tables are not there until the start makes them.
    live_exec(
        "DROP TABLE invoice_line_vat; DROP TABLE invoice_allowances_charges; "
        "DROP TABLE invoice_vat_breakdown; DROP TABLE invoice_vat_options;");
    EXPECT_EQ(db::load_invoice_vat(id), InvoiceVat{});
    db::initialize_database();
    EXPECT_EQ(db::get_invoice(id).invoice.record.invoice_number, "INV-1");
    db::save_invoice_vat(id, bakery_vat());
    EXPECT_EQ(db::load_invoice_vat(id), stored_bakery_vat());
    // The rules of issued invoices cover the tables made at start too.
    db::issue_invoice(id);
    EXPECT_NE(error_of([&] {
                  live_exec("DELETE FROM invoice_line_vat");
              }).find("Issued invoices are final"),
              std::string::npos);
}

}  // namespace

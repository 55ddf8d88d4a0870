// Saving an invoice whole, on whichever engine the suite runs against: its row, lines,
// e-invoice details and VAT data are one transaction, so a refused part leaves the stored
// invoice as it was; and the store keeps the ledger's sum as the amount paid.
#include "core/invoice_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/payments.h"
#include "core/store_transaction.h"
#include "core/vat_store.h"
#include "store_fixtures.h"
#include "support/error_of.h"
#include "support/live_book.h"
#include "support/temp_home.h"

namespace db = tallyforge::database;
namespace pay = tallyforge::payments;
using tallyforge::EinvoiceDetails;
using tallyforge::InvoiceRecord;
using tallyforge::InvoiceVat;
using tallyforge::LineItem;
using tallyforge::testing::error_of;
using tallyforge::testing::live_number;
using tallyforge::testing::make_invoice;
using tallyforge::testing::make_item;

namespace {

class WholeSave : public tallyforge::testing::StoreTest {
protected:
    static EinvoiceDetails details(const std::string& reference) {
        EinvoiceDetails d;
        d.buyer_reference = reference;
        d.buyer_city = "Berlin";
        return d;
    }
    // Line 2 in kilograms at 7 %: data the store keeps.
    static InvoiceVat vat() {
        InvoiceVat v;
        v.lines.resize(2);
        v.lines[1].tax_rate = 7;
        v.lines[1].unit_code = "KGM";
        return v;
    }
    // Data for a fifth line of an invoice that has fewer: refused by the VAT part.
    static InvoiceVat refused_vat() {
        InvoiceVat v = vat();
        v.lines.resize(5);
        v.lines[4].unit_code = "HUR";
        return v;
    }
    static std::vector<LineItem> three_items() {
        return {make_item("Bolts", 10, 2), make_item("Flour", 5, 3), make_item("Bag", 1, 1)};
    }
    static std::int64_t rows(const std::string& table) {
        return live_number("SELECT count(*) FROM " + table);
    }
};

TEST_F(WholeSave, AGoodSaveKeepsEveryPartAndARefusedPartKeepsNothingOfTheSave) {
    auto first = make_invoice("INV-1", "Acme", 35.0);
    first.notes = "first";
    db::InvoiceReading read;
    const std::int64_t id =
        db::save_invoice_whole(first, three_items(), {details("R-1"), vat()}, {}, {}, &read);
    const auto before = db::get_invoice(id);
    EXPECT_EQ(before.invoice.revision, read.revision);
    EXPECT_EQ(before.invoice.updated_at, read.updated_at);
    EXPECT_EQ(db::load_invoice_einvoice(id), details("R-1"));
    EXPECT_EQ(db::load_invoice_vat(id), vat());

    // Everything changed at once, and the VAT part refused: the row, the lines, the customer,
    // the details and the VAT data all stay as they were, and so does the revision.
    auto second = make_invoice("INV-1", "Beta Ltd", 20.0);
    second.notes = "second";
    db::InvoiceReading not_written{-1, "never"};
    EXPECT_EQ(error_of([&] {
                  db::save_invoice_whole(second, {make_item("Nails", 10, 2)},
                                         {details("R-2"), refused_vat()}, id, read, &not_written);
              }),
              "There are VAT data for 5 lines, but the invoice has 1.");
    const auto after = db::get_invoice(id);
    EXPECT_EQ(after.invoice.record.customer_name, "Acme");
    EXPECT_EQ(after.invoice.record.notes, "first");
    EXPECT_EQ(after.items.size(), 3u);
    EXPECT_EQ(after.invoice.revision, before.invoice.revision);
    EXPECT_EQ(after.invoice.updated_at, before.invoice.updated_at);
    EXPECT_EQ(db::load_invoice_einvoice(id), details("R-1"));
    EXPECT_EQ(db::load_invoice_vat(id), vat());
    EXPECT_TRUE(db::list_customers("Beta").empty());
    EXPECT_EQ(not_written.revision, -1);

    // The same reading saves once the data are right: the refusal left the book sound.
    second.customer_name = "Beta Ltd";
    db::InvoiceReading saved;
    EXPECT_EQ(db::save_invoice_whole(second, three_items(), {details("R-2"), InvoiceVat{}}, id,
                                     read, &saved),
              id);
    const auto third = db::get_invoice(id);
    EXPECT_EQ(third.invoice.record.notes, "second");
    EXPECT_EQ(third.invoice.revision, saved.revision);
    EXPECT_EQ(db::load_invoice_einvoice(id), details("R-2"));
    EXPECT_EQ(db::load_invoice_vat(id), InvoiceVat{});
    EXPECT_EQ(rows("invoice_line_vat"), 0);
}

TEST_F(WholeSave, ANewInvoiceWhosePartIsRefusedIsNotStoredAtAll) {
    EXPECT_EQ(error_of([&] {
                  db::save_invoice_whole(make_invoice("INV-1", "Acme"), three_items(),
                                         {details("R-1"), refused_vat()});
              }),
              "There are VAT data for 5 lines, but the invoice has 3.");
    EXPECT_EQ(rows("invoices"), 0);
    EXPECT_EQ(rows("invoice_items"), 0);
    EXPECT_EQ(rows("customers"), 0);
    EXPECT_EQ(rows("invoice_einvoice"), 0);
    // Parts left out are left as stored: here, none.
    const std::int64_t id =
        db::save_invoice_whole(make_invoice("INV-1", "Acme"), three_items(), {std::nullopt, vat()});
    EXPECT_EQ(db::load_invoice_einvoice(id), EinvoiceDetails{});
    EXPECT_EQ(db::load_invoice_vat(id), vat());
}

TEST_F(WholeSave, AStoreTransactionUndoesEveryCallUnlessCommittedAndOneCallsFailureAlone) {
    const std::int64_t id = db::save_invoice(make_invoice("INV-1", "Acme"), three_items());
    {
        db::StoreTransaction tx;
        db::save_invoice_einvoice(id, details("R-1"));
        db::save_invoice(make_invoice("INV-2", "Beta Ltd"), three_items());
    }  // not committed
    EXPECT_EQ(db::load_invoice_einvoice(id), EinvoiceDetails{});
    EXPECT_EQ(rows("invoices"), 1);
    {
        db::StoreTransaction tx;
        db::save_invoice_einvoice(id, details("R-1"));
        // A call refused inside undoes its own writes only; the caller goes on.
        EXPECT_NE(error_of([&] { db::save_invoice_vat(id, refused_vat()); }), "(no error)");
        db::save_invoice_vat(id, vat());
        tx.commit();
    }
    EXPECT_EQ(db::load_invoice_einvoice(id), details("R-1"));
    EXPECT_EQ(db::load_invoice_vat(id), vat());
}

TEST_F(WholeSave, TheStoreKeepsTheLedgersSumAsTheAmountPaid) {
    auto record = make_invoice("INV-1", "Acme", 100.0);
    db::InvoiceReading opened;
    const std::int64_t id =
        db::save_invoice(record, {make_item("Bolts", 50.0, 2.0)}, {}, {}, &opened);
    // Without ledger payments the amount paid is the invoice's own.
    record.amount_paid = 70.0;
    db::InvoiceReading read;
    db::save_invoice(record, {make_item("Bolts", 50.0, 2.0)}, id, opened, &read);
    EXPECT_DOUBLE_EQ(db::get_invoice(id).invoice.record.amount_paid, 70.0);

    pay::NewPayment payment;
    payment.amount = 10.0;
    payment.date = "2026-03-05";
    pay::record_payment(id, payment);  // the ledger: 70 from before it, then 10
    read.revision = db::get_invoice(id).invoice.revision;
    read.updated_at = db::get_invoice(id).invoice.updated_at;
    const std::string refused =
        "The invoice's amount paid is the sum of the payments in its ledger (80.00), not 70.00: "
        "record or remove a payment instead.";

    struct Case {
        const char* what;
        double amount_paid;
        const db::InvoiceReading* reading;
        std::string sentence;  // its start; empty: saved
    };
    const std::vector<Case> cases = {
        {"another amount", 70.0, &read, refused},
        {"another amount, without a reading", 70.0, nullptr, refused},
        // A file read before the payment is told that first: its amount differs only for it.
        {"another amount, read before the payment", 70.0, &opened,
         "This invoice was changed elsewhere"},
        {"the ledger's sum", 80.0, &read, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.amount_paid = c.amount_paid;
        record.notes = c.what;
        db::InvoiceReading saved;
        const std::string error = error_of([&] {
            db::save_invoice(record, {make_item("Bolts", 50.0, 2.0)}, id,
                             c.reading ? *c.reading : db::InvoiceReading{}, &saved);
        });
        if (c.sentence.empty()) {
            EXPECT_EQ(error, "(no error)");
            EXPECT_EQ(db::get_invoice(id).invoice.record.notes, c.what);
            read = saved;
        } else {
            EXPECT_EQ(error.substr(0, c.sentence.size()), c.sentence);
            EXPECT_EQ(db::get_invoice(id).invoice.record.notes, "");
            EXPECT_DOUBLE_EQ(db::get_invoice(id).invoice.record.amount_paid, 80.0);
        }
    }
}

}  // namespace

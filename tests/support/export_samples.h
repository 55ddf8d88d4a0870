// Sample invoices for the tests of the CSV, JSON and XLSX writers.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"

namespace tallyforge::testing {

// A collected invoice of one line: 2 x 75.0 at 8.25 % tax, nothing paid.
inline InvoiceRecord sample_invoice() {
    InvoiceRecord r;
    r.invoice_number = "INV-20240315-0001";
    r.invoice_date = "2024-03-15";
    r.due_date = "2024-04-14";
    r.business_name = "Harbor Lights Studio";
    r.business_address = "12 Quay Road\nPortside";
    r.business_phone = "555-0100";
    r.business_email = "hello@harborlights.example";
    r.business_website = "harborlights.example";
    r.customer_name = "Ada Fenwick";
    r.customer_address = "4 Mill Lane\nEastbrook";
    r.customer_phone = "555-0199";
    r.customer_email = "ada@example.com";
    r.currency_symbol = "$";
    r.subtotal = 150.0;
    r.tax_rate = 8.25;
    r.tax_amount = 12.375;
    r.discount = 0.0;
    r.total = 162.375;
    r.amount_paid = 0.0;
    r.balance_due = 162.375;
    r.status = "Unpaid";
    r.notes = "Thanks for the quick turnaround.";
    r.payment_terms = "Net 30";
    return r;
}

// The shared sample with a payment and a two-line note: a typical one-page invoice, as the
// benchmarks of the PDF writers draw it.
inline InvoiceRecord typical_invoice() {
    InvoiceRecord r = sample_invoice();
    r.amount_paid = 100;
    r.notes = "Thanks for the quick turnaround.\nPlease quote the invoice number.";
    return r;
}

inline std::vector<LineItem> sample_items() {
    return {LineItem{"Logo design", 75.0, 2.0, 150.0, "R-17"}};
}

// `n` lines of differing prices and quantities, with the record's totals to match.
inline std::vector<LineItem> many_items(int n) {
    std::vector<LineItem> items;
    items.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double price = 10.0 + i % 7 * 2.5;
        const double qty = 1.0 + i % 4;
        items.push_back({"Service line " + std::to_string(i + 1), price, qty, price * qty,
                         i % 3 == 0 ? "R-" + std::to_string(i) : ""});
    }
    return items;
}

}  // namespace tallyforge::testing

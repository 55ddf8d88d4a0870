/*
 * Puts invoices into the store for window tests and makes the store fail on purpose. record_of
 * fills a full record from a short spec. store_invoice sends that record through the store's own
 * save, while store_bulk_invoices inserts many rows with a single SQL statement. StoreRedirect
 * points the store at another path while it lives and passes an empty path when destroyed.
 * write_not_a_database creates a file for that use, and not_a_database_text gives the sentence the
 * store is expected to report for it.
 */
#include "support/stored_invoices.h"

#include <fstream>

#include "core/database.h"
#include "core/sqlite_connection.h"

namespace tallyforge::testing {

InvoiceRecord record_of(const InvoiceSpec& spec) {
    InvoiceRecord r;
    r.invoice_number = spec.number;
    r.invoice_date = spec.date;
    r.due_date = spec.date;
    r.business_name = "Zelvio Test Co";
    r.customer_name = spec.customer;
    r.customer_phone = "555-0100";
    r.customer_email = "billing@example.com";
    r.customer_address = "1 Main Street\nSpringfield";
    r.subtotal = spec.total;
    r.tax_rate = spec.tax_rate;
    r.discount = spec.discount;
    r.total = spec.total;
    r.amount_paid = spec.paid;
    // The balance never goes below zero: total 100 with 120 paid gives 0, not -20.
    r.balance_due = spec.total - spec.paid > 0 ? spec.total - spec.paid : 0.0;
    r.status = spec.status;
    r.notes = "Notes of " + spec.number;
    r.payment_terms = "Net 30";
    return r;
}

std::int64_t store_invoice(const InvoiceSpec& spec) {
    database::initialize_database();  // also before the window has created the schema
    return database::save_invoice(record_of(spec), spec.items);
}

void store_bulk_invoices(int count, double total_each) {
    database::initialize_database();
    database::Connection conn(database::database_path());
    // The recursive CTE counts from 1 to ?1 and inserts one row per number. With a count of 3 this
    // gives BULK-00001 to BULK-00003, each with total and balance ?2. Columns not listed take
    // their schema defaults.
    database::Statement st = conn.prepare(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO invoices (invoice_number, invoice_date, customer_name, total, "
        "balance_due, created_at, updated_at) SELECT printf('BULK-%05d', i), '2024-01-01', "
        "'Bulk customer', ?2, ?2, '2024-01-01T00:00:00', '2024-01-01T00:00:00' FROM n");
    st.bind(1, static_cast<std::int64_t>(count)).bind(2, total_each).run();
}

StoreRedirect::StoreRedirect(const std::filesystem::path& path) {
    database::set_database_path(path);
}
StoreRedirect::~StoreRedirect() { database::set_database_path({}); }

std::filesystem::path write_not_a_database(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary) << "This is plain text, not an SQLite database file.\n"
                                          << std::string(200, 'x');
    return path;
}

std::string not_a_database_text(const std::filesystem::path& path) {
    return "The database file " + path.string() +
           " cannot be read: it is not a database (file is not a database). Put a backup in its "
           "place (Restore on the settings page, or tallyforge-cli restore FILE), or choose other "
           "books.";
}

}  // namespace tallyforge::testing

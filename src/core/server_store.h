// The shared-books engine: every store operation on a PostgreSQL server, reached by the
// store's functions when the location is a server. Inputs arrive normalised; the rules that
// decide what to store stay with the store's functions, only the SQL lives here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "book_sql.h"
#include "change_listener.h"
#include "database.h"
#include "document_settings.h"
#include "einvoice_data.h"
#include "sqlite_connection.h"
#include "records.h"

namespace tallyforge::database::server {

// Refuses a database whose tables of our names are another program's (UserError), then
// creates what is missing of the schema, settings row 1 and the version row in one
// transaction; a complete book of this version is only read. A book of a newer version is
// left as it is: the sentence for it is returned.
std::optional<std::string> initialize(const std::string& location);

std::optional<SettingsRecord> load_settings(const std::string& location);
void write_settings(const std::string& location, const SettingsRecord& settings);

// Every stored invoice number that starts with `prefix`, letter case aside.
std::vector<std::string> invoice_numbers_with_prefix(const std::string& location,
                                                     const std::string& prefix);

// The saved invoice's id and its revision after the save.
struct SavedInvoice {
    std::int64_t id = 0;
    std::int64_t revision = 0;
};
SavedInvoice save_invoice(const std::string& location, const InvoiceRecord& invoice,
                          const std::vector<LineItem>& items,
                          std::optional<std::int64_t> invoice_id, const InvoiceReading& read,
                          const std::string& now);
StoredInvoiceWithItems get_invoice(const std::string& location, std::int64_t invoice_id);
std::vector<std::optional<StoredInvoiceWithItems>> get_invoices(
    const std::string& location, const std::vector<std::int64_t>& invoice_ids);
void delete_invoice(const std::string& location, std::int64_t invoice_id);
void mark_invoice_paid(const std::string& location, std::int64_t invoice_id);

std::vector<InvoiceSummary> query_invoices(const std::string& location, const std::string& pattern,
                                           const std::string& status,
                                           const std::optional<ListPosition>& after,
                                           std::optional<int> limit);
std::vector<InvoiceSummary> recent_invoices(const std::string& location, int limit,
                                            bool with_amount_paid);
DashboardMetrics dashboard_metrics(const std::string& location);
std::vector<CustomerRecord> list_customers(const std::string& location, const std::string& pattern);

// The window's contrast (server_look_settings.cpp); the value arrives normalised.
std::string load_contrast(const std::string& location);
void save_contrast(const std::string& location, const std::string& contrast);

// The e-invoice tables (server_einvoice_store.cpp); values arrive trimmed.
EinvoiceSettings load_einvoice_settings(const std::string& location);
void save_einvoice_settings(const std::string& location, const EinvoiceSettings& settings);
DocumentSettings load_document_settings(const std::string& location);
void save_document_settings(const std::string& location, const DocumentSettings& settings);
EinvoiceDetails load_invoice_einvoice(const std::string& location, std::int64_t invoice_id);
// Also keeps the buyer's part with the invoice's customer unless it is empty; throws
// UserError "Invoice not found." when no invoice has the id.
void save_invoice_einvoice(const std::string& location, std::int64_t invoice_id,
                           const EinvoiceDetails& details);
EinvoiceDetails load_customer_einvoice(const std::string& location, std::int64_t customer_id);

// The whole book, from one snapshot, into `book`: a SQLite database with the schema and
// nothing else (settings row 1 is replaced).
void copy_book_to(const std::string& location, Connection& book);
// Replaces the server's book with the content of the SQLite database `book` in one
// transaction: the other desks see the old book or the new one, never a mix.
void copy_book_from(const std::string& location, Connection& book);

// LISTENs on a connection of its own for the notices that every change on the server sends
// at commit. It starts connecting at once and never waits on the network; a lost connection
// is made again after a pause that grows to a few seconds while the server stays away.
std::unique_ptr<ChangeListener> listen_for_changes(const std::string& location);

// The thread's store transaction on the server (server_kept_connection.cpp): the outermost begin
// opens a transaction on a connection of its own, each nested one a savepoint in it; end() commits
// or rolls back the innermost. While one is open, every store call of the thread to the same
// location works through its connection. The connection goes back to the thread's slot when the
// outermost ends sound.
void begin_store_transaction(const std::string& location);
void end_store_transaction(bool commit);

// Runs `work` in one transaction on the server (server_book_sql.cpp): see run_book_work.
void run_book_work(const std::string& location, bool writing, const BookWork& work);

}  // namespace tallyforge::database::server

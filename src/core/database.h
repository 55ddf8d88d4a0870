// The data store: schema and settings row, invoice store, list queries, backup and restore.
// The books live in a local SQLite file (the default) or on a shared PostgreSQL server; every
// operation behaves the same on both. Every function opens its own connection, works inside
// one transaction scope and closes the connection before it returns; nothing is kept between
// calls. Engine failures throw DatabaseError with the engine's message; sentences for the user
// (also a server that cannot be reached) throw UserError.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "progress.h"
#include "records.h"

namespace tallyforge::database {

// Points the store at another database file (the command-line companion's --db, tests).
// An empty path returns to the program's own file, app_paths::db_path().
void set_database_path(const std::filesystem::path& path);
std::filesystem::path database_path();

// Points the store at a location: a PostgreSQL URI ("postgresql://user@host:5432/books") or
// libpq keyword/value string for shared books, otherwise a file path (empty: the program's
// own file). Passwords come from libpq's own means (~/.pgpass, PGPASSWORD).
void set_database_location(const std::string& location);
// The location in use: the server's connection string, or the file's path.
std::string database_location();
// True when `location` names a server rather than a file.
bool is_shared_location(const std::string& location);
// "host/dbname" while the books are on a server; empty for the local file.
std::string shared_books_name();

// Said once by a run that only reads (the companion's list, show, export, backup...): every
// connection to the book then opens it read-only and initialize_database only looks, so
// the file stays byte for byte as it was, also on read-only media.
void set_reading_only(bool reading_only);
bool reading_only();

// Creates any missing table or index and settings row 1, writing nothing when none is
// missing; idempotent, run at every start.
void initialize_database();

// The sentence for the books in use when the start-up check found that a newer version of
// Tallyforge wrote them (every change is then refused with it), or nothing.
std::optional<std::string> newer_book_notice();

// Settings row 1, or nothing when the row does not exist.
std::optional<SettingsRecord> load_settings();

// A settings value as a caller passes it: missing, text, a real or a whole number.
// A value that is missing, empty or zero takes the column's fallback before any conversion.
using SettingValue = std::variant<std::monostate, std::string, double, std::int64_t>;
using SettingsInput = std::map<std::string, SettingValue>;
// The eleven settings that save_settings writes, in the order of the settings row.
inline constexpr std::array<std::string_view, 11> SETTINGS_KEYS = {
    "business_name",    "business_address", "business_phone",  "business_email",
    "website",          "logo_path",        "default_tax_rate", "default_due_days",
    "currency_symbol",  "payment_terms",    "theme"};
SettingsInput to_settings_input(const SettingsRecord& settings);

// Writes the eleven settings columns of row 1, normalised. A text that does not spell a
// number for default_tax_rate or default_due_days throws UserError before anything is written.
void save_settings(const SettingsInput& settings);

// "INV-YYYYMMDD-NNNN" for the given date (today's when it is not a valid YYYY-MM-DD date).
std::string generate_invoice_number(const std::string& invoice_date);

// A stored invoice as a program read it: its revision, which every write of the invoice
// counts up, and its updated_at. Either may be missing (a script that kept only show's
// "updated_at"; a book written before revisions were kept reads as revision 0).
struct InvoiceReading {
    std::optional<std::int64_t> revision;
    std::optional<std::string> updated_at;
};

// Stores the invoice and its lines in one transaction with the customer upsert; returns the
// invoice id. With an id whose row no longer exists, throws UserError "Invoice not found.".
// With `read` (what was read when the invoice was opened), a stored invoice whose revision or
// updated_at differs from it was changed by another program or desk: the save is refused with
// UserError "This invoice was changed elsewhere at {time}. ..." and nothing is written. The
// revision tells apart two saves within the same second, which the time stamp cannot.
// `saved`, when given, receives the revision and updated_at that the save wrote: the `read`
// of the next save of the same invoice. A text holding a NUL character is refused with a
// UserError sentence that names the field. An invoice with payments in its ledger keeps their
// sum as its amount paid: another amount is refused with payments::refuse_other_amount_paid's
// sentence and nothing is written. (Saving it with its e-invoice details and VAT data:
// save_invoice_whole, invoice_save.h.)
std::int64_t save_invoice(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                          std::optional<std::int64_t> invoice_id = std::nullopt,
                          const InvoiceReading& read = {}, InvoiceReading* saved = nullptr);

// Throws UserError "Invoice not found." when no row has the id.
StoredInvoiceWithItems get_invoice(std::int64_t invoice_id);
// Several invoices through one connection, in the order of the ids; nothing for an id that
// no row has. For bulk work, where a connection per invoice would cost more than the reading.
std::vector<std::optional<StoredInvoiceWithItems>> get_invoices(
    const std::vector<std::int64_t>& invoice_ids);

// Both throw UserError "Invoice not found." when no row has the id (deleted elsewhere).
void delete_invoice(std::int64_t invoice_id);
void mark_invoice_paid(std::int64_t invoice_id);

// Full-form rows matching the search (number, customer, date, status) and status filter,
// newest invoice date first, then highest id.
std::vector<InvoiceSummary> list_invoices(const std::string& search = "",
                                          const std::string& status = "All");
// Where a page of the invoice list ended: the last row's date and id.
struct ListPosition {
    std::string invoice_date;
    std::int64_t id = 0;
};
// The rows of list_invoices that come after `after` (from the start without it), at most
// `limit` of them: the window loads a long list a page at a time as it is scrolled.
std::vector<InvoiceSummary> list_invoices_page(const std::string& search, const std::string& status,
                                               const std::optional<ListPosition>& after,
                                               int limit);
// Short-form rows, most recently updated first; with `with_amount_paid` each row also carries
// the amount paid (the dashboard shows it, as the history does).
std::vector<InvoiceSummary> recent_invoices(int limit = 8, bool with_amount_paid = false);
DashboardMetrics dashboard_metrics();
// At most 100 customers whose name, e-mail or phone matches, by name.
std::vector<CustomerRecord> list_customers(const std::string& search = "");

// Copies the live database into `destination` with SQLite's online backup. With a
// `progress`, the copy goes a slice of pages at a time and reports pages copied of the
// whole before each slice (the whole is 0 before the first); a Cancelled thrown by it leaves
// the destination as it was (a file the backup created is removed).
void backup_database(const std::filesystem::path& destination,
                     const ProgressCallback& progress = {});
// Replaces the live database with the content of `source` (a file with a table invoices).
// `progress` as for backup_database; a cancelled restore leaves the live database as it was.
void restore_database(const std::filesystem::path& source, const ProgressCallback& progress = {});

// The current local time as YYYY-MM-DDTHH:MM:SS.
std::string local_timestamp();

}  // namespace tallyforge::database

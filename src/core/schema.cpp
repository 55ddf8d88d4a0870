// The start-up check: the tables, indexes and settings row 1 that every book holds, created
// only where the catalogue lacks them, and the check that a book has every table and column
// that the program reads.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "book_version.h"
#include "database.h"
#include "credit_sql.h"
#include "document_language_sql.h"
#include "document_sql.h"
#include "kept_files_sql.h"
#include "errors.h"
#include "payment_sql.h"
#include "search_index.h"
#include "server_engine.h"
#include "store_common.h"
#include "store_location.h"
#include "vat_sql.h"

namespace tallyforge::database {
namespace {

struct SchemaObject {
    const char* name;
    const char* sql;
};

// In creation order; settings row 1 follows the settings table. IF NOT EXISTS stays: another
// program may create the same object between the look into the catalogue and the statement.
constexpr SchemaObject SCHEMA[] = {
    {"settings", R"sql(CREATE TABLE IF NOT EXISTS settings (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    business_name TEXT NOT NULL DEFAULT '',
    business_address TEXT NOT NULL DEFAULT '',
    business_phone TEXT NOT NULL DEFAULT '',
    business_email TEXT NOT NULL DEFAULT '',
    website TEXT NOT NULL DEFAULT '',
    logo_path TEXT NOT NULL DEFAULT '',
    default_tax_rate REAL NOT NULL DEFAULT 0,
    default_due_days INTEGER NOT NULL DEFAULT 30,
    currency_symbol TEXT NOT NULL DEFAULT '$',
    payment_terms TEXT NOT NULL DEFAULT 'Thank you for your business.',
    theme TEXT NOT NULL DEFAULT 'system'
))sql"},
    {"customers", R"sql(CREATE TABLE IF NOT EXISTS customers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    address TEXT NOT NULL DEFAULT '',
    phone TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
))sql"},
    {"idx_customers_name", "CREATE INDEX IF NOT EXISTS idx_customers_name ON customers(name)"},
    {"idx_customers_email", "CREATE INDEX IF NOT EXISTS idx_customers_email ON customers(email)"},
    {"invoices", R"sql(CREATE TABLE IF NOT EXISTS invoices (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    invoice_number TEXT NOT NULL UNIQUE,
    invoice_date TEXT NOT NULL,
    due_date TEXT NOT NULL DEFAULT '',
    business_name TEXT NOT NULL DEFAULT '',
    business_address TEXT NOT NULL DEFAULT '',
    business_phone TEXT NOT NULL DEFAULT '',
    business_email TEXT NOT NULL DEFAULT '',
    business_website TEXT NOT NULL DEFAULT '',
    logo_path TEXT NOT NULL DEFAULT '',
    customer_name TEXT NOT NULL DEFAULT '',
    customer_address TEXT NOT NULL DEFAULT '',
    customer_phone TEXT NOT NULL DEFAULT '',
    customer_email TEXT NOT NULL DEFAULT '',
    currency_symbol TEXT NOT NULL DEFAULT '$',
    subtotal REAL NOT NULL DEFAULT 0,
    tax_rate REAL NOT NULL DEFAULT 0,
    tax_amount REAL NOT NULL DEFAULT 0,
    discount REAL NOT NULL DEFAULT 0,
    total REAL NOT NULL DEFAULT 0,
    amount_paid REAL NOT NULL DEFAULT 0,
    balance_due REAL NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'Unpaid',
    notes TEXT NOT NULL DEFAULT '',
    payment_terms TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
))sql"},
    {"invoice_items", R"sql(CREATE TABLE IF NOT EXISTS invoice_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    invoice_id INTEGER NOT NULL REFERENCES invoices(id) ON DELETE CASCADE,
    description TEXT NOT NULL,
    unit_price REAL NOT NULL DEFAULT 0,
    quantity REAL NOT NULL DEFAULT 0,
    line_total REAL NOT NULL DEFAULT 0,
    receipt_number TEXT NOT NULL DEFAULT '',
    position INTEGER NOT NULL DEFAULT 0
))sql"},
    // Beside each invoice, the count of its writes: a save names the revision it read, which
    // tells two saves apart within the second that updated_at cannot divide.
    {"invoice_revisions", R"sql(CREATE TABLE IF NOT EXISTS invoice_revisions (
    invoice_id INTEGER PRIMARY KEY REFERENCES invoices(id) ON DELETE CASCADE,
    revision INTEGER NOT NULL
))sql"},
    {"idx_invoices_number",
     "CREATE INDEX IF NOT EXISTS idx_invoices_number ON invoices(invoice_number)"},
    {"idx_invoices_customer",
     "CREATE INDEX IF NOT EXISTS idx_invoices_customer ON invoices(customer_name)"},
    {"idx_invoices_status", "CREATE INDEX IF NOT EXISTS idx_invoices_status ON invoices(status)"},
    {"idx_items_invoice", "CREATE INDEX IF NOT EXISTS idx_items_invoice ON invoice_items(invoice_id)"},
};

constexpr const char* SETTINGS_ROW = "INSERT OR IGNORE INTO settings (id) VALUES (1)";

// Indexes that only speed up the window's lists on large books: idx_invoices_list covers the
// history list in its order (no table read, no sort), idx_invoices_updated finds the recent
// invoices without a scan, idx_invoices_totals covers the dashboard sums. A database made by
// another program may lack their columns; it then simply goes without them.
constexpr SchemaObject SPEED_INDEXES[] = {
    {"idx_invoices_list",
     "CREATE INDEX IF NOT EXISTS idx_invoices_list ON invoices(invoice_date, id, invoice_number, "
     "customer_name, status, due_date, total, amount_paid, balance_due, updated_at)"},
    {"idx_invoices_updated", "CREATE INDEX IF NOT EXISTS idx_invoices_updated ON invoices(updated_at)"},
    {"idx_invoices_totals",
     "CREATE INDEX IF NOT EXISTS idx_invoices_totals ON invoices(status, total, amount_paid, "
     "balance_due)"},
};

// The engine compares object names without regard to the case of A to Z.
std::string lower(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::set<std::string> catalogue_names(Connection& conn) {
    std::set<std::string> names;
    Statement st = conn.prepare("SELECT name FROM sqlite_master");
    while (st.step()) names.insert(lower(st.text_view(0)));
    return names;
}

bool has_settings_row(Connection& conn) {
    Statement st = conn.prepare("SELECT 1 FROM settings WHERE id = 1");
    return st.step();
}

std::vector<std::string> column_names(Connection& conn, const char* table) {
    std::vector<std::string> names;
    Statement st = conn.prepare("SELECT name FROM pragma_table_info(?1)");
    st.bind(1, std::string_view(table));
    while (st.step()) names.push_back(lower(st.text_view(0)));
    return names;
}

// The four tables of a book and their columns, as the schema above makes them.
const std::vector<std::pair<const char*, std::vector<std::string>>>& book_tables() {
    static const auto tables = [] {
        Connection scratch(":memory:");
        for (const SchemaObject& o : SCHEMA) scratch.exec(o.sql);
        std::vector<std::pair<const char*, std::vector<std::string>>> out;
        for (const char* t : {"settings", "customers", "invoices", "invoice_items"})
            out.emplace_back(t, column_names(scratch, t));
        return out;
    }();
    return tables;
}

}  // namespace

std::int64_t book_version(Connection& conn) {
    Statement st = conn.prepare("PRAGMA user_version");
    const std::int64_t recorded = st.step() ? st.integer(0) : 0;
    return recorded == 0 ? 1 : recorded;  // nothing recorded: a book from before versions
}

namespace {

// Built or brought up to date when the book changed elsewhere; a book whose invoices lack the
// searched columns, or one another program holds locked, goes without the index, and the
// search folds each invoice as it reads.
void ensure_search_index_if_possible(Connection& conn) {
    try {
        ensure_search_index(conn);
    } catch (const DatabaseError&) {
    }
}

}  // namespace

std::optional<std::int64_t> run_schema_script(Connection& conn) {
    const auto complete = [&conn](const std::set<std::string>& present) {
        for (const SchemaObject& o : SCHEMA)
            if (!present.contains(o.name)) return false;
        if (!einvoice_schema_complete(conn, present)) return false;
        for (const char* table : vat_sql::TABLES)
            if (!present.contains(table)) return false;
        for (const std::string& name : document_sql::local_object_names())
            if (!present.contains(name)) return false;
        for (const std::string& name : kept_files_sql::local_object_names())
            if (!present.contains(name)) return false;
        for (const std::string& name : payment_sql::local_object_names())
            if (!present.contains(name)) return false;
        for (const std::string& name : credit_sql::local_object_names())
            if (!present.contains(name)) return false;
        for (const std::string& name : document_language_sql::local_object_names())
            if (!present.contains(name)) return false;
        return has_settings_row(conn);
    };
    {
        const std::int64_t version = book_version(conn);
        if (version > BOOK_VERSION) return version;
        const std::set<std::string> present = catalogue_names(conn);
        // A complete book of this version is only read: a run that finds it so needs no
        // write lock and works on a book that can only be read.
        if (version == BOOK_VERSION && complete(present)) {
            for (const SchemaObject& o : SPEED_INDEXES)
                if (!present.contains(o.name))
                    sqlite3_exec(conn.handle(), o.sql, nullptr, nullptr, nullptr);
            ensure_search_index_if_possible(conn);
            return std::nullopt;
        }
        // A book that can only be read (file mode, read-only media) is read as it is: nothing
        // can be saved into it, and reading needs nothing that an upgrade adds.
        if (conn.is_read_only() && !present.empty()) return std::nullopt;
    }
    // Made or upgraded in one transaction: another program sees the old book or the whole
    // new one. Looked at again under the write lock, which another start may have held.
    Transaction tx(conn);
    const std::int64_t version = book_version(conn);
    if (version > BOOK_VERSION) return version;
    const std::set<std::string> present = catalogue_names(conn);
    for (const SchemaObject& o : SCHEMA) {
        if (!present.contains(o.name)) conn.exec(o.sql);
        if (std::string_view(o.name) == "settings" && !has_settings_row(conn))
            conn.exec(SETTINGS_ROW);
    }
    run_einvoice_schema(conn, present);
    conn.exec(vat_sql::local_script().c_str());
    // The document tables and the engine's rules on them (they name the tables above).
    conn.exec(kept_files_sql::local_script().c_str());
    conn.exec(credit_sql::local_script().c_str());
    conn.exec(document_language_sql::local_script().c_str());
    conn.exec(document_sql::local_script().c_str());
    conn.exec(payment_sql::local_script().c_str());
    // A database made by another program may lack a column of these: a failed index is left
    // out, and the statement's failure undoes only that statement.
    for (const SchemaObject& o : SPEED_INDEXES)
        if (!present.contains(o.name))
            sqlite3_exec(conn.handle(), o.sql, nullptr, nullptr, nullptr);
    if (version < BOOK_VERSION)
        conn.exec(("PRAGMA user_version = " + std::to_string(BOOK_VERSION)).c_str());
    tx.commit();
    ensure_search_index_if_possible(conn);
    return std::nullopt;
}

std::optional<std::string> missing_book_part(Connection& conn) {
    for (const auto& [table, columns] : book_tables()) {
        Statement type = conn.prepare("SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
        type.bind(1, std::string_view(table));
        if (!type.step()) continue;  // a missing table is made empty by the start-up check
        if (type.text_view(0) != "table")
            return "Its \"" + std::string(table) + "\" is a " + type.text(0) + ", not a table.";
        const std::vector<std::string> present = column_names(conn, table);
        for (const std::string& column : columns)
            if (std::find(present.begin(), present.end(), column) == present.end())
                return "Its table \"" + std::string(table) + "\" has no column \"" + column + "\".";
    }
    return std::nullopt;
}

void initialize_database() {
    if (const std::string* server = server_location()) {
        remember_newer_book(*server, server_engine().initialize(*server));
        return;
    }
    const std::string path = database_path().string();
    const auto newer = [&path](std::optional<std::int64_t> version) {
        remember_newer_book(
            path, version ? std::optional(newer_book_sentence(path, *version)) : std::nullopt);
    };
    // A run that only reads leaves an existing book as it is; it only makes sure that the
    // file is a database. A book that does not exist yet holds nothing to keep, so it is
    // made as at any first start.
    if (reading_only() && std::filesystem::exists(database_path())) {
        Connection conn = open_live();
        catalogue_names(conn);
        const std::int64_t version = book_version(conn);
        newer(version > BOOK_VERSION ? std::optional(version) : std::nullopt);
        return;
    }
    Connection conn(database_path());
    newer(run_schema_script(conn));
}

}  // namespace tallyforge::database

/*
 * Creates the per-invoice and per-customer document language tables for both engines, and keeps
 * and reads their rows through BookSql. A row exists only for a language other than
 * DEFAULT_DOCUMENT_LANGUAGE: keep_language deletes the row when the default is chosen and upserts
 * it otherwise. The readers give the default when there is no row or no table, so books without
 * these tables still read. Every write validates the language first with
 * refuse_unknown_document_language.
 */
#include "document_language_sql.h"

#include <map>

#include "errors.h"

namespace tallyforge::database {
namespace document_language_sql {
namespace {

std::string table(const char* name, const char* key, const char* parent, bool server) {
    // The key is both the primary key and a reference to the parent's id with cascading delete, so
    // each invoice or customer has at most one language row, and deleting the parent removes it.
    return std::string("CREATE TABLE IF NOT EXISTS ") + name + " (\n    " + key + " " +
           (server ? "BIGINT" : "INTEGER") + " PRIMARY KEY REFERENCES " + parent +
           "(id) ON DELETE CASCADE,\n    language " + (server ? "TEXT COLLATE \"C\"" : "TEXT") +
           " NOT NULL\n);\n";
}

std::string script(bool server) {
    return table(INVOICE_TABLE, "invoice_id", "invoices", server) +
           table(CUSTOMER_TABLE, "customer_id", "customers", server);
}

}  // namespace

const std::string& local_script() {
    static const std::string s = script(false);
    return s;
}

const std::vector<std::string>& local_object_names() {
    static const std::vector<std::string> names = {INVOICE_TABLE, CUSTOMER_TABLE};
    return names;
}

const std::string& server_script() {
    static const std::string s = script(true);
    return s;
}

const std::string& server_complete_query() {
    // to_regclass yields NULL for a relation that does not exist, so the query is true only when
    // both tables are present.
    static const std::string q = std::string("SELECT to_regclass('") + INVOICE_TABLE +
                                 "') IS NOT NULL AND to_regclass('" + CUSTOMER_TABLE +
                                 "') IS NOT NULL";
    return q;
}

}  // namespace document_language_sql

namespace {

void keep_language(BookSql& sql, const char* table, const char* key, std::int64_t id,
                   const std::string& language) {
    // An unknown language throws before anything is read or written.
    refuse_unknown_document_language(language);
    const std::string where = std::string(" WHERE ") + key + " = $1";
    if (language == DEFAULT_DOCUMENT_LANGUAGE) {
        // Only a row that is there is deleted: an issued invoice's rules refuse any deletion.
        if (!sql.query(std::string("SELECT 1 FROM ") + table + where, {id}).empty())
            sql.query(std::string("DELETE FROM ") + table + where, {id});
        return;
    }
    // The upsert replaces the language of an existing row instead of failing on the primary key.
    sql.query(std::string("INSERT INTO ") + table + " (" + key + ", language) VALUES ($1, $2) " +
                  "ON CONFLICT (" + key + ") DO UPDATE SET language = EXCLUDED.language",
              {id, language});
}

}  // namespace

void refuse_unknown_document_language(const std::string& language) {
    if (!is_document_language(language))
        throw UserError("The document language must be en, de or fr, not \"" + language + "\".");
}

void keep_invoice_language(BookSql& sql, std::int64_t invoice_id, const std::string& language) {
    keep_language(sql, document_language_sql::INVOICE_TABLE, "invoice_id", invoice_id, language);
}

void keep_customer_language(BookSql& sql, std::int64_t customer_id, const std::string& language) {
    keep_language(sql, document_language_sql::CUSTOMER_TABLE, "customer_id", customer_id, language);
}

void keep_document_languages(BookSql& sql, std::int64_t invoice_id,
                             std::optional<std::int64_t> customer_id, const std::string& language) {
    keep_invoice_language(sql, invoice_id, language);
    // The customer's language is kept only when a customer id is given; the invoice's language is
    // always kept.
    if (customer_id) keep_customer_language(sql, *customer_id, language);
}

namespace {

// The language row of an invoice, in a book that has the table.
std::string stored_invoice_language(BookSql& sql, std::int64_t invoice_id) {
    const auto rows = sql.query(std::string("SELECT language FROM ") +
                                    document_language_sql::INVOICE_TABLE + " WHERE invoice_id = $1",
                                {invoice_id});
    // Neither a missing row nor a NULL language is stored for the default, so both read as the
    // default.
    if (rows.empty() || !rows[0][0]) return std::string(DEFAULT_DOCUMENT_LANGUAGE);
    return *rows[0][0];
}

}  // namespace

std::string invoice_language(BookSql& sql, std::int64_t invoice_id) {
    // In a book without the table, the default is returned instead of querying a missing table.
    if (!sql.has_table(document_language_sql::INVOICE_TABLE))
        return std::string(DEFAULT_DOCUMENT_LANGUAGE);
    return stored_invoice_language(sql, invoice_id);
}

void fill_invoice_languages(BookSql& sql,
                            std::vector<std::optional<StoredInvoiceWithItems>>& invoices) {
    // The book is asked once whether it has the table, not once per invoice.
    if (!sql.has_table(document_language_sql::INVOICE_TABLE)) return;
    for (std::optional<StoredInvoiceWithItems>& invoice : invoices)
        if (invoice)
            invoice->invoice.record.document_language =
                stored_invoice_language(sql, invoice->invoice.id);
}

void fill_customer_languages(BookSql& sql, std::vector<CustomerRecord>& customers) {
    // When there are no customers, or the book has no table, the customers keep the
    // document_language they already carry.
    if (customers.empty() || !sql.has_table(document_language_sql::CUSTOMER_TABLE)) return;
    // Only customers with documents in another language have a row: few, read at once.
    std::map<std::int64_t, std::string> languages;
    for (const SqlRow& row : sql.query(std::string("SELECT customer_id, language FROM ") +
                                       document_language_sql::CUSTOMER_TABLE))
        if (row[0] && row[1]) languages[std::stoll(*row[0])] = *row[1];
    for (CustomerRecord& customer : customers)
        if (const auto found = languages.find(customer.id); found != languages.end())
            customer.document_language = found->second;
}

}  // namespace tallyforge::database

// The e-invoice tables in the local file (the shared books' are in server_einvoice_store.cpp;
// both engines' table SQL is made from the same keys in einvoice_sql.cpp). The tables hang off the
// book's own by foreign keys, so deleting an invoice or customer takes its details with it, and a
// restored backup that predates them gets them back empty from the schema script.
#include "einvoice_store.h"

#include <algorithm>

#include "audit_trail.h"
#include "book_sql.h"
#include "book_version.h"
#include "database.h"
#include "einvoice_sql.h"
#include "errors.h"
#include "invoice_rules.h"
#include "nul_text.h"
#include "server_engine.h"
#include "store_common.h"
#include "store_location.h"

namespace tallyforge::database {
namespace {

using einvoice_sql::Table;

const einvoice_sql::TableSql& sql(Table table) {
    return einvoice_sql::table_sql(einvoice_sql::Engine::local, table);
}

constexpr const char* DELETE_INVOICE = "DELETE FROM invoice_einvoice WHERE invoice_id = ?1";
constexpr const char* SELECT_INVOICE_CUSTOMER =
    "SELECT customer_name, customer_phone, customer_email FROM invoices WHERE id = ?1";

// Reads the first `count` key fields of `record` from the row's columns, in key order.
template <typename Record, std::size_t N>
void read_fields(Statement& st, Record& record, const std::array<FieldKey<Record>, N>& keys,
                 std::size_t count = N) {
    for (std::size_t i = 0; i < count; ++i) record.*(keys[i].field) = st.text(static_cast<int>(i));
}

// Binds the first `count` key fields, trimmed, to ?1 .. ?count.
template <typename Record, std::size_t N>
void bind_fields(Statement& st, const Record& record, const std::array<FieldKey<Record>, N>& keys,
                 std::size_t count = N) {
    for (std::size_t i = 0; i < count; ++i)
        st.bind(static_cast<int>(i + 1), invoice_rules::trim(record.*(keys[i].field)));
}

// A book made before these tables, opened by a run that only reads (which creates nothing),
// has none of them yet: it reads as one without e-invoice data.
bool has_table(Connection& conn, const char* name) {
    Statement st = conn.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    st.bind(1, std::string_view(name));
    return st.step();
}

// A book whose tables came before a column, opened by a run that only reads (which adds
// nothing), reads that column as empty.
bool has_column(Connection& conn, const std::string& table, const std::string& column) {
    Statement st = conn.prepare("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
    st.bind(1, std::string_view(table));
    st.bind(2, std::string_view(column));
    return st.step();
}

// The record with every key field trimmed, as it is stored.
template <typename Record, std::size_t N>
Record trimmed(Record record, const std::array<FieldKey<Record>, N>& keys) {
    for (const auto& key : keys) record.*(key.field) = invoice_rules::trim(record.*(key.field));
    return record;
}

}  // namespace

void run_einvoice_schema(Connection& conn, const std::set<std::string>& present) {
    // Each table is created by the start-up check when the catalogue lacks it, and gains the
    // columns that came after it when a book made before them lacks those.
    for (const Table table : einvoice_sql::TABLES) {
        const einvoice_sql::TableSql& t = sql(table);
        if (!present.contains(t.name)) {
            conn.exec(t.create.c_str());
            continue;
        }
        for (const auto& [column, statement] : t.added_columns)
            if (!has_column(conn, t.name, column)) conn.exec(statement.c_str());
    }
}

bool einvoice_schema_complete(Connection& conn, const std::set<std::string>& present) {
    for (const Table table : einvoice_sql::TABLES) {
        const einvoice_sql::TableSql& t = sql(table);
        if (!present.contains(t.name)) return false;
        for (const auto& added : t.added_columns)
            if (!has_column(conn, t.name, added.first)) return false;
    }
    return true;
}

EinvoiceSettings load_einvoice_settings() {
    if (const std::string* server = server_location())
        return server_engine().load_einvoice_settings(*server);
    Connection conn = open_live();
    EinvoiceSettings settings;
    if (!has_table(conn, "einvoice_settings")) return settings;
    Statement st = conn.prepare(sql(Table::settings).select);
    if (st.step()) read_fields(st, settings, EINVOICE_SETTING_KEYS);
    return settings;
}

void save_einvoice_settings(const EinvoiceSettings& settings) {
    refuse_if_newer_book();
    refuse_nul(settings);
    if (const std::string* server = server_location())
        return server_engine().save_einvoice_settings(*server,
                                                      trimmed(settings, EINVOICE_SETTING_KEYS));
    Connection conn = open_live();
    Transaction tx(conn);
    Statement st = conn.prepare(sql(Table::settings).upsert);
    bind_fields(st, settings, EINVOICE_SETTING_KEYS);
    st.run();
    audit_trail::record_einvoice_settings(*book_sql_over(conn));
    tx.commit();
}

DocumentSettings load_document_settings() {
    if (const std::string* server = server_location())
        return server_engine().load_document_settings(*server);
    Connection conn = open_live();
    DocumentSettings settings;
    if (!has_table(conn, "document_settings")) return settings;
    Statement st = conn.prepare(sql(Table::documents).select);
    if (st.step()) read_fields(st, settings, DOCUMENT_SETTING_KEYS);
    return settings;
}

void save_document_settings(const DocumentSettings& settings) {
    if (const std::string* server = server_location())
        return server_engine().save_document_settings(*server,
                                                      trimmed(settings, DOCUMENT_SETTING_KEYS));
    Connection conn = open_live();
    Transaction tx(conn);
    Statement st = conn.prepare(sql(Table::documents).upsert);
    bind_fields(st, settings, DOCUMENT_SETTING_KEYS);
    st.run();
    tx.commit();
}

EinvoiceDetails load_invoice_einvoice(std::int64_t invoice_id) {
    if (const std::string* server = server_location())
        return server_engine().load_invoice_einvoice(*server, invoice_id);
    Connection conn = open_live();
    EinvoiceDetails details;
    if (!has_table(conn, "invoice_einvoice")) return details;
    const einvoice_sql::TableSql& t = sql(Table::invoice);
    // A book from before a later column reads it as empty.
    std::string select = "SELECT ";
    for (std::size_t i = 0; i < EINVOICE_DETAIL_KEYS.size(); ++i) {
        const std::string column(EINVOICE_DETAIL_KEYS[i].name);
        const bool later = std::any_of(t.added_columns.begin(), t.added_columns.end(),
                                       [&](const auto& added) { return added.first == column; });
        select += (i ? ", " : "") + (later && !has_column(conn, t.name, column) ? "''" : column);
    }
    Statement st = conn.prepare(select + " FROM " + t.name + " WHERE invoice_id = ?1");
    st.bind(1, invoice_id);
    if (st.step()) read_fields(st, details, EINVOICE_DETAIL_KEYS);
    return details;
}

void save_invoice_einvoice(std::int64_t invoice_id, const EinvoiceDetails& typed) {
    refuse_if_newer_book();
    refuse_nul(typed);
    // Blanks alone are no details: they neither make a row nor overwrite the customer's.
    const EinvoiceDetails details = trimmed(typed, EINVOICE_DETAIL_KEYS);
    if (const std::string* server = server_location())
        return server_engine().save_invoice_einvoice(*server, invoice_id, details);
    Connection conn = open_live();
    Transaction tx(conn);
    Statement owner = conn.prepare(SELECT_INVOICE_CUSTOMER);
    owner.bind(1, invoice_id);
    if (!owner.step()) throw UserError("Invoice not found.");
    InvoiceRecord customer;
    customer.customer_name = owner.text(0);
    customer.customer_phone = owner.text(1);
    customer.customer_email = owner.text(2);

    if (details.empty()) {
        conn.prepare(DELETE_INVOICE).bind(1, invoice_id).run();
    } else {
        Statement st = conn.prepare(sql(Table::invoice).upsert);
        bind_fields(st, details, EINVOICE_DETAIL_KEYS);
        st.bind(static_cast<int>(EINVOICE_DETAIL_KEYS.size()) + 1, invoice_id).run();
    }
    const EinvoiceDetails buyer = buyer_fields(details);
    if (!buyer.empty()) {
        if (const auto customer_id = find_customer_id(conn, customer)) {
            Statement st = conn.prepare(sql(Table::customer).upsert);
            bind_fields(st, buyer, EINVOICE_DETAIL_KEYS, BUYER_KEY_COUNT);
            st.bind(static_cast<int>(BUYER_KEY_COUNT) + 1, *customer_id).run();
        }
    }
    tx.commit();
}

EinvoiceDetails load_customer_einvoice(std::int64_t customer_id) {
    if (const std::string* server = server_location())
        return server_engine().load_customer_einvoice(*server, customer_id);
    Connection conn = open_live();
    EinvoiceDetails details;
    if (!has_table(conn, "customer_einvoice")) return details;
    Statement st = conn.prepare(sql(Table::customer).select);
    st.bind(1, customer_id);
    if (st.step()) read_fields(st, details, EINVOICE_DETAIL_KEYS, BUYER_KEY_COUNT);
    return details;
}

}  // namespace tallyforge::database

namespace tallyforge {

std::string proposed_currency_code(std::string_view symbol) {
    const std::string s = invoice_rules::trim(symbol);
    if (s == "$") return "USD";
    if (s == "\u20AC") return "EUR";
    if (s == "\u00A3") return "GBP";
    if (s == "CHF") return "CHF";
    return {};
}

}  // namespace tallyforge

// The e-invoice tables on the shared books' server: column for column the local file's (both
// made from the same keys, einvoice_sql.h), hanging off the book's tables by foreign keys with the
// same cascades, so deleting an invoice takes its details along on both engines.
#include "audit_trail.h"
#include "einvoice_sql.h"
#include "errors.h"
#include "server_common.h"
#include "server_connection.h"
#include "server_kept_connection.h"
#include "server_store.h"

namespace tallyforge::database::server {
namespace {

using einvoice_sql::Table;
using einvoice_sql::TABLES;

const einvoice_sql::TableSql& sql(Table table) {
    return einvoice_sql::table_sql(einvoice_sql::Engine::server, table);
}

constexpr const char* EINVOICE_TABLE_COUNT =
    "SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND "
    "tablename IN ('einvoice_settings', 'invoice_einvoice', 'customer_einvoice', "
    "'document_settings')";

constexpr const char* COLUMN_EXISTS =
    "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() AND "
    "table_name = $1 AND column_name = $2";

constexpr const char* DELETE_INVOICE = "DELETE FROM invoice_einvoice WHERE invoice_id = $1";
// The invoice stays until the commit: another desk's delete of it waits rather than slipping
// in between this check and the details' insert.
constexpr const char* SELECT_INVOICE_CUSTOMER =
    "SELECT customer_name, customer_phone, customer_email FROM invoices WHERE id = $1 "
    "FOR KEY SHARE";

// Reads the first `count` key fields of `record` from the first row, in key order; a query
// without rows leaves them empty.
template <typename Record, std::size_t N>
Record read_fields(const ServerResult& st, const std::array<FieldKey<Record>, N>& keys,
                   std::size_t count = N) {
    Record record;
    if (st.rows() == 0) return record;
    for (std::size_t i = 0; i < count; ++i)
        record.*(keys[i].field) = st.text(0, static_cast<int>(i));
    return record;
}

// The first `count` key fields as $1 .. $count.
template <typename Record, std::size_t N>
ServerParams field_params(const Record& record, const std::array<FieldKey<Record>, N>& keys,
                          std::size_t count = N) {
    ServerParams p;
    for (std::size_t i = 0; i < count; ++i) p.add(record.*(keys[i].field));
    return p;
}

}  // namespace

bool has_einvoice_tables(ServerConnection& conn) {
    if (conn.exec(EINVOICE_TABLE_COUNT).integer(0, 0) != static_cast<std::int64_t>(std::size(TABLES)))
        return false;
    // The columns that came after the tables, counted over every table that has any.
    ServerParams columns;
    std::string list;
    std::size_t wanted = 0;
    for (const Table table : TABLES)
        for (const auto& [column, statement] : sql(table).added_columns) {
            list += (wanted ? ", $" : "$") + std::to_string(wanted + 1) + "::text";
            columns.add(sql(table).name + "." + column);
            ++wanted;
        }
    if (wanted == 0) return true;
    return conn.exec(
                   "SELECT count(*) FROM information_schema.columns WHERE table_schema = "
                   "current_schema() AND table_name || '.' || column_name IN (" +
                       list + ")",
                   columns)
               .integer(0, 0) == static_cast<std::int64_t>(wanted);
}

// Made inside the schema check's transaction, so a book made before these tables (or before
// their later columns) gains them at its next start.
void create_einvoice_tables(ServerConnection& conn) {
    for (const Table table : TABLES) {
        conn.exec(sql(table).create);
        // Only a column that is missing is added: the server would otherwise tell of each one
        // it skips.
        for (const auto& [column, statement] : sql(table).added_columns)
            if (conn.exec(COLUMN_EXISTS, ServerParams().add(sql(table).name).add(column)).rows() == 0)
                conn.exec(statement);
    }
}

EinvoiceSettings load_einvoice_settings(const std::string& location) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    return read_fields(conn.exec(sql(Table::settings).select), EINVOICE_SETTING_KEYS);
}

void save_einvoice_settings(const std::string& location, const EinvoiceSettings& settings) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    ServerTransaction tx(conn);
    conn.exec(sql(Table::settings).upsert, field_params(settings, EINVOICE_SETTING_KEYS));
    audit_trail::record_einvoice_settings(*book_sql_over(conn));
    tx.commit();
}

DocumentSettings load_document_settings(const std::string& location) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    return read_fields(conn.exec(sql(Table::documents).select), DOCUMENT_SETTING_KEYS);
}

void save_document_settings(const std::string& location, const DocumentSettings& settings) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    conn.exec(sql(Table::documents).upsert, field_params(settings, DOCUMENT_SETTING_KEYS));
}

EinvoiceDetails load_invoice_einvoice(const std::string& location, std::int64_t invoice_id) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    return read_fields(conn.exec(sql(Table::invoice).select, ServerParams().add(invoice_id)),
                       EINVOICE_DETAIL_KEYS);
}

void save_invoice_einvoice(const std::string& location, std::int64_t invoice_id,
                           const EinvoiceDetails& details) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    ServerTransaction tx(conn);
    const ServerResult owner = conn.exec(SELECT_INVOICE_CUSTOMER, ServerParams().add(invoice_id));
    if (owner.rows() == 0) throw UserError("Invoice not found.");
    InvoiceRecord customer;
    customer.customer_name = owner.text(0, 0);
    customer.customer_phone = owner.text(0, 1);
    customer.customer_email = owner.text(0, 2);

    if (details.empty())
        conn.exec(DELETE_INVOICE, ServerParams().add(invoice_id));
    else
        conn.exec(sql(Table::invoice).upsert,
                  field_params(details, EINVOICE_DETAIL_KEYS).add(invoice_id));
    const EinvoiceDetails buyer = buyer_fields(details);
    if (!buyer.empty()) {
        if (const auto customer_id = find_customer_id(conn, customer))
            conn.exec(sql(Table::customer).upsert,
                      field_params(buyer, EINVOICE_DETAIL_KEYS, BUYER_KEY_COUNT).add(*customer_id));
    }
    tx.commit();
}

EinvoiceDetails load_customer_einvoice(const std::string& location, std::int64_t customer_id) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    return read_fields(conn.exec(sql(Table::customer).select, ServerParams().add(customer_id)),
                       EINVOICE_DETAIL_KEYS, BUYER_KEY_COUNT);
}

}  // namespace tallyforge::database::server

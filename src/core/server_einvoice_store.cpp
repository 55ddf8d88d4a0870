// The shared-books engine's SQL of the e-invoice tables: column for column the local file's,
// hanging off the book's tables by foreign keys with the same cascades, so deleting an invoice
// takes its details along on both engines.
#include "errors.h"
#include "server_common.h"
#include "server_connection.h"
#include "server_kept_connection.h"
#include "server_store.h"

namespace tallyforge::database::server {
namespace {

// Made inside the schema check's transaction, so a book made before these tables gains them
// at its next start.
constexpr const char* EINVOICE_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS einvoice_settings (
    id BIGINT PRIMARY KEY CHECK (id = 1),
    seller_street TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_postcode TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_city TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_country TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_vat_id TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_tax_number TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_endpoint TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_endpoint_scheme TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_contact_name TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_contact_phone TEXT COLLATE "C" NOT NULL DEFAULT '',
    seller_contact_email TEXT COLLATE "C" NOT NULL DEFAULT '',
    iban TEXT COLLATE "C" NOT NULL DEFAULT '',
    bic TEXT COLLATE "C" NOT NULL DEFAULT '',
    currency_code TEXT COLLATE "C" NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS invoice_einvoice (
    invoice_id BIGINT PRIMARY KEY REFERENCES invoices(id) ON DELETE CASCADE,
    buyer_street TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_postcode TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_city TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_country TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_vat_id TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_endpoint TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_endpoint_scheme TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_reference TEXT COLLATE "C" NOT NULL DEFAULT '',
    delivery_date TEXT COLLATE "C" NOT NULL DEFAULT '',
    vat_category TEXT COLLATE "C" NOT NULL DEFAULT '',
    exemption_reason TEXT COLLATE "C" NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS customer_einvoice (
    customer_id BIGINT PRIMARY KEY REFERENCES customers(id) ON DELETE CASCADE,
    buyer_street TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_postcode TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_city TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_country TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_vat_id TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_endpoint TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_endpoint_scheme TEXT COLLATE "C" NOT NULL DEFAULT '',
    buyer_reference TEXT COLLATE "C" NOT NULL DEFAULT ''
);
)sql";

constexpr const char* EINVOICE_TABLE_COUNT =
    "SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND "
    "tablename IN ('einvoice_settings', 'invoice_einvoice', 'customer_einvoice')";

constexpr const char* SELECT_SETTINGS =
    "SELECT seller_street, seller_postcode, seller_city, seller_country, seller_vat_id, "
    "seller_tax_number, seller_endpoint, seller_endpoint_scheme, seller_contact_name, "
    "seller_contact_phone, seller_contact_email, iban, bic, currency_code "
    "FROM einvoice_settings WHERE id = 1";
constexpr const char* UPSERT_SETTINGS =
    "INSERT INTO einvoice_settings (id, seller_street, seller_postcode, seller_city, "
    "seller_country, seller_vat_id, seller_tax_number, seller_endpoint, seller_endpoint_scheme, "
    "seller_contact_name, seller_contact_phone, seller_contact_email, iban, bic, currency_code) "
    "VALUES (1, $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14) "
    "ON CONFLICT (id) DO UPDATE SET seller_street = EXCLUDED.seller_street, "
    "seller_postcode = EXCLUDED.seller_postcode, seller_city = EXCLUDED.seller_city, "
    "seller_country = EXCLUDED.seller_country, seller_vat_id = EXCLUDED.seller_vat_id, "
    "seller_tax_number = EXCLUDED.seller_tax_number, seller_endpoint = EXCLUDED.seller_endpoint, "
    "seller_endpoint_scheme = EXCLUDED.seller_endpoint_scheme, "
    "seller_contact_name = EXCLUDED.seller_contact_name, "
    "seller_contact_phone = EXCLUDED.seller_contact_phone, "
    "seller_contact_email = EXCLUDED.seller_contact_email, iban = EXCLUDED.iban, "
    "bic = EXCLUDED.bic, currency_code = EXCLUDED.currency_code";
constexpr const char* SELECT_INVOICE =
    "SELECT buyer_street, buyer_postcode, buyer_city, buyer_country, buyer_vat_id, "
    "buyer_endpoint, buyer_endpoint_scheme, buyer_reference, delivery_date, vat_category, "
    "exemption_reason FROM invoice_einvoice WHERE invoice_id = $1";
constexpr const char* UPSERT_INVOICE =
    "INSERT INTO invoice_einvoice (invoice_id, buyer_street, buyer_postcode, buyer_city, "
    "buyer_country, buyer_vat_id, buyer_endpoint, buyer_endpoint_scheme, buyer_reference, "
    "delivery_date, vat_category, exemption_reason) "
    "VALUES ($12, $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) "
    "ON CONFLICT (invoice_id) DO UPDATE SET buyer_street = EXCLUDED.buyer_street, "
    "buyer_postcode = EXCLUDED.buyer_postcode, buyer_city = EXCLUDED.buyer_city, "
    "buyer_country = EXCLUDED.buyer_country, buyer_vat_id = EXCLUDED.buyer_vat_id, "
    "buyer_endpoint = EXCLUDED.buyer_endpoint, "
    "buyer_endpoint_scheme = EXCLUDED.buyer_endpoint_scheme, "
    "buyer_reference = EXCLUDED.buyer_reference, delivery_date = EXCLUDED.delivery_date, "
    "vat_category = EXCLUDED.vat_category, exemption_reason = EXCLUDED.exemption_reason";
constexpr const char* DELETE_INVOICE = "DELETE FROM invoice_einvoice WHERE invoice_id = $1";
constexpr const char* SELECT_CUSTOMER =
    "SELECT buyer_street, buyer_postcode, buyer_city, buyer_country, buyer_vat_id, "
    "buyer_endpoint, buyer_endpoint_scheme, buyer_reference FROM customer_einvoice "
    "WHERE customer_id = $1";
constexpr const char* UPSERT_CUSTOMER =
    "INSERT INTO customer_einvoice (customer_id, buyer_street, buyer_postcode, buyer_city, "
    "buyer_country, buyer_vat_id, buyer_endpoint, buyer_endpoint_scheme, buyer_reference) "
    "VALUES ($9, $1, $2, $3, $4, $5, $6, $7, $8) "
    "ON CONFLICT (customer_id) DO UPDATE SET buyer_street = EXCLUDED.buyer_street, "
    "buyer_postcode = EXCLUDED.buyer_postcode, buyer_city = EXCLUDED.buyer_city, "
    "buyer_country = EXCLUDED.buyer_country, buyer_vat_id = EXCLUDED.buyer_vat_id, "
    "buyer_endpoint = EXCLUDED.buyer_endpoint, "
    "buyer_endpoint_scheme = EXCLUDED.buyer_endpoint_scheme, "
    "buyer_reference = EXCLUDED.buyer_reference";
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
    return conn.exec(EINVOICE_TABLE_COUNT).integer(0, 0) == 3;
}

void create_einvoice_tables(ServerConnection& conn) { conn.exec_script(EINVOICE_SCHEMA); }

EinvoiceSettings load_einvoice_settings(const std::string& location) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    return read_fields(conn.exec(SELECT_SETTINGS), EINVOICE_SETTING_KEYS);
}

void save_einvoice_settings(const std::string& location, const EinvoiceSettings& settings) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    conn.exec(UPSERT_SETTINGS, field_params(settings, EINVOICE_SETTING_KEYS));
}

EinvoiceDetails load_invoice_einvoice(const std::string& location, std::int64_t invoice_id) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    return read_fields(conn.exec(SELECT_INVOICE, ServerParams().add(invoice_id)),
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
        conn.exec(UPSERT_INVOICE, field_params(details, EINVOICE_DETAIL_KEYS).add(invoice_id));
    const EinvoiceDetails buyer = buyer_fields(details);
    if (!buyer.empty()) {
        if (const auto customer_id = find_customer_id(conn, customer))
            conn.exec(UPSERT_CUSTOMER,
                      field_params(buyer, EINVOICE_DETAIL_KEYS, BUYER_KEY_COUNT).add(*customer_id));
    }
    tx.commit();
}

EinvoiceDetails load_customer_einvoice(const std::string& location, std::int64_t customer_id) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    return read_fields(conn.exec(SELECT_CUSTOMER, ServerParams().add(customer_id)),
                       EINVOICE_DETAIL_KEYS, BUYER_KEY_COUNT);
}

}  // namespace tallyforge::database::server

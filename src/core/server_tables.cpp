/*
 * Lists the book's tables with each column's kind, deriving the e-invoice tables from their field
 * key spans and the VAT tables from the shapes vat_sql reports. key_columns picks the columns that
 * identify a row of a listed table. refuse_foreign_tables compares the tables of the current
 * schema that carry our names with this list and throws at the first one that lacks one of our
 * columns. It reads the catalog only and creates nothing.
 */
#include "server_tables.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>

#include "document_settings.h"
#include "einvoice_data.h"
#include "errors.h"
#include "vat_sql.h"

namespace tallyforge::database::server {
namespace {

// An e-invoice table: its key, then every field of `keys` up to `count` as text.
template <typename Record>
Table einvoice_table(const char* name, const char* key, std::span<const FieldKey<Record>> keys) {
    // The key column is always an integer and comes first, with identity off and `key` unset, so
    // key_columns falls back to this first column.
    Table t{name, {{key, Kind::Integer}}, false};
    // The key names are the columns' and literals, so their data ends in a null.
    for (const FieldKey<Record>& k : keys) t.columns.push_back({k.name.data(), Kind::Text});
    return t;
}

// A table of an invoice's VAT data, column for column as vat_sql makes it.
Table vat_table(const vat_sql::Shape& shape) {
    // Starts with no columns and identity off; the shape alone supplies the columns, in its own
    // order.
    Table t{shape.name, {}, false};
    // Only vat_sql's integer and real types map to their own kinds; any other type becomes Text.
    for (const vat_sql::Column& c : shape.columns)
        t.columns.push_back({c.name, c.type == vat_sql::Type::integer ? Kind::Integer
                                     : c.type == vat_sql::Type::real  ? Kind::Real
                                                                      : Kind::Text});
    return t;
}

}  // namespace

// The function-local static is built once, thread-safely, on the first call and lives to the end
// of the program, so the references and pointers that callers keep into it stay valid.
const std::vector<Table>& book_tables() {
    using K = Kind;
    // Identity is true only for customers, invoices, invoice_items and payments. customer_einvoice
    // keeps just the first BUYER_KEY_COUNT detail keys. issued_files is the only table here that
    // names its key explicitly.
    static const std::vector<Table> tables = {
        {"settings",
         {{"id", K::Integer},
          {"business_name", K::Text},
          {"business_address", K::Text},
          {"business_phone", K::Text},
          {"business_email", K::Text},
          {"website", K::Text},
          {"logo_path", K::Text},
          {"default_tax_rate", K::Real},
          {"default_due_days", K::Integer},
          {"currency_symbol", K::Text},
          {"payment_terms", K::Text},
          {"theme", K::Text}},
         false},
        {"customers",
         {{"id", K::Integer},
          {"name", K::Text},
          {"address", K::Text},
          {"phone", K::Text},
          {"email", K::Text},
          {"created_at", K::Text},
          {"updated_at", K::Text}},
         true},
        {"invoices",
         {{"id", K::Integer},          {"invoice_number", K::Text}, {"invoice_date", K::Text},
          {"due_date", K::Text},       {"business_name", K::Text},  {"business_address", K::Text},
          {"business_phone", K::Text}, {"business_email", K::Text}, {"business_website", K::Text},
          {"logo_path", K::Text},      {"customer_name", K::Text},  {"customer_address", K::Text},
          {"customer_phone", K::Text}, {"customer_email", K::Text}, {"currency_symbol", K::Text},
          {"subtotal", K::Real},       {"tax_rate", K::Real},       {"tax_amount", K::Real},
          {"discount", K::Real},       {"total", K::Real},          {"amount_paid", K::Real},
          {"balance_due", K::Real},    {"status", K::Text},         {"notes", K::Text},
          {"payment_terms", K::Text},  {"created_at", K::Text},     {"updated_at", K::Text}},
         true},
        {"invoice_items",
         {{"id", K::Integer},
          {"invoice_id", K::Integer},
          {"description", K::Text},
          {"unit_price", K::Real},
          {"quantity", K::Real},
          {"line_total", K::Real},
          {"receipt_number", K::Text},
          {"position", K::Integer}},
         true},
        {"invoice_revisions", {{"invoice_id", K::Integer}, {"revision", K::Integer}}, false},
        {"payments",
         {{"id", K::Integer},
          {"invoice_id", K::Integer},
          {"paid_on", K::Text},
          {"amount", K::Real},
          {"method", K::Text},
          {"reference", K::Text},
          {"note", K::Text},
          {"recorded_by", K::Text},
          {"recorded_at", K::Text},
          {"bank_entry", K::Text}},
         true},
        {"payment_settings", {{"id", K::Integer}, {"payment_code", K::Text}}, false},
        einvoice_table<EinvoiceSettings>("einvoice_settings", "id", EINVOICE_SETTING_KEYS),
        einvoice_table<EinvoiceDetails>("invoice_einvoice", "invoice_id", EINVOICE_DETAIL_KEYS),
        einvoice_table<EinvoiceDetails>("customer_einvoice", "customer_id",
                                        std::span(EINVOICE_DETAIL_KEYS).first(BUYER_KEY_COUNT)),
        einvoice_table<DocumentSettings>("document_settings", "id", DOCUMENT_SETTING_KEYS),
        vat_table(vat_sql::shapes()[0]),
        vat_table(vat_sql::shapes()[1]),
        vat_table(vat_sql::shapes()[2]),
        vat_table(vat_sql::shapes()[3]),
        {"invoice_languages", {{"invoice_id", K::Integer}, {"language", K::Text}}, false},
        {"customer_languages", {{"customer_id", K::Integer}, {"language", K::Text}}, false},
        // Last: an invoice's document row freezes the invoice and its parts, which must be in.
        {"number_counters", {{"scope", K::Text}, {"last_value", K::Integer}}, false},
        {"numbering_settings", {{"id", K::Integer}, {"number_pattern", K::Text}}, false},
        {"audit_events",
         {{"id", K::Integer},
          {"occurred_at", K::Text},
          {"desk", K::Text},
          {"action", K::Text},
          {"invoice_id", K::Integer},
          {"invoice_number", K::Text},
          {"figures", K::Text},
          {"previous_hash", K::Text},
          {"hash", K::Text}},
         false},
        {"issued_files",
         {{"invoice_id", K::Integer}, {"kind", K::Text}, {"sha256", K::Text}, {"content", K::Text}},
         false,
         "invoice_id, kind"},
        {"credit_notes",
         {{"invoice_id", K::Integer},
          {"corrects_id", K::Integer},
          {"corrects_number", K::Text},
          {"corrects_date", K::Text},
          {"credit_type", K::Text}},
         false},
        {"credit_note_parts",
         {{"invoice_id", K::Integer},
          {"part", K::Integer},
          {"line_position", K::Integer},
          {"vat_group", K::Text},
          {"quantity", K::Real},
          {"net_amount", K::Real}},
         false},
        {"credit_note_settings", {{"id", K::Integer}, {"credit_note_pattern", K::Text}}, false},
        {"invoice_documents",
         {{"invoice_id", K::Integer},
          {"state", K::Text},
          {"issued_at", K::Text},
          {"number_pattern", K::Text}},
         false},
    };
    return tables;
}

// Examples: issued_files gives "invoice_id, kind" from its key; invoice_revisions gives
// "invoice_id" and settings gives "id" from their first column. Checking the size first keeps
// columns[1] from being read on a one-column table.
std::string key_columns(const Table& table) {
    if (table.key) return table.key;
    if (table.columns.size() > 1 && std::string_view(table.columns[0].name) == "invoice_id" &&
        std::string_view(table.columns[1].name) == "position")
        return "invoice_id, position";
    return table.columns.front().name;
}

// Builds the list of our names, not from book_tables() alone but with the version table added, so
// a foreign book_version is refused as well.
void refuse_foreign_tables(ServerConnection& conn) {
    // The version row's table is ours too, but never copied.
    static const Table VERSION_TABLE{
        "book_version",
        {{"id", Kind::Integer}, {"version", Kind::Integer}, {"written_by", Kind::Text}},
        false};
    std::vector<const Table*> ours;
    std::string names;
    for (const Table& t : book_tables()) ours.push_back(&t);
    ours.push_back(&VERSION_TABLE);
    // Produces a PostgreSQL array literal such as "{settings,customers,...}". The names here are
    // plain lower-case words, so none of them needs quoting inside the literal.
    for (const Table* t : ours) names += (names.empty() ? "{" : ",") + std::string(t->name);
    names += "}";
    // Tables, views and the like of this schema whose names are ours, with their columns.
    const ServerResult found = conn.exec(
        "SELECT c.relname, a.attname FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 "
        "AND NOT a.attisdropped "
        "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
        "AND c.relname = ANY($1::text[])",
        ServerParams().add(names));
    // Maps each found relation to its live columns. The relkinds cover tables, partitioned tables,
    // views, materialized views and foreign tables of the current schema only, so same-named
    // relations in other schemas are ignored.
    std::map<std::string, std::set<std::string>> present;
    for (int i = 0; i < found.rows(); ++i) {
        // operator[] makes the entry even when the column is null. A relation without columns
        // comes through the LEFT JOIN as a single row with a null name, so it still appears here
        // with an empty set and all of our columns count as missing.
        std::set<std::string>& columns = present[found.text(i, 0)];
        if (!found.is_null(i, 1)) columns.insert(found.text(i, 1));
    }
    // Goes in list order, book tables first and the version table last. The first missing column
    // throws, so the message names only that one.
    for (const Table* t : ours) {
        const auto table = present.find(t->name);
        if (table == present.end()) continue;  // missing: the start-up makes it
        for (const Column& c : t->columns) {
            // Only missing columns refuse a table; columns that we do not know are allowed.
            if (table->second.contains(c.name)) continue;
            // A column that came after its table is added by the start-up, not missing.
            if (std::find(EINVOICE_ADDED_DETAIL_COLUMNS.begin(),
                          EINVOICE_ADDED_DETAIL_COLUMNS.end(),
                          std::string_view(c.name)) != EINVOICE_ADDED_DETAIL_COLUMNS.end())
                continue;
            // The database's name is fetched only on the refusing path, to put it in the message.
            const ServerResult db = conn.exec("SELECT current_database()");
            throw UserError("The database " + db.text(0, 0) + " already has a table \"" + t->name +
                            "\" that is not this program's: its column \"" + c.name +
                            "\" is missing. Use a database of its own.");
        }
    }
}

}  // namespace tallyforge::database::server

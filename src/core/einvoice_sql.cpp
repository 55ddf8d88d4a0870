// The e-invoice tables' SQL, generated once per engine from the field keys.
#include "einvoice_sql.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "document_settings.h"
#include "einvoice_data.h"

namespace tallyforge::database::einvoice_sql {
namespace {

// The engine-independent form of one table, which make turns into each engine's SQL; the order of
// columns here is the key order, which the store's reads and binds count on.
struct TableShape {
    const char* name;
    const char* key;         // the key column
    const char* key_clause;  // what follows the key's PRIMARY KEY
    std::vector<std::string_view> columns;
    bool single_row;  // the settings: the one row with key 1
};

// The names of the first count keys, in key order; the customer table passes BUYER_KEY_COUNT, so
// it gets only the eight buyer columns.
template <typename Record, std::size_t N>
std::vector<std::string_view> column_names(const std::array<FieldKey<Record>, N>& keys,
                                           std::size_t count = N) {
    std::vector<std::string_view> names;
    for (const FieldKey<Record>& key : std::span(keys).first(count)) names.push_back(key.name);
    return names;
}

TableShape shape(Table table) {
    switch (table) {
        case Table::settings:
            return {"einvoice_settings", "id", "CHECK (id = 1)",
                    column_names(EINVOICE_SETTING_KEYS), true};
        case Table::invoice:
            return {"invoice_einvoice", "invoice_id", "REFERENCES invoices(id) ON DELETE CASCADE",
                    column_names(EINVOICE_DETAIL_KEYS), false};
        case Table::customer:
            return {"customer_einvoice", "customer_id",
                    "REFERENCES customers(id) ON DELETE CASCADE",
                    column_names(EINVOICE_DETAIL_KEYS, BUYER_KEY_COUNT), false};
        case Table::documents:
            return {"document_settings", "id", "CHECK (id = 1)",
                    column_names(DOCUMENT_SETTING_KEYS), true};
    }
    // Reached only for a value outside the enum, since every named table returns above.
    return {};
}

std::string parameter(Engine engine, std::size_t number) {
    // SQLite's numbered mark "?3" or PostgreSQL's "$3"; both are numbered, so the same binding
    // order serves both engines.
    return (engine == Engine::local ? "?" : "$") + std::to_string(number);
}

TableSql make(Engine engine, const TableShape& t) {
    const bool local = engine == Engine::local;
    const std::string name = t.name;
    const std::string key = t.key;
    const std::size_t count = t.columns.size();

    TableSql sql{name, {}, {}, {}, {}};
    // The key is INTEGER locally and BIGINT on the server; every text column is NOT NULL DEFAULT
    // '', so a value never written reads as empty, and on the server its "C" collation compares it
    // bytewise.
    sql.create = "CREATE TABLE IF NOT EXISTS " + name + " (\n    " + key +
                 (local ? " INTEGER" : " BIGINT") + " PRIMARY KEY " + t.key_clause;
    std::string columns, parameters, updates;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string column(t.columns[i]);
        sql.create +=
            ",\n    " + column + (local ? " TEXT" : " TEXT COLLATE \"C\"") + " NOT NULL DEFAULT ''";
        columns += (i ? ", " : "") + column;
        // Each mark starts with ", " because in VALUES it follows the key's mark.
        parameters += ", " + parameter(engine, i + 1);
        updates += (i ? ", " : "") + column + " = EXCLUDED." + column;
    }
    sql.create += ")";

    const std::string row = t.single_row ? "1" : parameter(engine, 1);
    sql.select = "SELECT " + columns + " FROM " + name + " WHERE " + key + " = " + row;
    for (std::size_t i = 0; i < count; ++i) {
        const auto later = std::find(EINVOICE_ADDED_DETAIL_COLUMNS.begin(),
                                     EINVOICE_ADDED_DETAIL_COLUMNS.end(), t.columns[i]);
        if (later == EINVOICE_ADDED_DETAIL_COLUMNS.end()) continue;
        const std::string column(t.columns[i]);
        // The local statement has no IF NOT EXISTS, so it may run only where the column is
        // missing, which run_einvoice_schema checks first with has_column.
        sql.added_columns.emplace_back(column, "ALTER TABLE " + name + " ADD COLUMN " +
                                                   (local ? "" : "IF NOT EXISTS ") + column +
                                                   (local ? " TEXT" : " TEXT COLLATE \"C\"") +
                                                   " NOT NULL DEFAULT ''");
    }
    // The key's mark comes after the fields: the invoice table's 14 fields take 1 to 14, and its
    // key is ?15 or $15.
    const std::string written_row = t.single_row ? "1" : parameter(engine, count + 1);
    sql.upsert = std::string(local ? "INSERT OR REPLACE INTO " : "INSERT INTO ") + name + " (" +
                 key + ", " + columns + ") VALUES (" + written_row + parameters + ")";
    // Locally INSERT OR REPLACE swaps the whole row; the server updates each column from EXCLUDED
    // when the key already has a row.
    if (!local) sql.upsert += " ON CONFLICT (" + key + ") DO UPDATE SET " + updates;
    return sql;
}

}  // namespace

const TableSql& table_sql(Engine engine, Table table) {
    // Built once, on the first call, and kept for the program's life, so the returned references
    // stay valid; the casts index by enum value (local 0, server 1) and by a table's enum value,
    // which matches its place in TABLES.
    static const auto all = [] {
        std::array<std::array<TableSql, std::size(TABLES)>, 2> tables;
        for (const Engine e : {Engine::local, Engine::server})
            for (const Table t : TABLES)
                tables[static_cast<std::size_t>(e)][static_cast<std::size_t>(t)] =
                    make(e, shape(t));
        return tables;
    }();
    return all[static_cast<std::size_t>(engine)][static_cast<std::size_t>(table)];
}

}  // namespace tallyforge::database::einvoice_sql

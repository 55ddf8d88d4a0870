// The e-invoice tables' SQL for both engines, made from the field keys of einvoice_data.h (each
// key is its column's name), so that a column is named in one place: the local file's SQLite
// and the shared books' PostgreSQL differ only in the types, the parameter marks and the form of
// an upsert.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tallyforge::database::einvoice_sql {

enum class Engine { local, server };

// The seller's settings (one row, id 1), an invoice's details, a customer's buyer details, and
// the documents' settings (one row, id 1).
enum class Table { settings, invoice, customer, documents };

// Every table, in the order they are made.
inline constexpr Table TABLES[] = {Table::settings, Table::invoice, Table::customer,
                                   Table::documents};

struct TableSql {
    std::string name;
    std::string create;  // CREATE TABLE IF NOT EXISTS, with its key and foreign key
    // The row's fields in key order: the settings' row 1, or the row whose key is parameter 1.
    std::string select;
    // Writes the fields as parameters 1..n over the row: the settings' row 1, or the row whose
    // key is parameter n + 1.
    std::string upsert;
    // ALTER TABLE statements that add the columns that came after the table was first made
    // (EINVOICE_ADDED_DETAIL_COLUMNS), to a book made before them; the server's skip a column
    // that is there already.
    std::vector<std::pair<std::string, std::string>> added_columns;  // column, statement
};

const TableSql& table_sql(Engine engine, Table table);

}  // namespace tallyforge::database::einvoice_sql

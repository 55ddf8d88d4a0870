// The tables of an invoice's VAT data (line rates, categories and units; allowances and
// charges; the breakdown as computed at save; the invoice's display choice), both engines'
// SQL made from one list of columns. Every row hangs off its invoice and goes with it.
#pragma once

#include <string>
#include <vector>

namespace tallyforge::database::vat_sql {

// The tables, in the order they are made.
inline constexpr const char* TABLES[] = {"invoice_line_vat", "invoice_allowances_charges",
                                         "invoice_vat_breakdown", "invoice_vat_options"};

enum class Type { integer, real, text };

struct Column {
    const char* name;
    Type type;
    bool nullable = false;  // a real left unset (a line that takes the invoice's rate)
};

struct Shape {
    const char* name;
    std::vector<Column> columns;  // every column, invoice_id first
    bool by_position;             // keyed (invoice_id, position), else by invoice_id alone
};

// Each table of TABLES, in that order.
const std::vector<Shape>& shapes();

// CREATE TABLE IF NOT EXISTS for each, for the local file and for the server.
const std::string& local_script();
const std::string& server_script();
// True when the server book has every table: a query giving one row "t".
const std::string& server_complete_query();

}  // namespace tallyforge::database::vat_sql

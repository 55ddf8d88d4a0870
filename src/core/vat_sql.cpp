// The VAT tables' CREATE statements for both engines, from one list of columns.
#include "vat_sql.h"

#include <iterator>
#include <string_view>

namespace tallyforge::database::vat_sql {

const std::vector<Shape>& shapes() {
    using T = Type;
    // Built once on first call. invoice_id is listed first in each shape but script() writes it on
    // its own, and `true` after a real marks the columns that may hold NULL.
    static const std::vector<Shape> all = {
        {"invoice_line_vat",
         {{"invoice_id", T::integer},
          {"position", T::integer},
          {"tax_rate", T::real, true},
          {"vat_category", T::text},
          {"exemption_reason", T::text},
          {"unit_code", T::text}},
         true},
        {"invoice_allowances_charges",
         {{"invoice_id", T::integer},
          {"position", T::integer},
          {"is_charge", T::integer},
          {"amount", T::real, true},
          {"percent", T::real, true},
          {"base", T::real, true},
          {"reason", T::text},
          {"reason_code", T::text},
          {"vat_category", T::text},
          {"tax_rate", T::real, true}},
         true},
        {"invoice_vat_breakdown",
         {{"invoice_id", T::integer},
          {"position", T::integer},
          {"vat_category", T::text},
          {"tax_rate", T::real},
          {"taxable", T::real},
          {"tax", T::real},
          {"exemption_reason", T::text}},
         true},
        {"invoice_vat_options",
         {{"invoice_id", T::integer}, {"rates_per_line", T::integer}},
         false},
    };
    return all;
}

namespace {

std::string script(bool server) {
    // The engine's spelling of each type. On the server it is BIGINT, DOUBLE PRECISION, and TEXT
    // with the "C" collation, which compares bytes; locally it is INTEGER, REAL and TEXT.
    const auto type = [server](Type t) -> std::string {
        switch (t) {
            case Type::integer:
                return server ? "BIGINT" : "INTEGER";
            case Type::real:
                return server ? "DOUBLE PRECISION" : "REAL";
            case Type::text:
                return server ? "TEXT COLLATE \"C\"" : "TEXT";
        }
        return {};
    };
    std::string s;
    for (const Shape& t : shapes()) {
        // invoice_id is written first by hand. In position-keyed tables it is NOT NULL and the
        // composite key follows at the end; in invoice_vat_options it is the primary key itself.
        // Either way the cascade removes the rows with their invoice.
        s += std::string("CREATE TABLE IF NOT EXISTS ") + t.name + " (\n    invoice_id " +
             type(Type::integer) + (t.by_position ? " NOT NULL" : " PRIMARY KEY") +
             " REFERENCES invoices(id) ON DELETE CASCADE";
        for (const Column& c : t.columns) {
            // Already written above, together with its key and reference.
            if (std::string_view(c.name) == "invoice_id") continue;
            s += std::string(",\n    ") + c.name + " " + type(c.type);
            // Columns that may not be NULL get a default, so an INSERT that omits them stores ''
            // or 0. For example, unit_code becomes "unit_code TEXT NOT NULL DEFAULT ''" locally.
            if (!c.nullable)
                s += c.type == Type::text ? " NOT NULL DEFAULT ''" : " NOT NULL DEFAULT 0";
        }
        if (t.by_position) s += ",\n    PRIMARY KEY (invoice_id, position)";
        s += "\n);\n";
    }
    return s;
}

}  // namespace

const std::string& local_script() {
    // Made on first use and reused; IF NOT EXISTS lets the script run against a book whose tables
    // already exist.
    static const std::string s = script(false);
    return s;
}

const std::string& server_script() {
    static const std::string s = script(true);
    return s;
}

const std::string& server_complete_query() {
    static const std::string query = [] {
        std::string names;
        // Builds the quoted list "'invoice_line_vat', 'invoice_allowances_charges', ..." from
        // TABLES.
        for (const char* t : TABLES) names += (names.empty() ? "'" : ", '") + std::string(t) + "'";
        // Counts the listed tables present in the current schema and compares the count with the
        // size of TABLES (4), so a book lacking any one of them gives false.
        return "SELECT (SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = "
               "current_schema() AND tablename IN (" +
               names + ")) = " + std::to_string(std::size(TABLES));
    }();
    return query;
}

}  // namespace tallyforge::database::vat_sql

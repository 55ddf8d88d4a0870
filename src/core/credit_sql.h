// The tables of credit notes, for both engines: the link from a credit note (an invoice row) to
// the invoice it corrects, what it credits of that invoice (line quantities or an amount per VAT
// group), and the numbering scheme of credit notes.
#pragma once

#include <string>
#include <vector>

namespace tallyforge::database::credit_sql {

// The local file's tables and index, every statement IF NOT EXISTS.
const std::string& local_script();
// The names (lower case) of every object local_script makes, for the start-up's look.
const std::vector<std::string>& local_object_names();

// The server's tables, run inside the schema check's transaction.
const std::string& server_script();
// True when the server book has every table of server_script: a query giving one row "t".
const std::string& server_complete_query();

// The dashboard's figures with credit notes counted against invoices: the count of invoices,
// then the invoiced, received and outstanding sums, each credit note's amounts taken negative
// (its amount paid is what was paid back). Both engines read it alike.
inline constexpr const char* NETTED_METRICS =
    "SELECT COUNT(CASE WHEN c.invoice_id IS NULL THEN 1 END), "
    "COALESCE(SUM(CASE WHEN c.invoice_id IS NULL THEN i.total ELSE -i.total END), 0), "
    "COALESCE(SUM(CASE WHEN c.invoice_id IS NULL THEN i.amount_paid ELSE -i.amount_paid END), 0), "
    "COALESCE(SUM(CASE WHEN c.invoice_id IS NULL THEN i.balance_due ELSE -i.balance_due END), 0) "
    "FROM invoices i LEFT JOIN credit_notes c ON c.invoice_id = i.id WHERE i.status != 'Void'";

// The tables in an order that keeps the foreign keys.
inline constexpr const char* TABLES[] = {"credit_notes", "credit_note_parts",
                                         "credit_note_settings"};

}  // namespace tallyforge::database::credit_sql

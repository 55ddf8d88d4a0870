// The tables of invoices as documents (state, numbering, trail) and the rules that the engines
// themselves keep on them: what is issued cannot be changed, the trail only grows, a counter only
// counts up. Both engines' SQL is here, made from the same lists of columns.
#pragma once

#include <string>
#include <vector>

namespace tallyforge::database::document_sql {

// The sentences the engines give for a refused change, naming the rule.
inline constexpr const char* ISSUED_RULE =
    "Issued invoices are final: an issued invoice, its lines and its document data cannot be "
    "changed or deleted (payments and status excepted). Correct it with a credit note.";
inline constexpr const char* TRAIL_RULE =
    "The trail only grows: its events cannot be changed or deleted.";
inline constexpr const char* COUNTER_RULE =
    "Number counters only count up: an issued number is never handed out again.";

// The local file's tables, indexes and triggers, every statement IF NOT EXISTS.
const std::string& local_script();
// The names (lower case) of every object local_script makes, for the start-up's look.
const std::vector<std::string>& local_object_names();

// The server's tables and the functions and triggers behind the rules; run whole inside the
// schema check's transaction (the triggers are made again each time it runs).
const std::string& server_script();
// True when the server book has everything of server_script: a query giving one row "t".
const std::string& server_complete_query();

// The tables, for the backup's lists and the restore's emptying, in an order that keeps the
// foreign keys.
inline constexpr const char* TABLES[] = {"invoice_documents", "number_counters",
                                         "numbering_settings", "audit_events"};

}  // namespace tallyforge::database::document_sql

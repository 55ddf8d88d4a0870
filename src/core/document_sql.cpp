/*
 * Builds, once each, the SQL text both engines run to make the document tables and to make the
 * engines themselves refuse changes to what is issued, to the trail and to the counters. The local
 * file gets triggers whose WHEN condition aborts with the rule's sentence. The server gets plpgsql
 * functions that raise the same sentence, and triggers that call them. Both come from the same
 * lists of frozen columns, invoice part tables and document tables, so an entry added to a list
 * reaches both engines and the names the start-up and the completeness query look for.
 */
#include "document_sql.h"

#include <string_view>

namespace tallyforge::database::document_sql {
namespace {

// The invoice's columns that an issue freezes: all but the payment's and the status's.
constexpr std::string_view FROZEN_INVOICE_COLUMNS[] = {"id",
                                                       "invoice_number",
                                                       "invoice_date",
                                                       "due_date",
                                                       "business_name",
                                                       "business_address",
                                                       "business_phone",
                                                       "business_email",
                                                       "business_website",
                                                       "logo_path",
                                                       "customer_name",
                                                       "customer_address",
                                                       "customer_phone",
                                                       "customer_email",
                                                       "currency_symbol",
                                                       "subtotal",
                                                       "tax_rate",
                                                       "tax_amount",
                                                       "discount",
                                                       "total",
                                                       "notes",
                                                       "payment_terms",
                                                       "created_at"};

// Tables whose rows belong to one invoice by invoice_id and are frozen with it.
constexpr std::string_view INVOICE_PARTS[] = {
    "invoice_items",         "invoice_einvoice",           "invoice_line_vat",
    "invoice_allowances_charges", "invoice_vat_breakdown", "invoice_vat_options",
    "issued_files",          "credit_notes",               "credit_note_parts",
    "invoice_languages"};

// Wraps text in single quotes as an SQL literal without doubling any quote inside, so it only fits
// text holding none, as the rule sentences and object names passed here do.
std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Joins one comparison per frozen column: with " OR " and " IS NOT " the first two give "NEW.id IS
// NOT OLD.id OR NEW.invoice_number IS NOT OLD.invoice_number". The null-safe forms (IS NOT
// locally, IS DISTINCT FROM on the server) count a change to or from NULL as a change.
std::string frozen_changed(std::string_view separator, std::string_view differs) {
    std::string out;
    for (std::string_view c : FROZEN_INVOICE_COLUMNS) {
        if (!out.empty()) out += separator;
        out += "NEW." + std::string(c) + std::string(differs) + "OLD." + std::string(c);
    }
    return out;
}

// A prefix the callers close with a row reference and a parenthesis: "EXISTS (" + ISSUED +
// "OLD.id)" asks whether the invoice has a document row, that is, whether it is issued or
// cancelled.
constexpr const char* ISSUED = "SELECT 1 FROM invoice_documents WHERE invoice_id = ";

// Both engines share this table text, despite the name: the server gets BIGINT and TEXT with the
// "C" collation. invoice_documents references invoices, so that table must exist first; its state
// check admits no draft, since drafts have no row.
std::string local_tables(bool server) {
    const std::string integer = server ? "BIGINT" : "INTEGER";
    const std::string text = server ? "TEXT COLLATE \"C\"" : "TEXT";
    return "CREATE TABLE IF NOT EXISTS invoice_documents (\n"
           "    invoice_id " +
           integer +
           " PRIMARY KEY REFERENCES invoices(id) ON DELETE CASCADE,\n"
           "    state " +
           text +
           " NOT NULL CHECK (state IN ('issued', 'cancelled')),\n"
           "    issued_at " +
           text +
           " NOT NULL,\n"
           "    number_pattern " +
           text +
           " NOT NULL\n);\n"
           "CREATE TABLE IF NOT EXISTS number_counters (\n"
           "    scope " +
           text +
           " PRIMARY KEY,\n"
           "    last_value " +
           integer +
           " NOT NULL\n);\n"
           "CREATE TABLE IF NOT EXISTS numbering_settings (\n"
           "    id " +
           integer +
           " PRIMARY KEY CHECK (id = 1),\n"
           "    number_pattern " +
           text +
           " NOT NULL\n);\n"
           "CREATE TABLE IF NOT EXISTS audit_events (\n"
           "    id " +
           integer +
           " PRIMARY KEY,\n"
           "    occurred_at " +
           text +
           " NOT NULL,\n"
           "    desk " +
           text +
           " NOT NULL,\n"
           "    action " +
           text +
           " NOT NULL,\n"
           "    invoice_id " +
           integer +
           ",\n"
           "    invoice_number " +
           text +
           " NOT NULL DEFAULT '',\n"
           "    figures " +
           text +
           " NOT NULL DEFAULT '',\n"
           "    previous_hash " +
           text +
           " NOT NULL,\n"
           "    hash " +
           text +
           " NOT NULL\n);\n"
           "CREATE INDEX IF NOT EXISTS idx_audit_events_invoice ON audit_events(invoice_id);\n";
}

// One local trigger and the sentence its WHEN condition aborts with.
struct LocalTrigger {
    std::string name;
    std::string timing;  // "BEFORE UPDATE ON invoices"
    std::string when;
    const char* rule;
};

// Eight triggers for invoices, documents, trail and counters, then three for each of the ten part
// tables: thirty-eight in all.
std::vector<LocalTrigger> local_triggers() {
    // An issued invoice may still change its payment and status columns, which are not in the
    // frozen list. Its document row may only go from issued to cancelled with every other column
    // kept, so a cancelled one never goes back. A counter may stay equal or grow, but never fall
    // or change scope.
    std::vector<LocalTrigger> out = {
        {"issued_invoice_update", "BEFORE UPDATE ON invoices",
         "EXISTS (" + std::string(ISSUED) + "OLD.id) AND (" + frozen_changed(" OR ", " IS NOT ") +
             ")",
         ISSUED_RULE},
        {"issued_invoice_delete", "BEFORE DELETE ON invoices",
         "EXISTS (" + std::string(ISSUED) + "OLD.id)", ISSUED_RULE},
        {"issued_document_update", "BEFORE UPDATE ON invoice_documents",
         "NOT (OLD.state = 'issued' AND NEW.state = 'cancelled' AND NEW.invoice_id IS "
         "OLD.invoice_id AND NEW.issued_at IS OLD.issued_at AND NEW.number_pattern IS "
         "OLD.number_pattern)",
         ISSUED_RULE},
        {"issued_document_delete", "BEFORE DELETE ON invoice_documents", "1", ISSUED_RULE},
        {"audit_event_update", "BEFORE UPDATE ON audit_events", "1", TRAIL_RULE},
        {"audit_event_delete", "BEFORE DELETE ON audit_events", "1", TRAIL_RULE},
        {"number_counter_update", "BEFORE UPDATE ON number_counters",
         "NEW.last_value < OLD.last_value OR NEW.scope IS NOT OLD.scope", COUNTER_RULE},
        {"number_counter_delete", "BEFORE DELETE ON number_counters", "1", COUNTER_RULE},
    };
    // A part row is refused on insert into an issued invoice, on delete from one, and on an update
    // whose old or new invoice is issued, so a row can be neither moved into nor out of an issued
    // invoice.
    for (std::string_view part : INVOICE_PARTS) {
        const std::string p(part);
        out.push_back({"issued_" + p + "_insert", "BEFORE INSERT ON " + p,
                       "EXISTS (" + std::string(ISSUED) + "NEW.invoice_id)", ISSUED_RULE});
        out.push_back({"issued_" + p + "_update", "BEFORE UPDATE ON " + p,
                       "EXISTS (" + std::string(ISSUED) + "OLD.invoice_id) OR EXISTS (" +
                           std::string(ISSUED) + "NEW.invoice_id)",
                       ISSUED_RULE});
        out.push_back({"issued_" + p + "_delete", "BEFORE DELETE ON " + p,
                       "EXISTS (" + std::string(ISSUED) + "OLD.invoice_id)", ISSUED_RULE});
    }
    return out;
}

}  // namespace

// Built on the first call and kept for the run. IF NOT EXISTS leaves a trigger already in the file
// as it is, so a condition changed here only reaches files that lack a trigger of that name.
const std::string& local_script() {
    static const std::string script = [] {
        std::string s = local_tables(false);
        for (const LocalTrigger& t : local_triggers())
            s += "CREATE TRIGGER IF NOT EXISTS " + t.name + " " + t.timing + " WHEN " + t.when +
                 " BEGIN SELECT RAISE(ABORT, " + quoted(t.rule) + "); END;\n";
        return s;
    }();
    return script;
}

// The four tables, the audit index and the thirty-eight triggers, in that order: forty-three
// names, matching local_script as long as both read the same lists.
const std::vector<std::string>& local_object_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out(std::begin(TABLES), std::end(TABLES));
        out.emplace_back("idx_audit_events_invoice");
        for (const LocalTrigger& t : local_triggers()) out.push_back(t.name);
        return out;
    }();
    return names;
}

namespace {

struct ServerFunction {
    const char* name;
    std::string refused_when;  // a plpgsql condition
    const char* rule;
    std::vector<std::string> tables;
};

// Five functions behind fourteen triggers. One function covers several operations, so each
// condition tests TG_OP: the part's check reads OLD only when the operation is not an insert, and
// NEW only when it is not a delete.
std::vector<ServerFunction> server_functions() {
    const std::string issued = std::string("EXISTS (") + ISSUED;
    return {
        {"tallyforge_issued_invoice",
         issued + "OLD.id) AND (TG_OP = 'DELETE' OR (" +
             frozen_changed(" OR ", " IS DISTINCT FROM ") + "))",
         ISSUED_RULE,
         {"invoices"}},
        {"tallyforge_issued_invoice_part",
         "(TG_OP <> 'INSERT' AND " + issued + "OLD.invoice_id)) OR (TG_OP <> 'DELETE' AND " +
             issued + "NEW.invoice_id))",
         ISSUED_RULE,
         {std::begin(INVOICE_PARTS), std::end(INVOICE_PARTS)}},
        {"tallyforge_issued_document",
         "TG_OP = 'DELETE' OR NOT (OLD.state = 'issued' AND NEW.state = 'cancelled' AND "
         "NEW.invoice_id = OLD.invoice_id AND NEW.issued_at = OLD.issued_at AND "
         "NEW.number_pattern = OLD.number_pattern)",
         ISSUED_RULE,
         {"invoice_documents"}},
        {"tallyforge_audit_event", "TRUE", TRAIL_RULE, {"audit_events"}},
        {"tallyforge_number_counter",
         "TG_OP = 'DELETE' OR NEW.last_value < OLD.last_value OR NEW.scope <> OLD.scope",
         COUNTER_RULE,
         {"number_counters"}},
    };
}

}  // namespace

// Each function is replaced, and each trigger dropped and made again, on every run, so changed
// conditions reach existing books. A BEFORE trigger returning NULL would silently skip the row's
// change, hence OLD for a delete and NEW otherwise.
const std::string& server_script() {
    static const std::string script = [] {
        std::string s = local_tables(true);
        for (const ServerFunction& f : server_functions()) {
            s += std::string("CREATE OR REPLACE FUNCTION ") + f.name +
                 "() RETURNS trigger LANGUAGE plpgsql AS $f$\nBEGIN\n  IF " + f.refused_when +
                 " THEN\n    RAISE EXCEPTION USING MESSAGE = " + quoted(f.rule) +
                 ", ERRCODE = 'integrity_constraint_violation';\n  END IF;\n"
                 "  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;\n  RETURN NEW;\nEND\n$f$;\n";
            for (const std::string& table : f.tables) {
                const std::string trigger = std::string(f.name) + "_" + table;
                // Inserts stay open on these four tables, where new drafts, issues, events and
                // counter scopes are written. Only the part tables refuse inserts as well.
                const std::string ops = table == "invoices" || table == "invoice_documents" ||
                                                table == "audit_events" ||
                                                table == "number_counters"
                                            ? "UPDATE OR DELETE"
                                            : "INSERT OR UPDATE OR DELETE";
                s += "DROP TRIGGER IF EXISTS " + trigger + " ON " + table + ";\nCREATE TRIGGER " +
                     trigger + " BEFORE " + ops + " ON " + table +
                     " FOR EACH ROW EXECUTE FUNCTION " + f.name + "();\n";
            }
        }
        return s;
    }();
    return script;
}

// True only when the current schema holds all four tables and all fourteen triggers by name ("...
// = 4 AND ... = 14"); function bodies and the audit index go unchecked. The boolean comes back as
// "t".
const std::string& server_complete_query() {
    static const std::string query = [] {
        std::size_t triggers = 0;
        std::string names;
        for (const ServerFunction& f : server_functions())
            for (const std::string& table : f.tables) {
                names += (names.empty() ? "" : ", ") + quoted(std::string(f.name) + "_" + table);
                ++triggers;
            }
        std::string tables;
        for (const char* t : TABLES) tables += (tables.empty() ? "" : ", ") + quoted(t);
        return "SELECT (SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = "
               "current_schema() AND tablename IN (" +
               tables + ")) = " + std::to_string(std::size(TABLES)) +
               " AND (SELECT count(*) FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON "
               "c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
               "n.nspname = current_schema() AND t.tgname IN (" +
               names + ")) = " + std::to_string(triggers);
    }();
    return query;
}

}  // namespace tallyforge::database::document_sql

/*
 * Keeps a hash chain of book events in the audit_events table and checks it. append_event gives
 * each event the next id and the previous event's hash, then hashes that hash together with the
 * event's length-prefixed fields, so an edited event no longer fits the chain. The record_
 * functions read the current invoice or settings row, write it as "key=value;..." figures and
 * append it; both settings recorders skip a save identical to their latest event. verify walks the
 * chain in id order, then checks issued invoices and kept files against each invoice's last issue
 * event.
 */
#include "audit_trail.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

#include "database.h"
#include "document_state.h"
#include "einvoice_data.h"
#include "kept_files.h"
#include "sha256.h"

namespace tallyforge::audit_trail {
namespace {

// Appends from every desk take turns on the server: the next id and the previous hash are read
// under this lock, which ends with the transaction (the local file's write lock does the same).
constexpr const char* CHAIN_LOCK = "SELECT pg_advisory_xact_lock(7193543)";

constexpr const char* EVENT_COLUMNS =
    "id, occurred_at, desk, action, invoice_id, invoice_number, figures, previous_hash, hash";

// Each field is written as its length, a colon, the text and a semicolon, so "ab" becomes "2:ab;".
// Because of the length, text holding ':' or ';' cannot shift where one field ends and the next
// begins.
void add_field(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
    out += ';';
}

// Indexes follow EVENT_COLUMNS, and a NULL column becomes an empty string, except invoice_id,
// which stays absent. std::stoll throws on an id that is not a number.
AuditEvent event_of(const database::SqlRow& row) {
    const auto text = [&row](std::size_t i) { return row.at(i).value_or(std::string()); };
    AuditEvent e;
    e.id = std::stoll(text(0));
    e.occurred_at = text(1);
    e.desk = text(2);
    e.action = text(3);
    if (row.at(4)) e.invoice_id = std::stoll(*row[4]);
    e.invoice_number = text(5);
    e.figures = text(6);
    e.previous_hash = text(7);
    e.hash = text(8);
    return e;
}

// Names an event in a fault sentence, for example "Event 12 (payment of invoice A-7, <time>)". The
// invoice part is left out when the event has no number.
std::string describe(const AuditEvent& e) {
    std::string what = e.action;
    if (!e.invoice_number.empty()) what += " of invoice " + e.invoice_number;
    return "Event " + std::to_string(e.id) + " (" + what + ", " + e.occurred_at + ")";
}

// The value of `key` in figures written "key=value;key=value".
std::string figure(const std::string& figures, const std::string& key) {
    // Keys match only at the start of a field, so "status" doesn't match "old_status=". For
    // "status" in "total=12.50;status=paid", the loop skips to index 12, finds no further ';' (end
    // becomes the size, 23) and returns substr(19, 4) = "paid". A missing key gives the empty
    // string.
    const std::string head = key + "=";
    for (std::size_t at = 0; at < figures.size();) {
        const std::size_t end = std::min(figures.find(';', at), figures.size());
        if (figures.compare(at, head.size(), head) == 0)
            return figures.substr(at + head.size(), end - at - head.size());
        at = end + 1;
    }
    return {};
}

// The column text is read as a double and written back with database::exact_real, so the figure
// comes from one formatter whatever text the engine returned. NULL gives an empty figure.
std::string real_figure(const std::optional<std::string>& text) {
    return text ? database::exact_real(std::strtod(text->c_str(), nullptr)) : std::string();
}

}  // namespace

// previous_hash and hash are left out: the first is joined in by event_hash, and the second is the
// result. An event without an invoice gets the empty field "0:;".
std::string canonical_text(const AuditEvent& e) {
    std::string out;
    add_field(out, std::to_string(e.id));
    add_field(out, e.occurred_at);
    add_field(out, e.desk);
    add_field(out, e.action);
    add_field(out, e.invoice_id ? std::to_string(*e.invoice_id) : std::string());
    add_field(out, e.invoice_number);
    add_field(out, e.figures);
    return out;
}

std::string event_hash(const AuditEvent& e) {
    return sha256::hex(e.previous_hash + "\n" + canonical_text(e));
}

// USER is tried before LOGNAME, then the password entry. The result reads "user@host", with
// "unknown" for either part that cannot be found.
std::string desk() {
    std::string user;
    for (const char* name : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(name); v && *v) {
            user = v;
            break;
        }
    if (user.empty())
        if (const passwd* pw = getpwuid(getuid())) user = pw->pw_name;
    char host[256] = {};
    // One byte less than the buffer is passed, so even a truncated host name ends in the zeroed
    // last byte.
    if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return (user.empty() ? "unknown" : user) + "@" + (host[0] ? host : "unknown");
}

void append_event(database::BookSql& sql, const std::string& action,
                  std::optional<std::int64_t> invoice_id, const std::string& invoice_number,
                  const std::string& figures) {
    // The lock is taken before the last row is read, so two desks cannot both read the same last
    // event and give out the same id.
    if (sql.engine() == database::BookEngine::server) sql.query(CHAIN_LOCK);
    AuditEvent e;
    const auto last = sql.query("SELECT id, hash FROM audit_events ORDER BY id DESC LIMIT 1");
    // An empty table starts the chain at id 1, with FIRST_PREVIOUS as its previous hash. Otherwise
    // the id is the last one plus one, for example 41 after 40.
    e.id = last.empty() ? 1 : std::stoll(*last[0][0]) + 1;
    e.previous_hash = last.empty() ? FIRST_PREVIOUS : last[0][1].value_or(std::string());
    e.occurred_at = database::local_timestamp();
    e.desk = desk();
    e.action = action;
    e.invoice_id = invoice_id;
    e.invoice_number = invoice_number;
    e.figures = figures;
    // The hash is computed only after every field it covers is set.
    e.hash = event_hash(e);
    sql.query("INSERT INTO audit_events (" + std::string(EVENT_COLUMNS) +
                  ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
              {e.id, e.occurred_at, e.desk, e.action,
               e.invoice_id ? database::SqlValue(*e.invoice_id) : database::SqlValue(),
               e.invoice_number, e.figures, e.previous_hash, e.hash});
}

void record_deletion(database::BookSql& sql, std::int64_t invoice_id) {
    const auto rows =
        sql.query("SELECT invoice_number, total FROM invoices WHERE id = $1", {invoice_id});
    // An id without an invoice row records nothing.
    if (rows.empty()) return;
    append_event(sql, "delete draft", invoice_id, rows[0][0].value_or(std::string()),
                 "total=" + real_figure(rows[0][1]));
}

void record_payment(database::BookSql& sql, std::int64_t invoice_id) {
    const auto rows = sql.query(
        "SELECT invoice_number, amount_paid, balance_due, status FROM invoices WHERE id = $1",
        {invoice_id});
    if (rows.empty()) return;
    append_event(sql, "payment", invoice_id, rows[0][0].value_or(std::string()),
                 "amount_paid=" + real_figure(rows[0][1]) + ";balance_due=" +
                     real_figure(rows[0][2]) + ";status=" + rows[0][3].value_or(std::string()));
}

void record_settings(database::BookSql& sql) {
    std::string columns;
    // The column list and the figures follow SETTINGS_KEYS in one order, so column i of the row
    // belongs to key i.
    for (const std::string_view key : database::SETTINGS_KEYS)
        columns += (columns.empty() ? "" : ", ") + std::string(key);
    const auto rows = sql.query("SELECT " + columns + " FROM settings WHERE id = 1");
    if (rows.empty()) return;
    std::string figures;
    for (std::size_t i = 0; i < database::SETTINGS_KEYS.size(); ++i) {
        // Only default_tax_rate is formatted as a real number; every other setting keeps its text.
        const bool real = database::SETTINGS_KEYS[i] == "default_tax_rate";
        figures += (figures.empty() ? "" : ";") + std::string(database::SETTINGS_KEYS[i]) + "=" +
                   (real ? real_figure(rows[0][i]) : rows[0][i].value_or(std::string()));
    }
    // A save that changed nothing since the last recorded one is no change.
    const auto last = sql.query(
        "SELECT figures FROM audit_events WHERE action = 'settings' AND invoice_id IS NULL AND "
        "figures LIKE 'business_name=%' ORDER BY id DESC LIMIT 1");
    // Only settings events whose figures begin "business_name=" are compared, which leaves out the
    // e-invoice settings events sharing the action. A NULL figures column never equals the new
    // figures.
    if (!last.empty() && last[0][0] == figures) return;
    append_event(sql, "settings", std::nullopt, {}, figures);
}

void record_einvoice_settings(database::BookSql& sql) {
    std::string columns;
    for (const auto& key : EINVOICE_SETTING_KEYS)
        columns += (columns.empty() ? "" : ", ") + std::string(key.name);
    // Only the first row of einvoice_settings is used, and an empty table records nothing.
    const auto rows = sql.query("SELECT " + columns + " FROM einvoice_settings");
    if (rows.empty()) return;
    std::string figures;
    for (std::size_t i = 0; i < EINVOICE_SETTING_KEYS.size(); ++i)
        figures += (i ? ";" : "") + std::string(EINVOICE_SETTING_KEYS[i].name) + "=" +
                   rows[0][i].value_or(std::string());
    // As with the settings: a save that changed nothing since the last recorded one is none.
    const auto last = sql.query(
        "SELECT figures FROM audit_events WHERE action = 'settings' AND invoice_id IS NULL AND "
        "figures LIKE 'seller_street=%' ORDER BY id DESC LIMIT 1");
    if (!last.empty() && last[0][0] == figures) return;
    append_event(sql, "settings", std::nullopt, {}, figures);
}

std::vector<AuditEvent> read_events(database::BookSql& sql,
                                    std::optional<std::int64_t> invoice_id) {
    std::vector<AuditEvent> out;
    // A book without the table has no events, which verify reports as an intact trail of 0 events.
    if (!sql.has_table("audit_events")) return out;
    const std::string select = "SELECT " + std::string(EVENT_COLUMNS) + " FROM audit_events";
    const auto rows = invoice_id
                          ? sql.query(select + " WHERE invoice_id = $1 ORDER BY id", {*invoice_id})
                          : sql.query(select + " ORDER BY id");
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(event_of(row));
    return out;
}

std::vector<AuditEvent> list_events(std::optional<std::int64_t> invoice_id) {
    std::vector<AuditEvent> out;
    database::run_book_work(false,
                            [&](database::BookSql& sql) { out = read_events(sql, invoice_id); });
    return out;
}

std::string TrailCheck::sentence() const {
    if (fault) return *fault;
    return "The trail of " + std::to_string(events) + (events == 1 ? " event" : " events") +
           " is intact.";
}

TrailCheck verify(database::BookSql& sql) {
    TrailCheck check;
    const std::vector<AuditEvent> events = read_events(sql);
    check.events = static_cast<std::int64_t>(events.size());
    std::string previous = FIRST_PREVIOUS;
    std::int64_t expected_id = 1;
    std::map<std::int64_t, const AuditEvent*> issues;  // the last issue of each invoice
    for (const AuditEvent& e : events) {
        // The first event that breaks the chain ends the check. It breaks the chain through an id
        // out of sequence (a gap or a repeat), a link to a different previous hash, or a hash that
        // no longer fits its fields.
        if (e.id != expected_id || e.previous_hash != previous || event_hash(e) != e.hash) {
            check.fault = describe(e) +
                          " does not match the trail: it was changed, or an event before it was "
                          "removed.";
            return check;
        }
        // Events arrive in id order, so a later issue of the same invoice replaces an earlier one
        // in the map. The pointers stay valid because `events` is not changed afterwards.
        if (e.action == "issue" && e.invoice_id) issues[*e.invoice_id] = &e;
        previous = e.hash;
        ++expected_id;
    }
    // What was issued is still what the issue recorded: an invoice changed behind the engine's
    // rules (its triggers dropped) shows here.
    for (const auto& [id, issued] : database::issued_contents(sql)) {
        // Each issued invoice needs an issue event whose "content" figure equals the content hash
        // that issued_contents gives for it.
        const auto issue = issues.find(id);
        if (issue == issues.end()) {
            check.fault = "Invoice " + issued.number + " (id " + std::to_string(id) +
                          ") is issued, but the trail holds no issue of it.";
            return check;
        }
        if (figure(issue->second->figures, "content") != issued.content_hash) {
            check.fault = "Invoice " + issued.number + " (id " + std::to_string(id) +
                          ") no longer matches what was issued in event " +
                          std::to_string(issue->second->id) + ": it was changed after its issue.";
            return check;
        }
    }
    // Every kept file is still what its issue recorded, and every file it recorded is kept.
    std::set<std::pair<std::int64_t, std::string>> kept;
    // A kept file fails when its invoice has no issue event, when the issue recorded no kept_
    // figure for its kind, or when its actual or stored hash differs from that figure.
    for (const database::KeptFileHash& file : database::kept_file_hashes(sql)) {
        const auto issue = issues.find(file.invoice_id);
        const std::string recorded =
            issue == issues.end() ? std::string()
                                  : figure(issue->second->figures, "kept_" + file.kind);
        kept.insert({file.invoice_id, file.kind});
        if (recorded.empty() || file.actual != recorded || file.stored != recorded) {
            std::string name = database::kept_file_name(file.kind);
            // The name's first character is set to 'T' so that it opens the sentence.
            name[0] = 'T';
            check.fault = name + " of invoice id " + std::to_string(file.invoice_id) +
                          (issue == issues.end()
                               ? " belongs to no issue of the trail."
                               : " (" + issue->second->invoice_number +
                                     ") does not match the hash recorded in event " +
                                     std::to_string(issue->second->id) +
                                     ": it was changed after its issue.");
            return check;
        }
    }
    // This is the reverse check: each ";kept_" entry in an issue's figures must match a kept file
    // seen above. In "...;kept_x=H", the kind is the text between the six characters ";kept_" and
    // the '=', here "x".
    for (const auto& [id, issue] : issues) {
        const std::string& figures = issue->figures;
        for (std::size_t at = figures.find(";kept_"); at != std::string::npos;
             at = figures.find(";kept_", at + 1)) {
            const std::size_t equals = figures.find('=', at);
            const std::string kind = figures.substr(at + 6, equals - at - 6);
            if (kept.contains({id, kind})) continue;
            std::string name = database::kept_file_name(kind);
            name[0] = 'T';
            check.fault = name + " of invoice " + issue->invoice_number + " (id " +
                          std::to_string(id) + "), recorded in event " +
                          std::to_string(issue->id) + ", is missing from the book.";
            return check;
        }
    }
    return check;
}

TrailCheck verify_trail() {
    TrailCheck check;
    database::run_book_work(false, [&check](database::BookSql& sql) { check = verify(sql); });
    return check;
}

}  // namespace tallyforge::audit_trail

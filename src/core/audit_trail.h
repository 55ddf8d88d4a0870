// The trail: every issue, payment, deletion of a draft, settings change and restore appends an
// event (time, desk, action, invoice, figures). Each event's hash is the SHA-256 of the hash
// before it and the event's own text, so a changed or removed event breaks the chain; the engines
// refuse to change or delete an event at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "book_sql.h"

namespace tallyforge::audit_trail {

struct AuditEvent {
    std::int64_t id = 0;
    std::string occurred_at;
    std::string desk;  // user@host
    std::string action;
    std::optional<std::int64_t> invoice_id;
    std::string invoice_number;
    std::string figures;
    std::string previous_hash;
    std::string hash;
};

// The hash before the first event.
inline const std::string FIRST_PREVIOUS(64, '0');

// The text an event's hash covers: every field but the hashes, each with its length first,
// so no two events share it.
std::string canonical_text(const AuditEvent& event);
// SHA-256 of the previous hash and the canonical text, in hexadecimal.
std::string event_hash(const AuditEvent& event);

// "user@host" of this program's desk.
std::string desk();

// Appends an event inside the caller's transaction, after every event another desk has
// appended (on the server the chain is taken in turn).
void append_event(database::BookSql& sql, const std::string& action,
                  std::optional<std::int64_t> invoice_id, const std::string& invoice_number,
                  const std::string& figures);

// Inside the deleting transaction, before the delete: the deletion of a draft, with its number
// and total. Nothing for an id that no row has.
void record_deletion(database::BookSql& sql, std::int64_t invoice_id);
// Inside the paying transaction, after the payment: the amount paid, balance and status.
void record_payment(database::BookSql& sql, std::int64_t invoice_id);

// Inside the settings' transaction, after the write: the settings row as it now stands.
void record_settings(database::BookSql& sql);
// Inside the e-invoicing settings' transaction, after the write: those settings as they now
// stand.
void record_einvoice_settings(database::BookSql& sql);

// The events in their order, all or those of one invoice.
std::vector<AuditEvent> list_events(std::optional<std::int64_t> invoice_id = std::nullopt);
std::vector<AuditEvent> read_events(database::BookSql& sql,
                                    std::optional<std::int64_t> invoice_id = std::nullopt);

// What a walk of the chain found: the count of events, and the sentence for the first event (or
// issued invoice) that does not match, or nothing when the trail is intact.
struct TrailCheck {
    std::int64_t events = 0;
    std::optional<std::string> fault;
    std::string sentence() const;  // "The trail of N events is intact." or the fault
};
TrailCheck verify(database::BookSql& sql);
TrailCheck verify_trail();

}  // namespace tallyforge::audit_trail

// Credit notes: the lawful correction of an issued invoice. A credit note is an invoice row of
// its own (amounts stored positive, as the document shows them) linked to the invoice it
// corrects; it credits the whole of what is left of that invoice, some of its lines, or an amount
// per VAT group, never more than is left. It is issued like an invoice, numbered from its own
// scheme, and the one that leaves nothing of the invoice marks the invoice cancelled in the same
// transaction.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "book_sql.h"
#include "records.h"

namespace tallyforge::database {

inline constexpr const char* DEFAULT_CREDIT_NOTE_PATTERN = "CN-{YYYYMMDD}-{SEQ:4}";

inline constexpr const char* INVOICE_TYPE = "invoice";
inline constexpr const char* CREDIT_NOTE_TYPE = "credit_note";

// What a credit note corrects. credit_type: "full", "lines" or "amounts".
struct CreditLink {
    std::int64_t corrects_id = 0;
    std::string corrects_number;
    std::string corrects_date;
    std::string credit_type;
};

// What to credit: the whole invoice (both lists empty), quantities of its lines (1-based
// positions in the invoice's line order), or net amounts per VAT group (vat_group_of's key).
struct CreditRequest {
    std::map<int, double> lines;
    std::map<std::string, double> amounts;
};

// The VAT group of an invoice with one rate: its category (S for a rate above 0, else the
// e-invoice details' category, Z when none is given) and its rate, as "S 19". Groups of
// several rates use the same key per line rate.
std::string vat_group_of(const std::string& category, double tax_rate);

// The link of a credit note; nothing for an invoice (also an unknown id).
std::optional<CreditLink> load_credit_link(std::int64_t invoice_id);
// Every credit note's link, by the credit note's id.
std::map<std::int64_t, CreditLink> credit_links();

// For registers and reports: the amounts (total, amount paid, balance due) of every credit note
// among `rows` taken negative, so that sums net them against the invoices.
void count_credit_notes_negative(std::vector<InvoiceSummary>& rows);

// What is still open of an issued invoice: its net per VAT group, its total and each line's
// quantity, less what its issued credit notes credit.
struct OpenToCredit {
    std::map<std::string, double> net;  // by VAT group
    double total = 0.0;
    std::vector<double> quantities;  // by line, in the invoice's line order
};

// What is open of the invoice `invoice_id` (as make_credit_note reckons it), for the dialog
// that offers it. Throws UserError with make_credit_note's sentence for an invoice that cannot
// be credited.
OpenToCredit open_to_credit(std::int64_t invoice_id);

// Makes a draft credit note of the issued invoice `invoice_id` and returns its id: its customer,
// seller and e-invoice details copied, its lines what `request` credits. Throws UserError with
// a sentence naming the figures for a draft or cancelled invoice, a credit note (which is
// corrected by none), a line that does not exist, a quantity above what is left of a line, or
// an amount above what is left of a VAT group or of the invoice.
std::int64_t make_credit_note(std::int64_t invoice_id, const CreditRequest& request = {});
// A new draft credit note of the same invoice crediting what the credit note `credit_note_id`
// credits, as far as it is still open (what is left, for a whole-invoice credit). Throws
// UserError when nothing is left to credit.
std::int64_t duplicate_credit_note(std::int64_t credit_note_id);

// The credit notes' numbering pattern in the settings; DEFAULT_CREDIT_NOTE_PATTERN when none
// was saved.
std::string load_credit_note_pattern();
// Saves a checked pattern (empty: back to the default) and records the change in the trail.
void save_credit_note_pattern(const std::string& pattern);

// Inside the issuing transaction (issue_invoice): the link of the invoice being issued.
std::optional<CreditLink> credit_link(BookSql& sql, std::int64_t invoice_id);
// Inside the issuing transaction: the pattern in the settings.
std::string credit_note_pattern(BookSql& sql);
// Inside the issuing transaction, before the credit note's number is taken: refuses a credit
// note whose invoice is no longer open or that credits more than is left of it (the corrected
// invoice's row is locked until the commit, so two desks cannot credit the same rest).
void check_credit_at_issue(BookSql& sql, std::int64_t credit_note_id, const CreditLink& link);
// Inside the issuing transaction, after the credit note's document row: records the credit on
// the corrected invoice and marks it cancelled when nothing of it is left open.
void settle_credit_at_issue(BookSql& sql, std::int64_t credit_note_id, const CreditLink& link,
                            const std::string& number);

}  // namespace tallyforge::database

// Credits from a bank statement matched to open invoices: by the invoice number in the
// remittance text (dashes, blanks and letter case aside, but standing as a whole), else by the
// amount and the payer's name. With apply, the certain matches are recorded as payments, each
// bank entry at most once however often a statement is imported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallyforge::payment_matching {

struct Credit {
    std::string entry_reference;  // the bank's reference of the entry; may be empty
    std::string date;             // YYYY-MM-DD
    double amount = 0.0;
    std::string currency;
    std::string remittance;  // unstructured and structured texts, joined by blanks
    std::string counterparty;
};

struct OpenInvoice {
    std::int64_t id = 0;
    std::string number;
    std::string customer;
    double balance = 0.0;
};

enum class Confidence { exact, probable, none };
const char* confidence_name(Confidence confidence);

struct Proposal {
    Credit credit;
    std::optional<std::int64_t> invoice_id;
    std::string invoice_number;
    Confidence confidence = Confidence::none;
    bool recorded_before = false;            // the entry is in the ledger already
    std::optional<std::int64_t> payment_id;  // set when apply recorded it
};

// The key an entry is kept under in the ledger: the bank's reference, or, for an entry
// without one, its date, amount, payer and text.
std::string entry_key(const Credit& credit);

// Pure matching, for the tests and the bench: every credit against the invoices given.
std::vector<Proposal> match_credits(const std::vector<Credit>& credits,
                                    const std::vector<OpenInvoice>& invoices);

// Matches against the books' open invoices (balance above 0.00, not Void) and marks the
// entries recorded before. With `apply`, records every exact match not recorded before as a
// payment (method transfer, reference the bank's entry reference) in one transaction. A
// statement in another currency than the books' (`currency`, ISO 4217, as the statement says
// it) is refused with a sentence, before anything is read or written.
std::vector<Proposal> match_statement(const std::vector<Credit>& credits,
                                      const std::string& currency, bool apply);

// Records the proposals the user chose (each with an invoice), in one transaction, each bank
// entry at most once; gives them back with their payment ids (none for one recorded before).
std::vector<Proposal> apply_proposals(const std::vector<Proposal>& chosen);

}  // namespace tallyforge::payment_matching

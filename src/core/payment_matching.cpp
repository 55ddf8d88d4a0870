/*
 * Matches bank credits to open invoices and can record them as payments. Invoices are indexed by
 * their number folded to upper-case letters and digits, and by their balance in cents. A credit is
 * matched first by invoice numbers found in its remittance text, and only when none is found by an
 * equal amount together with a payer name that contains, or is contained in, the customer's name.
 * match_statement checks the statement's currency, reads the open invoices and, when applying,
 * records the exact matches. apply_proposals records the given proposals that name an invoice.
 * Entries already in the ledger, or repeated in one run, are marked and not recorded.
 */
#include "payment_matching.h"

#include <cctype>
#include <cmath>
#include <set>
#include <string_view>
#include <unordered_map>

#include "book_sql.h"
#include "database.h"
#include "einvoice_store.h"
#include "errors.h"
#include "invoice_rules.h"
#include "payments.h"

namespace tallyforge::payment_matching {
namespace {

bool is_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Letters and digits of ASCII, upper-cased; every other byte dropped. `from` gets, for each
// byte kept, where it stood in `text`.
std::string folded(std::string_view text, std::vector<std::size_t>* from = nullptr) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!is_alnum(text[i])) continue;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        if (from) from->push_back(i);
    }
    return out;
}

// A name compared without case, blanks or punctuation ("ACME GmbH" is "acme gmbh.").
std::string folded_name(std::string_view name) { return folded(name); }

// llround takes the nearest cent, halves away from zero, so 19.999 gives 2000 and float noise in
// balances does not split equal amounts.
std::int64_t cents(double amount) { return std::llround(amount * 100.0); }

struct Index {
    std::unordered_map<std::string, std::vector<const OpenInvoice*>> by_number;
    std::set<std::size_t> lengths;  // the folded numbers' lengths, longest tried first
    std::unordered_map<std::int64_t, std::vector<const OpenInvoice*>> by_amount;
};

Index index_of(const std::vector<OpenInvoice>& invoices) {
    Index index;
    for (const OpenInvoice& inv : invoices) {
        const std::string number = folded(inv.number);
        if (number.size() >= 4) {  // "17" or "RE7" would be found in too many texts
            index.by_number[number].push_back(&inv);
            index.lengths.insert(number.size());
        }
        // Every invoice is indexed by amount, including those whose number is too short for the
        // number index.
        index.by_amount[cents(inv.balance)].push_back(&inv);
    }
    return index;
}

// The invoices whose number stands in the text as a whole: its letters and digits in order,
// any blanks or dashes between them, and no letter or digit right before or after.
std::vector<const OpenInvoice*> named_invoices(const Index& index, std::string_view text) {
    std::vector<std::size_t> from;
    const std::string f = folded(text, &from);
    std::vector<const OpenInvoice*> found;
    // The set is ordered, so walking it in reverse tries the longest folded numbers first.
    for (auto length = index.lengths.rbegin(); length != index.lengths.rend(); ++length) {
        if (*length > f.size()) continue;
        for (std::size_t at = 0; at + *length <= f.size(); ++at) {
            const auto hit = index.by_number.find(f.substr(at, *length));
            if (hit == index.by_number.end()) continue;
            // first and last are the positions in text of the match's first and last kept bytes;
            // bytes dropped by folding may lie between them.
            const std::size_t first = from[at], last = from[at + *length - 1];
            // A letter or digit just outside the match rejects it, so "XRE20300042" does not name
            // RE20300042.
            if (first > 0 && is_alnum(text[first - 1])) continue;
            if (last + 1 < text.size() && is_alnum(text[last + 1])) continue;
            // An invoice found at several places is added once, and invoices sharing one folded
            // number all come in.
            for (const OpenInvoice* inv : hit->second)
                if (std::find(found.begin(), found.end(), inv) == found.end()) found.push_back(inv);
        }
        if (!found.empty()) break;  // the longest numbers named win
    }
    return found;
}

bool names_match(const std::string& payer, const std::string& customer) {
    const std::string a = folded_name(payer), b = folded_name(customer);
    // An empty folded name never matches, since an empty text would be found inside every name.
    if (a.empty() || b.empty()) return false;
    // Either name may contain the other: "Acme" and "ACME GmbH" fold to "ACME" and "ACMEGMBH",
    // which match.
    return a.find(b) != std::string::npos || b.find(a) != std::string::npos;
}

Proposal propose(const Index& index, const Credit& credit) {
    Proposal p{credit, std::nullopt, {}, Confidence::none, false, std::nullopt};
    const auto named = named_invoices(index, credit.remittance);
    const OpenInvoice* match = nullptr;
    // Exactly one named invoice is an exact match. Two or more leave the credit without a match
    // and do not fall back to the amount.
    if (named.size() == 1) {
        match = named.front();
        p.confidence = Confidence::exact;
    } else if (named.empty()) {
        const auto same = index.by_amount.find(cents(credit.amount));
        if (same != index.by_amount.end()) {
            const OpenInvoice* only = nullptr;
            int count = 0;
            for (const OpenInvoice* inv : same->second)
                if (names_match(credit.counterparty, inv->customer)) {
                    only = inv;
                    ++count;
                }
            // The amount path needs exactly one invoice of the same cents whose customer name
            // matches; with none or several, confidence stays none.
            if (count == 1) {
                match = only;
                p.confidence = Confidence::probable;
            }
        }
    }
    if (match) {
        p.invoice_id = match->id;
        p.invoice_number = match->number;
    }
    return p;
}

std::vector<OpenInvoice> open_invoices(database::BookSql& sql) {
    std::vector<OpenInvoice> out;
    for (const auto& row :
         sql.query("SELECT id, invoice_number, customer_name, balance_due FROM invoices WHERE "
                   "balance_due >= 0.005 AND status <> 'Void'")) {
        out.push_back({std::stoll(*row[0]), row[1].value_or(std::string()),
                       row[2].value_or(std::string()), std::stod(row[3].value_or("0"))});
    }
    return out;
}

// The books' currency: the e-invoicing settings' code, else the one the currency symbol
// stands for; empty when neither says.
std::string books_currency() {
    const EinvoiceSettings seller = database::load_einvoice_settings();
    // The e-invoicing code wins when it is not blank. Otherwise the currency symbol in the
    // settings proposes one, and without settings the result is empty.
    if (!invoice_rules::is_blank(seller.currency_code))
        return invoice_rules::trim(seller.currency_code);
    const auto settings = database::load_settings();
    return settings ? proposed_currency_code(settings->currency_symbol) : std::string();
}

// Marks the entries the ledger holds already (or that came before in the same file) and, when
// `record`, records the others that `take` accepts.
template <typename Take>
void record_chosen(database::BookSql& sql, std::vector<Proposal>& proposals, bool record,
                   const Take& take) {
    // seen catches the same key twice within this run; the ledger is consulted only when a
    // payments table exists.
    std::set<std::string> seen;
    const bool ledger = sql.has_table("payments");
    for (Proposal& p : proposals) {
        const std::string key = entry_key(p.credit);
        // The key enters seen before anything else, so of two identical entries the second is
        // marked even when neither is in the ledger.
        p.recorded_before =
            !seen.insert(key).second || (ledger && payments::bank_entry_recorded(sql, key));
        // Marked entries and those take refuses are still returned, only without a payment.
        if (!record || p.recorded_before || !take(p)) continue;
        payments::NewPayment pay;
        pay.date = p.credit.date;
        pay.amount = p.credit.amount;
        pay.method = "transfer";
        pay.reference = p.credit.entry_reference;
        pay.bank_entry = key;
        // take must ensure invoice_id is set. Exact matches always carry one, and apply_proposals'
        // take checks it.
        p.payment_id = payments::record_in(sql, *p.invoice_id, pay).payment_id;
    }
}

}  // namespace

const char* confidence_name(Confidence confidence) {
    switch (confidence) {
        case Confidence::exact:
            return "exact";
        case Confidence::probable:
            return "probable";
        case Confidence::none:
            break;
    }
    return "none";
}

std::string entry_key(const Credit& c) {
    // A non-blank bank reference, trimmed, is the key. Without one, the key joins date,
    // two-decimal amount, counterparty and remittance with '|'.
    if (!invoice_rules::is_blank(c.entry_reference)) return invoice_rules::trim(c.entry_reference);
    return c.date + "|" + invoice_rules::two_decimal_text(c.amount) + "|" + c.counterparty + "|" +
           c.remittance;
}

std::vector<Proposal> match_credits(const std::vector<Credit>& credits,
                                    const std::vector<OpenInvoice>& invoices) {
    const Index index = index_of(invoices);
    std::vector<Proposal> out;
    out.reserve(credits.size());
    for (const Credit& c : credits) out.push_back(propose(index, c));
    return out;
}

std::vector<Proposal> match_statement(const std::vector<Credit>& credits,
                                      const std::string& currency, bool apply) {
    const std::string books = books_currency();
    // The check throws only when both currencies are known and differ, and it throws before any
    // book work, so nothing is read or recorded.
    if (!currency.empty() && !books.empty() && currency != books)
        throw UserError("The statement is in " + currency + ", but the books are kept in " + books +
                        ". Nothing was recorded.");
    std::vector<Proposal> out;
    // apply is passed both to run_book_work and to record_chosen, so a preview still marks entries
    // recorded before but writes no payment.
    database::run_book_work(apply, [&](database::BookSql& sql) {
        out = match_credits(credits, open_invoices(sql));
        record_chosen(sql, out, apply,
                      [](const Proposal& p) { return p.confidence == Confidence::exact; });
    });
    return out;
}

std::vector<Proposal> apply_proposals(const std::vector<Proposal>& chosen) {
    // A copy of the chosen proposals is returned, with recorded_before and payment_id filled in.
    std::vector<Proposal> out = chosen;
    database::run_book_work(true, [&](database::BookSql& sql) {
        record_chosen(sql, out, true, [](const Proposal& p) { return p.invoice_id.has_value(); });
    });
    return out;
}

}  // namespace tallyforge::payment_matching

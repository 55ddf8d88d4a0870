// The ledger of what came in on each invoice: every payment with its date, amount, method and
// reference, who recorded it and when. The invoice's amount paid is the sum of its payments and
// is written in the same transaction as each of them, so whatever reads the amount paid (the
// status, the dashboard, the documents) reads the ledger. An invoice never paid through the
// ledger keeps the amount paid it was saved with; the first ledger write on one with an amount
// paid above 0 first records that amount as one payment "recorded before the ledger".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book_sql.h"

namespace tallyforge::payments {

inline constexpr std::array<std::string_view, 5> METHODS = {"transfer", "cash", "card",
                                                            "direct-debit", "other"};
// The note of the payment that stands for the amount paid before the ledger (it has no date).
inline constexpr const char* BEFORE_LEDGER = "recorded before the ledger";

struct Payment {
    std::int64_t id = 0;
    std::int64_t invoice_id = 0;
    std::string date;  // YYYY-MM-DD; empty for the payment recorded before the ledger
    double amount = 0.0;
    std::string method;
    std::string reference;
    std::string note;
    std::string recorded_by;
    std::string recorded_at;
    std::string bank_entry;  // the bank's reference of an imported entry
};

struct NewPayment {
    std::string date;
    double amount = 0.0;
    std::string method = "transfer";
    std::string reference;
    std::string note;
    std::string bank_entry;
};

// What a payment's write left on its invoice.
struct Outcome {
    std::int64_t payment_id = 0;
    std::int64_t invoice_id = 0;
    double total = 0.0;
    double amount_paid = 0.0;
    // total - amount paid, not clamped: below 0 after an overpayment.
    double open() const { return total - amount_paid; }
};

// Throws UserError with a sentence when the payment cannot be recorded as given (amount not above
// 0 or not a number, date not YYYY-MM-DD, unknown method, NUL in a text).
void check(const NewPayment& payment);

// Records a payment on the invoice and writes its amount paid, balance and status, in one
// transaction. Throws UserError "Invoice not found." and check's sentences.
Outcome record_payment(std::int64_t invoice_id, const NewPayment& payment);
// Removes a payment recorded by mistake and writes the invoice's figures anew. Throws UserError
// "Payment not found.".
Outcome remove_payment(std::int64_t payment_id);
// The invoice's payments in the order they were recorded; nothing for an invoice without.
std::vector<Payment> list_payments(std::int64_t invoice_id);
// True when the invoice has ledger payments (its amount paid is then their sum).
bool has_payments(std::int64_t invoice_id);

// "Mark as paid": records a payment of the balance dated today. False (and nothing written)
// when nothing is open and the invoice has no ledger payments: the caller then marks it as
// before.
bool pay_balance(std::int64_t invoice_id);

// Within the caller's transaction (the statement import records many at once).
Outcome record_in(database::BookSql& sql, std::int64_t invoice_id, const NewPayment& payment);
bool bank_entry_recorded(database::BookSql& sql, const std::string& bank_entry);

// Throws UserError when the invoice has ledger payments and `amount_paid` is not their sum
// (to the cent): its amount paid then changes only with a payment recorded or removed.
void refuse_other_amount_paid(std::int64_t invoice_id, double amount_paid);

// Whether invoices carry the payment code: the setting payment_code, "on" unless turned "off".
// (The code itself also needs an IBAN among the seller's settings.)
bool payment_code_enabled();
void save_payment_code_enabled(bool enabled);

// Today's date, YYYY-MM-DD, local time.
std::string today();

}  // namespace tallyforge::payments

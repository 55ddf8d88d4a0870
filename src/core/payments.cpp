// The ledger's writes and reads, written once for both engines over BookSql.
#include "payments.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audit_trail.h"
#include "database.h"
#include "errors.h"
#include "invoice_rules.h"
#include "nul_text.h"
#include "numbering.h"

namespace tallyforge::payments {
namespace {

using database::BookSql;
using database::SqlRow;

// The column order here is the index order payment_of reads, so a column added or moved must
// change both.
constexpr const char* PAYMENT_COLUMNS =
    "id, invoice_id, paid_on, amount, method, reference, note, recorded_by, recorded_at, "
    "bank_entry";

// A NULL column reads as 0.0; any other text goes through std::stod, which throws on text that is
// not a number.
double real_of(const std::optional<std::string>& text) { return text ? std::stod(*text) : 0.0; }

// Reads a row selected with PAYMENT_COLUMNS; NULL texts become empty strings. An example is the
// date of the payment recorded before the ledger.
Payment payment_of(const SqlRow& row) {
    Payment p;
    p.id = std::stoll(*row[0]);
    p.invoice_id = std::stoll(*row[1]);
    p.date = row[2].value_or(std::string());
    p.amount = real_of(row[3]);
    p.method = row[4].value_or(std::string());
    p.reference = row[5].value_or(std::string());
    p.note = row[6].value_or(std::string());
    p.recorded_by = row[7].value_or(std::string());
    p.recorded_at = row[8].value_or(std::string());
    p.bank_entry = row[9].value_or(std::string());
    return p;
}

// The sum kept to nine decimals: 0.1 + 0.2 is stored as 0.3, as a person adding the payments
// would write it, and no amount of money is finer than that.
double sum_of(const std::vector<SqlRow>& amounts) {
    double sum = 0.0;
    for (const SqlRow& row : amounts) sum += real_of(row[0]);
    return std::round(sum * 1e9) / 1e9;
}

bool shows_above_zero(double amount) { return std::round(amount * 100.0) > 0.0; }

struct InvoiceRow {
    std::string number;
    double total = 0.0;
    double amount_paid = 0.0;
};

// The invoice, locked on the server until the commit so that two desks' payments add up.
InvoiceRow lock_invoice(BookSql& sql, std::int64_t invoice_id) {
    // Only the server query gets FOR UPDATE; the local engine's query carries no row lock clause.
    const auto rows = sql.query(
        std::string("SELECT invoice_number, total, amount_paid FROM invoices WHERE id = $1") +
            (sql.engine() == database::BookEngine::server ? " FOR UPDATE" : ""),
        {invoice_id});
    if (rows.empty()) throw UserError("Invoice not found.");
    return {rows[0][0].value_or(std::string()), real_of(rows[0][1]), real_of(rows[0][2])};
}

bool ledger_used(BookSql& sql, std::int64_t invoice_id) {
    return !sql.query("SELECT 1 FROM payments WHERE invoice_id = $1 LIMIT 1", {invoice_id}).empty();
}

// recorded_by and recorded_at come from the desk and the clock, never from the caller; rows.at(0)
// throws if the insert gives back no id.
std::int64_t insert(BookSql& sql, std::int64_t invoice_id, const NewPayment& p) {
    const auto rows = sql.query(
        "INSERT INTO payments (invoice_id, paid_on, amount, method, reference, note, "
        "recorded_by, recorded_at, bank_entry) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
        "RETURNING id",
        {invoice_id, p.date, p.amount, p.method, p.reference, p.note, audit_trail::desk(),
         database::local_timestamp(), p.bank_entry});
    return std::stoll(*rows.at(0)[0]);
}

// What was paid before the ledger becomes its first payment, so that no figure changes.
void carry_amount_before_ledger(BookSql& sql, std::int64_t invoice_id, const InvoiceRow& invoice) {
    // Zero, negative, infinite and NaN amounts paid carry nothing, and a ledger with any payment
    // is never carried again. Example: an invoice saved with 40 paid and then paid 60 gets a 40
    // "other" payment with no date, then the 60, so the sum is 100.
    if (invoice.amount_paid <= 0.0 || !std::isfinite(invoice.amount_paid)) return;
    if (ledger_used(sql, invoice_id)) return;
    NewPayment before;
    before.amount = invoice.amount_paid;
    before.method = "other";
    before.note = BEFORE_LEDGER;
    insert(sql, invoice_id, before);
}

// Writes the invoice's amount paid as the sum of its payments, with the balance and status that
// follow, and records the change in the trail.
Outcome write_sum(BookSql& sql, std::int64_t invoice_id, const InvoiceRow& invoice,
                  const std::string& event, const std::string& figures) {
    // ORDER BY id fixes the order of the floating-point additions, so the same payments always
    // give the same sum.
    const double paid = sum_of(
        sql.query("SELECT amount FROM payments WHERE invoice_id = $1 ORDER BY id", {invoice_id}));
    // The balance is clamped while the returned amount paid is not. With a total of 100 and
    // payments of 120, balance_due is 0 and the Outcome's open() is -20.
    const double balance = std::max(0.0, invoice.total - paid);
    const std::string status = invoice_rules::derived_status(invoice.total, paid);
    sql.query(
        "UPDATE invoices SET amount_paid = $1, balance_due = $2, status = $3, updated_at = $4 "
        "WHERE id = $5",
        {paid, balance, status, database::local_timestamp(), invoice_id});
    // The first counted write of an invoice inserts revision 1; each later one adds 1.
    sql.query(
        "INSERT INTO invoice_revisions (invoice_id, revision) VALUES ($1, 1) ON CONFLICT "
        "(invoice_id) DO UPDATE SET revision = invoice_revisions.revision + 1",
        {invoice_id});
    sql.write_search_row(invoice_id);
    audit_trail::append_event(sql, event, invoice_id, invoice.number,
                              figures + ";amount_paid=" + database::exact_real(paid) +
                                  ";balance_due=" + database::exact_real(balance) +
                                  ";status=" + status);
    if (sql.engine() == database::BookEngine::server) sql.query("NOTIFY tallyforge_invoices");
    // payment_id is left 0 here; record_in and remove_payment set it.
    return {0, invoice_id, invoice.total, paid};
}

std::string payment_figures(std::int64_t id, const NewPayment& p) {
    return "payment=" + std::to_string(id) + ";date=" + p.date +
           ";amount=" + database::exact_real(p.amount) + ";method=" + p.method;
}

}  // namespace

// The checks run in this order: NaN and infinity fail the first one, and 0.004 passes the first
// but fails the cent check.
void check(const NewPayment& p) {
    if (!std::isfinite(p.amount) || p.amount <= 0.0)
        throw UserError("The payment's amount must be above 0.");
    if (!shows_above_zero(p.amount)) throw UserError("The payment's amount must be at least 0.01.");
    if (!numbering::is_iso_date(p.date))
        throw UserError("The payment's date \"" + p.date + "\" is no date of the form YYYY-MM-DD.");
    if (std::find(METHODS.begin(), METHODS.end(), p.method) == METHODS.end())
        throw UserError("The payment method \"" + p.method +
                        "\" is unknown: use transfer, cash, card, direct-debit or other.");
    database::refuse_nul(p.reference, "reference");
    database::refuse_nul(p.note, "note");
    database::refuse_nul(p.bank_entry, "bank_entry");
}

// check runs again here because callers inside their own transaction come straight to this
// function. The lock comes before the carry and the insert, so the amount paid read with it cannot
// change before the sum is written.
Outcome record_in(BookSql& sql, std::int64_t invoice_id, const NewPayment& payment) {
    check(payment);
    const InvoiceRow invoice = lock_invoice(sql, invoice_id);
    carry_amount_before_ledger(sql, invoice_id, invoice);
    const std::int64_t id = insert(sql, invoice_id, payment);
    Outcome out = write_sum(sql, invoice_id, invoice, "payment", payment_figures(id, payment));
    out.payment_id = id;
    return out;
}

Outcome record_payment(std::int64_t invoice_id, const NewPayment& payment) {
    check(payment);  // before any connection: a wrong amount costs no lock
    Outcome out;
    database::run_book_work(true, [&](BookSql& sql) { out = record_in(sql, invoice_id, payment); });
    return out;
}

// The payment is read first to learn its invoice. The changes() check reports a payment that was
// deleted between that read and the DELETE.
Outcome remove_payment(std::int64_t payment_id) {
    Outcome out;
    database::run_book_work(true, [&](BookSql& sql) {
        const auto rows =
            sql.query(std::string("SELECT ") + PAYMENT_COLUMNS + " FROM payments WHERE id = $1",
                      {payment_id});
        if (rows.empty()) throw UserError("Payment not found.");
        const Payment p = payment_of(rows[0]);
        const InvoiceRow invoice = lock_invoice(sql, p.invoice_id);
        sql.query("DELETE FROM payments WHERE id = $1", {payment_id});
        if (sql.changes() == 0) throw UserError("Payment not found.");
        out = write_sum(sql, p.invoice_id, invoice, "payment removed",
                        payment_figures(p.id, {p.date, p.amount, p.method, {}, {}, {}}));
        out.payment_id = payment_id;
    });
    return out;
}

std::vector<Payment> list_payments(std::int64_t invoice_id) {
    std::vector<Payment> out;
    database::run_book_work(false, [&](BookSql& sql) {
        // A book without the payments table gives an empty list instead of an error.
        if (!sql.has_table("payments")) return;
        for (const SqlRow& row : sql.query(std::string("SELECT ") + PAYMENT_COLUMNS +
                                               " FROM payments WHERE invoice_id = $1 ORDER BY id",
                                           {invoice_id}))
            out.push_back(payment_of(row));
    });
    return out;
}

bool has_payments(std::int64_t invoice_id) {
    bool found = false;
    database::run_book_work(false, [&](BookSql& sql) {
        found = sql.has_table("payments") && ledger_used(sql, invoice_id);
    });
    return found;
}

void refuse_other_amount_paid(std::int64_t invoice_id, double amount_paid) {
    std::optional<double> sum;
    database::run_book_work(false, [&](BookSql& sql) {
        if (!sql.has_table("payments") || !ledger_used(sql, invoice_id)) return;
        sum = sum_of(sql.query("SELECT amount FROM payments WHERE invoice_id = $1 ORDER BY id",
                               {invoice_id}));
    });
    // The comparison is made in cents. A ledger sum of 100.004 against 100.00 gives 10000 on both
    // sides and passes. No ledger payments, or no table, means nothing is refused.
    if (sum && std::round(*sum * 100.0) != std::round(amount_paid * 100.0))
        throw UserError("The invoice's amount paid is the sum of the payments in its ledger (" +
                        invoice_rules::two_decimal_text(*sum) + "), not " +
                        invoice_rules::two_decimal_text(amount_paid) +
                        ": record or remove a payment instead.");
}

bool pay_balance(std::int64_t invoice_id) {
    bool paid = false;
    database::run_book_work(true, [&](BookSql& sql) {
        const InvoiceRow invoice = lock_invoice(sql, invoice_id);
        // open is worked out from the invoice row's amount paid, not from the ledger sum. With a
        // total of 100 and 99.996 paid it is 0.004, which does not show above zero.
        const double open = invoice.total - invoice.amount_paid;
        if (shows_above_zero(open)) {
            NewPayment p;
            p.date = today();
            p.amount = open;
            p.method = "other";
            p.note = "Marked as paid";
            // record_in locks the invoice again inside the same work, then carries any earlier
            // amount paid before this payment.
            record_in(sql, invoice_id, p);
            paid = true;
        } else if (ledger_used(sql, invoice_id)) {
            paid = true;  // nothing open: the payments stand as they are
        }
    });
    return paid;
}

bool bank_entry_recorded(BookSql& sql, const std::string& bank_entry) {
    // An empty bank_entry never counts as recorded, so such entries are not told apart by this
    // check.
    return !bank_entry.empty() &&
           !sql.query("SELECT 1 FROM payments WHERE bank_entry = $1", {bank_entry}).empty();
}

bool payment_code_enabled() {
    bool enabled = true;
    database::run_book_work(false, [&](BookSql& sql) {
        if (!sql.has_table("payment_settings")) return;
        const auto rows = sql.query("SELECT payment_code FROM payment_settings WHERE id = 1");
        // A NULL payment_code is not equal to "off", so it counts as on, as does a missing row or
        // any other text.
        enabled = rows.empty() || rows[0][0] != "off";
    });
    return enabled;
}

void save_payment_code_enabled(bool enabled) {
    database::run_book_work(true, [&](BookSql& sql) {
        // Settings are kept in the single row id 1, which is inserted or overwritten.
        sql.query(
            "INSERT INTO payment_settings (id, payment_code) VALUES (1, $1) ON CONFLICT (id) DO "
            "UPDATE SET payment_code = EXCLUDED.payment_code",
            {std::string(enabled ? "on" : "off")});
    });
}

// Takes the first ten characters of the local time stamp, its date part.
std::string today() { return database::local_timestamp().substr(0, 10); }

}  // namespace tallyforge::payments

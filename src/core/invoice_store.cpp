// Invoice numbering, saving with the customer upsert, reading, deleting and marking paid.
#include <algorithm>
#include <cctype>

#include "book_version.h"
#include "audit_trail.h"
#include "book_sql.h"
#include "database.h"
#include "document_language_sql.h"
#include "document_state.h"
#include "errors.h"
#include "invoice_rules.h"
#include "nul_text.h"
#include "payments.h"
#include "search_index.h"
#include "server_engine.h"
#include "stale_invoice.h"
#include "store_common.h"
#include "store_location.h"

namespace tallyforge::database {
namespace {

using invoice_rules::trim;

// Gregorian rule: 2024 and 2000 are leap years, 1900 and 2023 are not.
bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Reads YYYY-M-D (four-digit year, one or two digits for month and day) as a valid date.
std::optional<std::string> compact_date(const std::string& text) {
    // Each part collects its digits before its length is checked, so the length test below decides
    // whether the run of digits was acceptable.
    int parts[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int p = 0; p < 3; ++p) {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            parts[p] = parts[p] * 10 + (text[i++] - '0');
        const std::size_t len = i - start;
        // The year takes exactly four digits and month and day one or two: "2024-3-5" and
        // "2024-03-05" pass, "24-03-05" and "2024-003-05" give nothing.
        if (p == 0 ? len != 4 : (len < 1 || len > 2)) return std::nullopt;
        if (p < 2) {
            // Year and month must each be followed by a dash; the day must not be.
            if (i >= text.size() || text[i] != '-') return std::nullopt;
            ++i;
        }
    }
    // Anything after the day is refused, so a full timestamp such as "2024-03-05 10:00" gives
    // nothing rather than its date.
    if (i != text.size()) return std::nullopt;
    const int y = parts[0], m = parts[1], d = parts[2];
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Year 0000, month 00 or 13, and day 00 are refused here; the day's upper bound is checked
    // next.
    if (y < 1 || m < 1 || m > 12 || d < 1) return std::nullopt;
    // February gets one more day in a leap year: "2024-2-29" passes, "2023-2-29" gives nothing.
    if (d > days[m - 1] + (m == 2 && is_leap(y) ? 1 : 0)) return std::nullopt;
    char buf[40];
    // Zero-padded to eight digits: "2024-3-5" becomes "20240305".
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return std::string(buf);
}

// The piece after the last "-" as a whole decimal number without leading zeros, or nothing.
// Blanks around it and a leading plus sign are accepted.
std::optional<std::string> sequence_of(const std::string& number) {
    // Without any dash, rfind gives npos and npos + 1 wraps to 0, so the whole number is read as
    // the piece.
    const std::size_t dash = number.rfind('-');
    std::string piece = trim(std::string_view(number).substr(dash + 1));
    if (!piece.empty() && piece.front() == '+') piece.erase(0, 1);
    // Only digits may remain after the optional plus: "12a", "1 2" and "" give nothing.
    if (piece.empty() || !std::all_of(piece.begin(), piece.end(), [](unsigned char c) {
            return std::isdigit(c);
        }))
        return std::nullopt;
    // Leading zeros are stripped so that numeric_less can compare by length: "0042" gives "42",
    // and "0000" gives "0".
    const std::size_t first = piece.find_first_not_of('0');
    return first == std::string::npos ? "0" : piece.substr(first);
}

// Compares digit strings that have no leading zeros as numbers without converting them: a shorter
// string is smaller, so "9999" comes before "10000", and equal lengths compare by character.
bool numeric_less(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Adds one to a decimal digit string of any length, so no integer type can overflow: "129" becomes
// "130", and "999" carries through every digit and becomes "1000".
std::string increment(std::string digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return digits;
}


// Only the listed text fields are trimmed; the currency symbol and status are not trimmed and are
// only defaulted when empty.
InvoiceRecord normalised(const InvoiceRecord& in) {
    InvoiceRecord r = in;
    for (std::string* s :
         {&r.invoice_number, &r.invoice_date, &r.due_date, &r.business_name, &r.business_address,
          &r.business_phone, &r.business_email, &r.business_website, &r.logo_path, &r.customer_name,
          &r.customer_address, &r.customer_phone, &r.customer_email, &r.notes, &r.payment_terms})
        *s = trim(*s);
    if (r.currency_symbol.empty()) r.currency_symbol = "$";
    if (r.status.empty()) r.status = "Unpaid";
    return r;
}

}  // namespace

// The lookup goes by email (case ignored) if there is one, else by phone (exact), else by name
// (case ignored); among duplicates the lowest id wins.
std::optional<std::int64_t> find_customer_id(Connection& conn, const InvoiceRecord& invoice) {
    const std::string name = trim(invoice.customer_name);
    if (name.empty()) return std::nullopt;
    const std::string email = trim(invoice.customer_email);
    const std::string phone = trim(invoice.customer_phone);
    // Exactly one rule is tried; a rule that finds nothing does not fall through.
    const char* lookup =
        !email.empty() ? "SELECT id FROM customers WHERE email = ?1 COLLATE NOCASE ORDER BY id LIMIT 1"
        : !phone.empty() ? "SELECT id FROM customers WHERE phone = ?1 ORDER BY id LIMIT 1"
                         : "SELECT id FROM customers WHERE name = ?1 COLLATE NOCASE ORDER BY id LIMIT 1";
    Statement find = conn.prepare(lookup);
    // The value bound must follow the same choice as the query above, or a phone would be compared
    // against the email column.
    find.bind(1, !email.empty() ? email : !phone.empty() ? phone : name);
    if (!find.step()) return std::nullopt;
    return find.integer(0);
}

namespace {

// Returns the customer's id; nothing for an invoice without a customer's name.
std::optional<std::int64_t> upsert_customer(Connection& conn, const InvoiceRecord& invoice) {
    // Because the lookup does not fall through, an invoice with an unknown email but a known phone
    // creates a new customer rather than updating the one with that phone.
    const std::string name = trim(invoice.customer_name);
    if (name.empty()) return std::nullopt;
    const std::string email = trim(invoice.customer_email);
    const std::string phone = trim(invoice.customer_phone);
    const std::string address = trim(invoice.customer_address);
    const std::string now = local_timestamp();

    if (const std::optional<std::int64_t> found = find_customer_id(conn, invoice)) {
        const std::int64_t id = *found;
        // The found customer is overwritten with the invoice's values, blank ones included, so an
        // invoice with no address clears the stored address.
        conn.prepare(
                "UPDATE customers SET name = ?1, address = ?2, phone = ?3, email = ?4, "
                "updated_at = ?5 WHERE id = ?6")
            .bind(1, name).bind(2, address).bind(3, phone).bind(4, email).bind(5, now).bind(6, id)
            .run();
        return id;
    } else {
        // A new customer gets the same timestamp for created_at and updated_at through the shared
        // ?5.
        conn.prepare(
                "INSERT INTO customers (name, address, phone, email, created_at, updated_at) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?5)")
            .bind(1, name).bind(2, address).bind(3, phone).bind(4, email).bind(5, now)
            .run();
        return conn.last_insert_rowid();
    }
}

// Binds the 24 record values to ?1 .. ?24 in record order.
void bind_record(Statement& st, const InvoiceRecord& r) {
    // The order must match the column lists of both the INSERT and the UPDATE in write_invoice;
    // total and balance due are stored as their clamped values.
    st.bind(1, r.invoice_number).bind(2, r.invoice_date).bind(3, r.due_date)
        .bind(4, r.business_name).bind(5, r.business_address).bind(6, r.business_phone)
        .bind(7, r.business_email).bind(8, r.business_website).bind(9, r.logo_path)
        .bind(10, r.customer_name).bind(11, r.customer_address).bind(12, r.customer_phone)
        .bind(13, r.customer_email).bind(14, r.currency_symbol).bind(15, r.subtotal)
        .bind(16, r.tax_rate).bind(17, r.tax_amount).bind(18, r.discount)
        .bind(19, r.total.value()).bind(20, r.amount_paid).bind(21, r.balance_due.value())
        .bind(22, r.status).bind(23, r.notes).bind(24, r.payment_terms);
}

}  // namespace

std::string generate_invoice_number(const std::string& invoice_date) {
    std::optional<std::string> day = compact_date(invoice_date);
    // An invoice date that does not parse falls back to today's date taken from the local
    // timestamp.
    if (!day) day = compact_date(local_timestamp().substr(0, 10));
    const std::string prefix = "INV-" + *day + "-";

    // The greatest numeric sequence among the day's numbers decides; hand-typed numbers
    // whose last piece is no number are ignored, and 10000 counts above 9999.
    std::string greatest;
    // Keeps the greatest sequence seen so far; numbers whose last piece is no number leave it
    // unchanged.
    const auto consider = [&greatest](const std::string& number) {
        const auto seq = sequence_of(number);
        if (seq && (greatest.empty() || numeric_less(greatest, *seq))) greatest = *seq;
    };
    if (const std::string* server = server_location()) {
        for (const std::string& number : server_engine().invoice_numbers_with_prefix(*server, prefix))
            consider(number);
    } else {
        Connection conn = open_live();
        // The prefix holds only letters, digits and dashes, so LIKE sees no wildcard in it;
        // SQLite's LIKE ignores ASCII case, and sequence_of reads only the piece after the last
        // dash of each match.
        Statement st = conn.prepare("SELECT invoice_number FROM invoices WHERE invoice_number LIKE ?1");
        st.bind(1, prefix + "%");
        while (st.step()) consider(st.text(0));
    }
    // For example, day numbers ending in "0009" and "12" give greatest "12", next "13", padded to
    // "0013"; no numbers for the day give "0001"; "9999" gives "10000", which is left unpadded.
    std::string next = greatest.empty() ? "1" : increment(greatest);
    if (next.size() < 4) next.insert(0, 4 - next.size(), '0');
    return prefix + next;
}

namespace {

// Counts the invoice's revision up (from 0 for an invoice without one) and returns the new one.
std::int64_t bump_revision(Connection& conn, std::int64_t invoice_id) {
    // The first save of an invoice inserts revision 1; each later call raises it by one, and
    // RETURNING hands back the stored value.
    Statement st = conn.prepare(
        "INSERT INTO invoice_revisions (invoice_id, revision) VALUES (?1, 1) "
        "ON CONFLICT (invoice_id) DO UPDATE SET revision = revision + 1 RETURNING revision");
    st.bind(1, invoice_id);
    // The statement yields exactly one row, the revision just written.
    st.step();
    return st.integer(0);
}

}  // namespace

std::int64_t write_invoice(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                           std::optional<std::int64_t> invoice_id, const InvoiceReading& read,
                           InvoiceReading* saved) {
    // Every refusal is checked before anything is written, on both the server and the local path.
    refuse_if_newer_book();
    const std::string now = local_timestamp();
    const InvoiceRecord r = normalised(invoice);
    // A copy, so trimming leaves the caller's items untouched.
    std::vector<LineItem> lines = items;
    for (LineItem& item : lines) {
        item.description = trim(item.description);
        item.receipt_number = trim(item.receipt_number);
    }
    // Checked after trimming, so the values examined are the ones that get stored.
    refuse_nul(r, lines);
    refuse_unknown_document_language(r.document_language);
    if (invoice_id) refuse_if_issued(*invoice_id);
    if (const std::string* server = server_location()) {
        const server::SavedInvoice done =
            server_engine().save_invoice(*server, r, lines, invoice_id, read, now);
        if (saved) *saved = {done.revision, now};
        return done.id;
    }

    Connection conn = open_live();
    // The customer upsert, the invoice row, its lines, the document languages, the search row and
    // the revision bump all share this one transaction, which is committed only at the end.
    Transaction tx(conn);
    // The customer is upserted on updates as well as on new invoices, and its id ties the
    // invoice's document language to that customer.
    const std::optional<std::int64_t> customer_id = upsert_customer(conn, r);
    std::int64_t id = 0;
    if (!invoice_id) {
        Statement st = conn.prepare(
            "INSERT INTO invoices (invoice_number, invoice_date, due_date, business_name, "
            "business_address, business_phone, business_email, business_website, logo_path, "
            "customer_name, customer_address, customer_phone, customer_email, currency_symbol, "
            "subtotal, tax_rate, tax_amount, discount, total, amount_paid, balance_due, status, "
            "notes, payment_terms, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
            "?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, "
            "?25, ?25)");
        bind_record(st, r);
        // A new invoice gets the same timestamp for created_at and updated_at.
        st.bind(25, now).run();
        id = conn.last_insert_rowid();
    } else {
        id = *invoice_id;
        // A reading with neither a revision nor an updated_at skips the conflict check, and the
        // save overwrites whatever is stored.
        if (read.revision || read.updated_at) {
            Statement current = conn.prepare(
                "SELECT updated_at, (SELECT revision FROM invoice_revisions WHERE invoice_id = ?1) "
                "FROM invoices WHERE id = ?1");
            current.bind(1, id);
            if (!current.step()) throw UserError("Invoice not found.");
            // An invoice never counted has no revision row, so the subquery gives NULL, which is
            // compared as revision 0.
            refuse_if_changed(read, current.is_null(1) ? 0 : current.integer(1), current.text(0));
        }
        Statement st = conn.prepare(
            "UPDATE invoices SET invoice_number = ?1, invoice_date = ?2, due_date = ?3, "
            "business_name = ?4, business_address = ?5, business_phone = ?6, business_email = ?7, "
            "business_website = ?8, logo_path = ?9, customer_name = ?10, customer_address = ?11, "
            "customer_phone = ?12, customer_email = ?13, currency_symbol = ?14, subtotal = ?15, "
            "tax_rate = ?16, tax_amount = ?17, discount = ?18, total = ?19, amount_paid = ?20, "
            "balance_due = ?21, status = ?22, notes = ?23, payment_terms = ?24, updated_at = ?25 "
            "WHERE id = ?26");
        bind_record(st, r);
        st.bind(25, now).bind(26, id).run();
        // The invoice was deleted meanwhile: nothing of this save is kept.
        if (conn.changes() == 0) throw UserError("Invoice not found.");
        // Lines are replaced wholesale: the old ones are deleted and the given ones are inserted
        // again with new positions.
        conn.prepare("DELETE FROM invoice_items WHERE invoice_id = ?1").bind(1, id).run();
    }
    Statement ins = conn.prepare(
        "INSERT INTO invoice_items (invoice_id, description, unit_price, quantity, line_total, "
        "receipt_number, position) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // Positions count from 0 in the caller's order; read_invoice sorts by them, so the lines come
    // back in the order they were saved.
    std::int64_t position = 0;
    for (const LineItem& item : lines) {
        ins.bind(1, id)
            .bind(2, item.description)
            .bind(3, item.unit_price)
            .bind(4, item.quantity)
            .bind(5, item.line_total)
            .bind(6, item.receipt_number)
            .bind(7, position++);
        ins.run();
        // Reset lets the prepared statement run again with the next line's bindings.
        ins.reset();
    }
    keep_document_languages(*book_sql_over(conn), id, customer_id, r.document_language);
    write_search_row(conn, id);
    // The revision is bumped last, and it is reported together with the same timestamp that was
    // written as updated_at.
    const std::int64_t revision = bump_revision(conn, id);
    tx.commit();
    if (saved) *saved = {revision, now};
    return id;
}

namespace {

// The invoice's revision; 0 for one never counted, also in a book from before revisions that
// a run which only reads opens without upgrading it.
std::int64_t stored_revision(Connection& conn, std::int64_t invoice_id) {
    // Held in an optional because prepare throws when the revisions table does not exist.
    std::optional<Statement> st;
    try {
        st.emplace(conn.prepare("SELECT revision FROM invoice_revisions WHERE invoice_id = ?1"));
    } catch (const DatabaseError&) {
        Statement table = conn.prepare(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'invoice_revisions'");
        // The table exists, so the error had some other cause and is passed on unchanged.
        if (table.step()) throw;
        return 0;
    }
    st->bind(1, invoice_id);
    // An invoice without a revision row reads as 0, the same value write_invoice compares against.
    return st->step() ? st->integer(0) : 0;
}

// The invoice with the id and its lines, read through `conn`; nothing when no row has the id.
std::optional<StoredInvoiceWithItems> read_invoice(Connection& conn, std::int64_t invoice_id) {
    Statement st = conn.prepare(
        "SELECT id, invoice_number, invoice_date, due_date, business_name, business_address, "
        "business_phone, business_email, business_website, logo_path, customer_name, "
        "customer_address, customer_phone, customer_email, currency_symbol, subtotal, tax_rate, "
        "tax_amount, discount, total, amount_paid, balance_due, status, notes, payment_terms, "
        "created_at, updated_at FROM invoices WHERE id = ?1");
    st.bind(1, invoice_id);
    if (!st.step()) return std::nullopt;
    StoredInvoiceWithItems out;
    StoredInvoice& inv = out.invoice;
    InvoiceRecord& r = inv.record;
    inv.id = st.integer(0);
    int c = 1;
    // Columns 1 to 14 are read in exactly this order; the remaining columns are read by their
    // index in the SELECT.
    for (std::string* s : {&r.invoice_number, &r.invoice_date, &r.due_date, &r.business_name,
                           &r.business_address, &r.business_phone, &r.business_email,
                           &r.business_website, &r.logo_path, &r.customer_name,
                           &r.customer_address, &r.customer_phone, &r.customer_email,
                           &r.currency_symbol})
        *s = st.text(c++);
    r.subtotal = st.real(15);
    r.tax_rate = st.real(16);
    r.tax_amount = st.real(17);
    r.discount = st.real(18);
    r.total = st.real(19);
    r.amount_paid = st.real(20);
    r.balance_due = st.real(21);
    r.status = st.text(22);
    r.notes = st.text(23);
    r.payment_terms = st.text(24);
    inv.created_at = st.text(25);
    inv.updated_at = st.text(26);
    inv.revision = stored_revision(conn, invoice_id);

    Statement items = conn.prepare(
        "SELECT description, unit_price, quantity, line_total, receipt_number FROM invoice_items "
        "WHERE invoice_id = ?1 ORDER BY position ASC, id ASC");
    items.bind(1, invoice_id);
    while (items.step())
        out.items.push_back(
            {items.text(0), items.real(1), items.real(2), items.real(3), items.text(4)});
    return out;
}

}  // namespace

// Unlike read_invoice, a missing invoice is an error here rather than an empty result.
StoredInvoiceWithItems get_invoice(std::int64_t invoice_id) {
    if (const std::string* server = server_location()) return server_engine().get_invoice(*server, invoice_id);
    Connection conn = open_live();
    std::optional<StoredInvoiceWithItems> invoice = read_invoice(conn, invoice_id);
    if (!invoice) throw UserError("Invoice not found.");
    // The document language is not among the invoice row's columns and is read separately.
    invoice->invoice.record.document_language = invoice_language(*book_sql_over(conn), invoice_id);
    return std::move(*invoice);
}

// Results keep the order of the ids given, with nothing at a position whose id has no row; a
// repeated id is read again.
std::vector<std::optional<StoredInvoiceWithItems>> get_invoices(
    const std::vector<std::int64_t>& invoice_ids) {
    if (const std::string* server = server_location())
        return server_engine().get_invoices(*server, invoice_ids);
    Connection conn = open_live();
    // One deferred transaction that only reads: one look at the file for the whole batch, and
    // a consistent one. An error closes the connection, which ends it.
    const bool own = !conn.in_transaction();
    // A transaction is begun only when the connection is not already in one, and only a
    // transaction begun here is committed here.
    if (own) conn.exec("BEGIN");
    std::vector<std::optional<StoredInvoiceWithItems>> out;
    out.reserve(invoice_ids.size());
    for (const std::int64_t id : invoice_ids) out.push_back(read_invoice(conn, id));
    fill_invoice_languages(*book_sql_over(conn), out);
    if (own) conn.exec("COMMIT");
    return out;
}

void delete_invoice(std::int64_t invoice_id) {
    refuse_if_newer_book();
    // Both refusals come before the server dispatch, so they hold on either path.
    refuse_if_issued(invoice_id);
    if (const std::string* server = server_location()) return server_engine().delete_invoice(*server, invoice_id);
    Connection conn = open_live();
    Transaction tx(conn);
    // The deletion is recorded inside the same transaction as the delete, so the record and the
    // deletion are committed together.
    audit_trail::record_deletion(*book_sql_over(conn), invoice_id);
    conn.prepare("DELETE FROM invoices WHERE id = ?1").bind(1, invoice_id).run();
    // Deleted meanwhile by another program: said, not passed over.
    if (conn.changes() == 0) throw UserError("Invoice not found.");
    delete_search_row(conn, invoice_id);
    tx.commit();
}

void mark_invoice_paid(std::int64_t invoice_id) {
    refuse_if_newer_book();
    // A payment of the balance, dated today, in the ledger.
    if (payments::pay_balance(invoice_id)) return;
    if (const std::string* server = server_location()) return server_engine().mark_invoice_paid(*server, invoice_id);
    Connection conn = open_live();
    Transaction tx(conn);
    double amount = 0.0;
    {
        Statement total = conn.prepare("SELECT total FROM invoices WHERE id = ?1");
        total.bind(1, invoice_id);
        // Deleted meanwhile by another program: said, not passed over.
        if (!total.step()) throw UserError("Invoice not found.");
        // This amount is used as both the total and the amount paid for derived_status: a total of
        // 120.00 gives "Paid", while a total that shows 0.00 gives "Unpaid".
        amount = total.real(0);
    }
    // Paid in full, and the word the same rule gives that every other status comes from:
    // whatever status it had, a total that shows 0.00 has nothing to be paid.
    conn.prepare(
            "UPDATE invoices SET amount_paid = total, balance_due = 0, status = ?1, "
            "updated_at = ?2 WHERE id = ?3")
        .bind(1, invoice_rules::derived_status(amount, amount))
        .bind(2, local_timestamp())
        .bind(3, invoice_id)
        .run();
    // The amount paid and the status have changed, so the search row is rewritten, and the
    // revision is raised so a later save based on an older reading is compared against the new
    // one.
    write_search_row(conn, invoice_id);
    bump_revision(conn, invoice_id);
    // The payment is recorded in the same transaction as the update.
    audit_trail::record_payment(*book_sql_over(conn), invoice_id);
    tx.commit();
}

}  // namespace tallyforge::database

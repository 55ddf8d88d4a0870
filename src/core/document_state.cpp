/*
 * Moves an invoice from draft to issued and reads document states back. issue_in checks the draft,
 * takes its final number, keeps its files and writes the new number, all before the
 * invoice_documents row that makes the engines' triggers freeze the invoice and its parts. It then
 * hashes the frozen content and appends the issue event. contents builds that hash from a
 * length-prefixed text of the invoice's fixed columns and lines, and issued_contents gives the
 * same hashes for the trail's check.
 */
#include "document_state.h"

#include <cstdlib>

#include "audit_trail.h"
#include "credit_notes.h"
#include "database.h"
#include "errors.h"
#include "kept_files.h"
#include "numbering.h"
#include "sha256.h"

namespace tallyforge::database {
namespace {

// What an issue freezes, in this order; the reals are spelled alike on both engines.
constexpr const char* CONTENT_COLUMNS =
    "i.id, i.invoice_number, i.invoice_date, i.due_date, i.business_name, i.business_address, "
    "i.business_phone, i.business_email, i.business_website, i.logo_path, i.customer_name, "
    "i.customer_address, i.customer_phone, i.customer_email, i.currency_symbol, i.subtotal, "
    "i.tax_rate, i.tax_amount, i.discount, i.total, i.notes, i.payment_terms, i.created_at";
// Positions of subtotal through total in CONTENT_COLUMNS, counting i.id as 0; a column added
// before them must move both.
constexpr std::size_t FIRST_REAL = 15, LAST_REAL = 19;
constexpr const char* CONTENT_LINES =
    "SELECT it.invoice_id, it.description, it.unit_price, it.quantity, it.line_total, "
    "it.receipt_number FROM invoice_items it JOIN invoice_documents d ON d.invoice_id = "
    "it.invoice_id";

// NULL gives an empty field, while an empty text would parse as 0 and give a number.
std::string real_text(const std::optional<std::string>& text) {
    return text ? exact_real(std::strtod(text->c_str(), nullptr)) : std::string();
}

// Length-prefixes each field, so "abc" becomes "3:abc;" and field lists cannot run together:
// ("a;", "b") gives "2:a;;1:b;" where ("a", ";b") gives "1:a;2:;b;".
void add_field(std::string& out, const std::string& field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
    out += ';';
}

// The issued invoices' contents, all or one's.
std::map<std::int64_t, IssuedContent> contents(BookSql& sql, std::optional<std::int64_t> only) {
    // Empty for a book without the documents table. Both queries join invoice_documents, so only
    // issued and cancelled invoices appear, and the one filter fits both because each names d.
    std::map<std::int64_t, IssuedContent> out;
    if (!sql.has_table("invoice_documents")) return out;
    const std::string filter = only ? " WHERE d.invoice_id = $1" : "";
    const std::vector<SqlValue> params =
        only ? std::vector<SqlValue>{*only} : std::vector<SqlValue>{};
    const auto invoices = sql.query(std::string("SELECT ") + CONTENT_COLUMNS +
                                        " FROM invoices i JOIN invoice_documents d ON "
                                        "d.invoice_id = i.id" +
                                        filter + " ORDER BY i.id",
                                    params);
    std::map<std::int64_t, std::string> texts;
    for (const SqlRow& row : invoices) {
        std::string& text = texts[std::stoll(*row[0])];
        // All 23 columns, id first, go into the text; a NULL text column gives the same field as
        // an empty one.
        for (std::size_t c = 0; c < row.size(); ++c)
            add_field(text, c >= FIRST_REAL && c <= LAST_REAL ? real_text(row[c])
                                                              : row[c].value_or(std::string()));
        out[std::stoll(*row[0])].number = row[1].value_or(std::string());
    }
    const auto lines = sql.query(
        std::string(CONTENT_LINES) + filter + " ORDER BY it.invoice_id, it.position, it.id",
        params);
    // Each line adds a "line;" marker and its six fields in position order, so reordering lines
    // changes the hash.
    for (const SqlRow& row : lines) {
        std::string& text = texts[std::stoll(*row[0])];
        text += "line;";
        add_field(text, row[1].value_or(std::string()));
        for (std::size_t c = 2; c <= 4; ++c) add_field(text, real_text(row[c]));
        add_field(text, row[5].value_or(std::string()));
    }
    for (auto& [id, content] : out) content.content_hash = sha256::hex(texts[id]);
    return out;
}

std::optional<DocumentRecord> read_document(BookSql& sql, std::int64_t invoice_id) {
    if (!sql.has_table("invoice_documents")) return std::nullopt;
    const auto rows = sql.query(
        "SELECT state, issued_at, number_pattern FROM invoice_documents WHERE invoice_id = $1",
        {invoice_id});
    if (rows.empty()) return std::nullopt;
    return DocumentRecord{*rows[0][0], *rows[0][1], *rows[0][2]};
}

std::string issue_in(BookSql& sql, std::int64_t invoice_id, const KeptFileMaker* maker) {
    const bool server = sql.engine() == BookEngine::server;
    // The row stays locked on the server until the commit: a second issue of the same invoice
    // from another desk waits and then finds it issued.
    const auto rows = sql.query(
        std::string("SELECT invoice_number, invoice_date, customer_name, total, balance_due, "
                    "updated_at FROM invoices WHERE id = $1") +
            (server ? " FOR UPDATE" : ""),
        {invoice_id});
    if (rows.empty()) throw UserError("Invoice not found.");
    const std::string number = rows[0][0].value_or(std::string());
    const std::string date = rows[0][1].value_or(std::string());
    if (const auto document = read_document(sql, invoice_id))
        throw UserError("Invoice " + number + " was already issued on " +
                        document->issued_at.substr(0, 10) + ".");
    // A credit note is checked against what is open of its invoice and numbered in its own
    // scheme, which always counts.
    const std::optional<CreditLink> credit = credit_link(sql, invoice_id);
    const std::string refused =
        (credit ? "Credit note " : "Invoice ") + number + " cannot be issued: ";
    if (rows[0][2].value_or(std::string()).empty())
        throw UserError(refused + "it names no customer. Enter the customer and save it first.");
    if (sql.query("SELECT 1 FROM invoice_items WHERE invoice_id = $1 LIMIT 1", {invoice_id})
            .empty())
        throw UserError(refused + "it has no line items.");
    if (!numbering::is_iso_date(date))
        throw UserError(refused + "its invoice date \"" + date +
                        "\" is no date of the form YYYY-MM-DD.");

    if (credit) check_credit_at_issue(sql, invoice_id, *credit);
    const std::string pattern = credit ? credit_note_pattern(sql) : number_pattern(sql);
    if (const auto fault = numbering::pattern_fault(pattern)) throw UserError(refused + *fault);
    // The default pattern keeps the draft's number and takes nothing from a counter. Any other
    // pattern, and every credit note, takes one from take_number.
    const std::string final_number = pattern == numbering::DEFAULT_PATTERN && !credit
                                         ? number
                                         : take_number(sql, pattern, date);
    const std::string now = local_timestamp();
    if (final_number != number) {
        const auto taken =
            sql.query("SELECT id FROM invoices WHERE invoice_number = $1 AND id <> $2",
                      {final_number, invoice_id});
        if (!taken.empty())
            throw UserError(refused + "its number " + final_number +
                            " is already taken by another invoice (id " + *taken[0][0] +
                            "). Give that invoice another number, or change the numbering "
                            "pattern.");
    }
    // The kept files were made from the invoice as it was read: one changed since then is not
    // issued with files that show something else.
    std::string kept;
    if (maker) {
        const auto revision =
            sql.query("SELECT revision FROM invoice_revisions WHERE invoice_id = $1", {invoice_id});
        // No revision row counts as revision 0. A revision or updated_at that differs from the
        // maker's means its files show an older invoice.
        const std::int64_t now_revision = revision.empty() ? 0 : std::stoll(*revision[0][0]);
        if (now_revision != maker->revision || rows[0][5].value_or(std::string()) != maker->updated_at)
            throw UserError(refused + "it was changed by another program or desk while it was "
                                      "being issued. Open it again and issue it.");
        std::vector<KeptFile> files;
        try {
            files = maker->make(final_number);
        } catch (const UserError& e) {
            throw UserError(refused + e.what());
        }
        kept = keep_files(sql, invoice_id, files);
    }
    // Every write to the invoice and its parts comes before the invoice_documents insert below,
    // because once that row exists the triggers refuse the number's change and any write to the
    // part tables.
    sql.query("UPDATE invoices SET invoice_number = $1, updated_at = $2 WHERE id = $3",
              {final_number, now, invoice_id});
    // The history finds the invoice by its final number at once.
    sql.write_search_row(invoice_id);
    // Bumping the revision makes any maker that read the invoice before this issue see it as
    // changed.
    sql.query(
        "INSERT INTO invoice_revisions (invoice_id, revision) VALUES ($1, 1) ON CONFLICT "
        "(invoice_id) DO UPDATE SET revision = invoice_revisions.revision + 1",
        {invoice_id});
    sql.query(
        "INSERT INTO invoice_documents (invoice_id, state, issued_at, number_pattern) VALUES "
        "($1, $2, $3, $4)",
        {invoice_id, std::string(ISSUED), now, pattern});
    // Read after the document row is written, since contents joins on it; before that, at() would
    // throw.
    const std::string content = contents(sql, invoice_id).at(invoice_id).content_hash;
    audit_trail::append_event(
        sql, "issue", invoice_id, final_number,
        "content=" + content + ";invoice_date=" + date + ";total=" + real_text(rows[0][3]) +
            ";balance_due=" + real_text(rows[0][4]) + ";number_pattern=" + pattern + kept);
    if (credit) settle_credit_at_issue(sql, invoice_id, *credit, final_number);
    // NOTIFY reaches listening server sessions once the transaction commits.
    if (server) sql.query("NOTIFY tallyforge_invoices");
    return final_number;
}

}  // namespace

DocumentRecord load_document(std::int64_t invoice_id) {
    DocumentRecord out;
    run_book_work(false, [&](BookSql& sql) {
        if (auto document = read_document(sql, invoice_id)) out = std::move(*document);
    });
    return out;
}

std::map<std::int64_t, std::string> document_states() {
    std::map<std::int64_t, std::string> out;
    run_book_work(false, [&out](BookSql& sql) {
        if (!sql.has_table("invoice_documents")) return;
        for (const SqlRow& row : sql.query("SELECT invoice_id, state FROM invoice_documents"))
            out[std::stoll(*row[0])] = *row[1];
    });
    return out;
}

std::string issued_sentence(const std::string& number, const std::string& issued_at) {
    return "Invoice " + number + " was issued on " + issued_at.substr(0, 10) +
           " and can no longer be changed. Correct it with a credit note.";
}

// Refuses a cancelled invoice as well as an issued one, since both have a document row. The
// sentence is thrown after the book work returns, with an empty number if the invoice row is gone.
void refuse_if_issued(std::int64_t invoice_id) {
    std::optional<std::string> sentence;
    run_book_work(false, [&](BookSql& sql) {
        const auto document = read_document(sql, invoice_id);
        if (!document) return;
        const auto number =
            sql.query("SELECT invoice_number FROM invoices WHERE id = $1", {invoice_id});
        sentence =
            issued_sentence(number.empty() ? std::string() : *number[0][0], document->issued_at);
    });
    if (sentence) throw UserError(*sentence);
}

std::string issue_invoice(std::int64_t invoice_id, const KeptFileMaker* kept_files) {
    std::string number;
    run_book_work(true, [&](BookSql& sql) { number = issue_in(sql, invoice_id, kept_files); });
    return number;
}

std::map<std::int64_t, IssuedContent> issued_contents(BookSql& sql) {
    return contents(sql, std::nullopt);
}

}  // namespace tallyforge::database

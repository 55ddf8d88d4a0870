/*
 * Builds, checks and settles credit notes: invoices linked to the invoice they correct by a
 * credit_notes row and itemised in credit_note_parts. What is open of an invoice is its total,
 * per-VAT-group net and line quantities, less those of credit notes that have an invoice_documents
 * row. make_credit_note and duplicate_credit_note plan a draft in one book work, check it against
 * what is open, then store draft, e-invoice details, link and parts under one StoreTransaction. At
 * issue, check_credit_at_issue checks again with the invoice row locked on a server, and
 * settle_credit_at_issue logs the credit and cancels the invoice once nothing is left.
 */
#include "credit_notes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audit_trail.h"
#include "database.h"
#include "document_state.h"
#include "einvoice_store.h"
#include "errors.h"
#include "invoice_rules.h"
#include "numbering.h"
#include "store_transaction.h"

namespace tallyforge::database {
namespace {

using invoice_rules::money_text;

// Amounts are compared as the documents show them: to the cent.
constexpr double CENT_HALF = 0.005;

// A missing value counts as 0; strtod without an end pointer reads a leading number and gives 0
// for text that does not start with one.
double real(const std::optional<std::string>& text) {
    return text ? std::strtod(text->c_str(), nullptr) : 0.0;
}

std::string text(const std::optional<std::string>& value) { return value.value_or(std::string()); }

std::string quantity_text(double quantity) { return invoice_rules::general_number_text(quantity); }

// An invoice row's figures as the credit rules need them.
struct Figures {
    std::string number;
    std::string date;
    std::string symbol;
    double tax_rate = 0.0;
    double total = 0.0;
    // Keys come from vat_group_of (code, a space, the rate as text); read_figures fills exactly
    // one entry, holding the subtotal.
    std::map<std::string, double> net;  // by VAT group
};

// Returns nullopt for an unknown id. With lock on the server engine the row is read FOR UPDATE, so
// other transactions that lock it wait until this one ends; the file engine gets no lock clause.
std::optional<Figures> read_figures(BookSql& sql, std::int64_t invoice_id, bool lock) {
    const bool server = sql.engine() == BookEngine::server;
    const auto rows = sql.query(
        std::string("SELECT invoice_number, invoice_date, currency_symbol, subtotal, tax_rate, "
                    "total FROM invoices WHERE id = $1") +
            (server && lock ? " FOR UPDATE" : ""),
        {invoice_id});
    if (rows.empty()) return std::nullopt;
    // Columns 4 and 5 are tax_rate and total; column 3, the subtotal, is skipped here and stored
    // below as the single group's net.
    Figures f{text(rows[0][0]), text(rows[0][1]), text(rows[0][2]),
              real(rows[0][4]), real(rows[0][5]), {}};
    const auto category =
        sql.query("SELECT vat_category FROM invoice_einvoice WHERE invoice_id = $1", {invoice_id});
    // One rate per invoice for now: its whole net is one group. Per-line rates give one entry
    // per group here, and every rule below works per entry.
    f.net[vat_group_of(category.empty() ? std::string() : text(category[0][0]), f.tax_rate)] =
        real(rows[0][3]);
    return f;
}

// nullopt when the books have no credit_notes table yet or the invoice has no link; a link row
// means invoice_id is a credit note correcting corrects_id.
std::optional<CreditLink> read_link(BookSql& sql, std::int64_t invoice_id) {
    if (!sql.has_table("credit_notes")) return std::nullopt;
    const auto rows = sql.query(
        "SELECT corrects_id, corrects_number, corrects_date, credit_type FROM credit_notes WHERE "
        "invoice_id = $1",
        {invoice_id});
    if (rows.empty()) return std::nullopt;
    return CreditLink{std::stoll(*rows[0][0]), text(rows[0][1]), text(rows[0][2]),
                      text(rows[0][3])};
}

// nullopt means no invoice_documents row, which creditable treats as a draft.
std::optional<std::string> state_of(BookSql& sql, std::int64_t invoice_id) {
    const auto rows =
        sql.query("SELECT state FROM invoice_documents WHERE invoice_id = $1", {invoice_id});
    if (rows.empty()) return std::nullopt;
    return text(rows[0][0]);
}

// The line quantities of an invoice in its line order, with their descriptions and prices.
struct InvoiceLine {
    std::string description;
    double unit_price = 0.0;
    double quantity = 0.0;
};

// Ordered by position, then id, so index i is the invoice's line i + 1, the 1-based line_position
// used in credit_note_parts.
std::vector<InvoiceLine> read_lines(BookSql& sql, std::int64_t invoice_id) {
    std::vector<InvoiceLine> out;
    for (const SqlRow& row :
         sql.query("SELECT description, unit_price, quantity FROM invoice_items WHERE invoice_id "
                   "= $1 ORDER BY position, id",
                   {invoice_id}))
        out.push_back({text(row[0]), real(row[1]), real(row[2])});
    return out;
}

// What is open of the invoice, its issued credit notes deducted.
OpenToCredit open_of(BookSql& sql, std::int64_t invoice_id, const Figures& invoice) {
    OpenToCredit open;
    open.net = invoice.net;
    open.total = invoice.total;
    for (const InvoiceLine& line : read_lines(sql, invoice_id))
        open.quantities.push_back(line.quantity);
    // Only credit notes with an invoice_documents row are deducted; drafts leave what is open
    // untouched. A credit's group that the invoice lacks is added to open.net with a negative
    // value.
    for (const SqlRow& row : sql.query("SELECT c.invoice_id FROM credit_notes c JOIN "
                                       "invoice_documents d ON d.invoice_id = c.invoice_id WHERE "
                                       "c.corrects_id = $1",
                                       {invoice_id})) {
        const auto credit = read_figures(sql, std::stoll(*row[0]), false);
        if (!credit) continue;
        open.total -= credit->total;
        for (const auto& [group, net] : credit->net) open.net[group] -= net;
    }
    for (const SqlRow& row : sql.query(
             "SELECT p.line_position, p.quantity FROM credit_note_parts p JOIN credit_notes c ON "
             "c.invoice_id = p.invoice_id JOIN invoice_documents d ON d.invoice_id = p.invoice_id "
             "WHERE c.corrects_id = $1 AND p.line_position > 0",
             {invoice_id})) {
        const auto at = static_cast<std::size_t>(std::stoll(*row[0]));
        // Positions past the invoice's line count are skipped rather than indexed.
        if (at <= open.quantities.size()) open.quantities[at - 1] -= real(row[1]);
    }
    return open;
}

// True only when the total and every group's net are below half a cent; a negative rest from
// over-crediting also counts as nothing. Example: total 0.004 with a group net of 0.01 still
// leaves something.
bool nothing_left(const OpenToCredit& open) {
    if (open.total >= CENT_HALF) return false;
    return std::all_of(open.net.begin(), open.net.end(),
                       [](const auto& group) { return group.second < CENT_HALF; });
}

// Refuses crediting an invoice that is no issued, open invoice; returns its figures.
Figures creditable(BookSql& sql, std::int64_t invoice_id, bool lock) {
    const auto invoice = read_figures(sql, invoice_id, lock);
    if (!invoice) throw UserError("Invoice not found.");
    // A credit note carries a link row, so it can never be credited itself.
    if (read_link(sql, invoice_id))
        throw UserError(invoice->number +
                        " is a credit note: only an invoice is corrected with a credit note.");
    const auto state = state_of(sql, invoice_id);
    if (!state)
        throw UserError("Invoice " + invoice->number +
                        " is a draft: change it instead; only an issued invoice is corrected "
                        "with a credit note.");
    // CANCELLED is set by settle_credit_at_issue once credits cover the invoice in full.
    if (*state == CANCELLED)
        throw UserError("Invoice " + invoice->number +
                        " is cancelled: a credit note has already cancelled it in full, and "
                        "nothing of it is left to credit.");
    return *invoice;
}

// What a credit note claims, to be checked against what is open.
struct Claim {
    std::map<int, double> quantities;  // by 1-based line
    // Keyed like Figures::net.
    std::map<std::string, double> net;
    double total = 0.0;
};

// Throws UserError at the first breach. Each line must exist, with a quantity above 0 and at most
// what is open (1e-9 tolerance); each group must exist, with net at most what is open plus half a
// cent; and the total may exceed the open total by at most half a cent. Negative open values count
// as 0.
void check_claim(const Figures& invoice, const OpenToCredit& open,
                 const std::vector<InvoiceLine>& lines, const Claim& claim) {
    const std::string of = " of invoice " + invoice.number;
    for (const auto& [position, quantity] : claim.quantities) {
        if (position < 1 || static_cast<std::size_t>(position) > lines.size())
            throw UserError("Invoice " + invoice.number + " has no line " +
                            std::to_string(position) + ": its lines are 1 to " +
                            std::to_string(lines.size()) + ".");
        const InvoiceLine& line = lines[static_cast<std::size_t>(position - 1)];
        const std::string named =
            "Line " + std::to_string(position) + " (" + line.description + ")" + of;
        // Written as a negated comparison so a NaN quantity is refused as well.
        if (!(quantity > 0.0))
            throw UserError(named + ": the quantity to credit must be above 0, not " +
                            quantity_text(quantity) + ".");
        // Safe to index: position was checked against lines, and open.quantities holds one entry
        // per line from the same read_lines query.
        const double left = std::max(open.quantities[static_cast<std::size_t>(position - 1)], 0.0);
        if (quantity > left + 1e-9)
            throw UserError(named + " has " + quantity_text(left) + " of " +
                            quantity_text(line.quantity) + " left to credit; " +
                            quantity_text(quantity) + " cannot be credited.");
    }
    for (const auto& [group, net] : claim.net) {
        const auto found = open.net.find(group);
        if (found == open.net.end())
            throw UserError("Invoice " + invoice.number + " has no VAT group " + group + ".");
        const double left = std::max(found->second, 0.0);
        if (net > left + CENT_HALF)
            throw UserError("The VAT group " + group + of + " has " +
                            money_text(invoice.symbol, left) + " net left to credit of " +
                            money_text(invoice.symbol, invoice.net.at(group)) + "; " +
                            money_text(invoice.symbol, net) + " net cannot be credited.");
    }
    const double left = std::max(open.total, 0.0);
    if (claim.total > left + CENT_HALF)
        throw UserError("Invoice " + invoice.number + " has " + money_text(invoice.symbol, left) +
                        " left to credit of its total of " +
                        money_text(invoice.symbol, invoice.total) + "; a credit note of " +
                        money_text(invoice.symbol, claim.total) + " would exceed it.");
}

// One part of a credit note: a line's quantity, or an amount of a VAT group (line 0).
struct Part {
    // 0 for an amount of a VAT group; otherwise the invoice's 1-based line.
    int line_position = 0;
    std::string vat_group;
    double quantity = 0.0;
    double net_amount = 0.0;
};

// A draft credit note ready to be stored.
struct Plan {
    InvoiceRecord record;
    std::vector<LineItem> items;
    CreditLink link;
    std::vector<Part> parts;
};

LineItem item(const std::string& description, double unit_price, double quantity,
              const std::string& receipt = {}) {
    return {description, unit_price, quantity, invoice_rules::line_total(unit_price, quantity),
            receipt};
}

// The kind is lines when any line is requested, else amounts when any amount is, else full (the
// whole rest). Items and parts are built, totals computed with the source's tax rate and a
// discount, and the result checked again against what is open before the draft record is filled.
Plan plan_credit(BookSql& sql, const StoredInvoiceWithItems& stored, const CreditRequest& request) {
    const std::int64_t invoice_id = stored.invoice.id;
    const Figures invoice = creditable(sql, invoice_id, false);
    const OpenToCredit open = open_of(sql, invoice_id, invoice);
    const std::vector<InvoiceLine> lines = read_lines(sql, invoice_id);
    if (nothing_left(open))
        throw UserError("Invoice " + invoice.number + " has nothing left to credit: its total of " +
                        money_text(invoice.symbol, invoice.total) +
                        " is credited in full by its credit notes.");
    const InvoiceRecord& source = stored.invoice.record;
    // The invoice's only group, as read_figures gives one; line parts are booked to it.
    const std::string group = invoice.net.begin()->first;
    Plan plan;
    plan.link = {invoice_id, invoice.number, invoice.date,
                 !request.lines.empty()     ? "lines"
                 : !request.amounts.empty() ? "amounts"
                                            : "full"};
    double discount = 0.0;
    Claim claim;
    if (!request.lines.empty()) {
        claim.quantities = request.lines;
        // The lines are checked before stored.items is indexed with them, so each position is
        // within range.
        check_claim(invoice, open, lines, claim);
        for (const auto& [position, quantity] : request.lines) {
            const LineItem& line = stored.items[static_cast<std::size_t>(position - 1)];
            plan.items.push_back(
                item(line.description, line.unit_price, quantity, line.receipt_number));
            // A line part records the credited net of the line, its line_total.
            plan.parts.push_back({position, group, quantity, plan.items.back().line_total});
        }
    } else if (!request.amounts.empty()) {
        for (const auto& [vat_group, net] : request.amounts) {
            // Refuses zero, negative and NaN amounts; whether the group exists and has enough left
            // is checked by the second check_claim below.
            if (!(net > 0.0))
                throw UserError("The amount to credit of the VAT group " + vat_group +
                                " must be above 0, not " + money_text(invoice.symbol, net) + ".");
            // Each amount becomes one item with the net as unit price and quantity 1.
            plan.items.push_back(item(
                "Credit of invoice " + invoice.number + " (VAT " + vat_group + " %)", net, 1.0));
            plan.parts.push_back({0, vat_group, 1.0, net});
        }
    } else {
        // The whole of what is left. Untouched, the invoice is copied line for line with its
        // discount; after partial credits, what is left of each line, or of each group's net
        // where amounts were credited, with the discount that makes the total what is open.
        double lines_net = 0.0;
        // Sums the value of every line that still has quantity open.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (open.quantities[i] > 1e-9)
                lines_net += invoice_rules::line_total(lines[i].unit_price, open.quantities[i]);
        const bool untouched = std::abs(open.total - invoice.total) < CENT_HALF;
        if (untouched || std::abs(lines_net - open.net.at(group)) < CENT_HALF) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (open.quantities[i] <= 1e-9) continue;
                const LineItem& line = stored.items[i];
                plan.items.push_back(item(line.description, line.unit_price, open.quantities[i],
                                          line.receipt_number));
                plan.parts.push_back({static_cast<int>(i + 1), group, open.quantities[i],
                                      plan.items.back().line_total});
            }
        } else {
            for (const auto& [vat_group, net] : open.net) {
                if (net < CENT_HALF) continue;
                plan.items.push_back(item(
                    "Rest of invoice " + invoice.number + " (VAT " + vat_group + " %)", net, 1.0));
                plan.parts.push_back({0, vat_group, 1.0, net});
            }
        }
        // Untouched, the source's discount is copied; otherwise the discount makes net plus tax at
        // the invoice's rate, less the discount, equal the open total. Example: net 90 at rate 20
        // gives 108; with 105 open the discount is 3. It never goes below 0.
        if (untouched) {
            discount = source.discount;
        } else {
            double net = 0.0;
            for (const LineItem& line : plan.items) net += line.line_total;
            discount = std::max(net + net * invoice.tax_rate / 100.0 - open.total, 0.0);
        }
    }
    std::vector<double> line_totals;
    for (const LineItem& line : plan.items) line_totals.push_back(line.line_total);
    const invoice_rules::InvoiceTotals totals =
        invoice_rules::compute_totals(line_totals, source.tax_rate, discount, 0.0);
    invoice_rules::require_finite(totals);
    // The second check covers what the plan books: the per-group net of its parts and its computed
    // total. Quantities are cleared because the lines were checked above or taken from what is
    // open.
    claim.net.clear();
    for (const Part& part : plan.parts) claim.net[part.vat_group] += part.net_amount;
    claim.total = totals.total.value();
    claim.quantities.clear();
    check_claim(invoice, open, lines, claim);

    InvoiceRecord& r = plan.record;
    r = source;
    // The first ten characters of local_timestamp serve as both invoice and due date.
    const std::string today = local_timestamp().substr(0, 10);
    r.invoice_date = today;
    r.due_date = today;
    r.subtotal = totals.subtotal;
    r.tax_amount = totals.tax;
    r.discount = discount;
    r.total = totals.total;
    // A new credit note is unpaid, and its status is derived from its total with nothing paid.
    r.amount_paid = 0.0;
    r.balance_due = totals.balance;
    r.status = invoice_rules::derived_status(totals.total.value(), 0.0);
    r.notes.clear();
    // A draft's number until the issue gives it one from the credit notes' scheme.
    const std::string draft_number = "CN-DRAFT-" + invoice.number + "-";
    // Tries CN-DRAFT-<number>-1, then -2 and on, until no invoice has that number; with -1 taken,
    // -2 is used.
    for (int n = 1;; ++n) {
        r.invoice_number = draft_number + std::to_string(n);
        if (sql.query("SELECT 1 FROM invoices WHERE invoice_number = $1", {r.invoice_number})
                .empty())
            break;
    }
    return plan;
}

std::int64_t store_plan(const Plan& plan) {
    // The corrected invoice's e-invoice details are read before the transaction and copied to the
    // draft.
    const EinvoiceDetails details = load_invoice_einvoice(plan.link.corrects_id);
    // Not a credit note without its link: the draft, its details and its link are stored
    // together or not at all.
    StoreTransaction tx;
    const std::int64_t id = save_invoice(plan.record, plan.items);
    save_invoice_einvoice(id, details);
    run_book_work(true, [&](BookSql& sql) {
        sql.query(
            "INSERT INTO credit_notes (invoice_id, corrects_id, corrects_number, "
            "corrects_date, credit_type) VALUES ($1, $2, $3, $4, $5)",
            {id, plan.link.corrects_id, plan.link.corrects_number, plan.link.corrects_date,
             plan.link.credit_type});
        std::int64_t n = 0;
        // Parts are numbered from 1 in plan order, the order duplicate_credit_note reads them back
        // in.
        for (const Part& p : plan.parts)
            sql.query(
                "INSERT INTO credit_note_parts (invoice_id, part, line_position, vat_group, "
                "quantity, net_amount) VALUES ($1, $2, $3, $4, $5, $6)",
                {id, ++n, std::int64_t{p.line_position}, p.vat_group, p.quantity, p.net_amount});
    });
    tx.commit();
    return id;
}

// Planning and storing run in separate book works; check_credit_at_issue checks again later with
// the invoice locked.
std::int64_t make_from(const StoredInvoiceWithItems& stored, const CreditRequest& request) {
    Plan plan;
    run_book_work(false, [&](BookSql& sql) { plan = plan_credit(sql, stored, request); });
    return store_plan(plan);
}

// The credit note's own claim, from its rows: its net per group, its total, its line parts.
Claim claim_of(BookSql& sql, std::int64_t credit_note_id) {
    Claim claim;
    const auto figures = read_figures(sql, credit_note_id, false);
    if (!figures) throw UserError("Invoice not found.");
    claim.net = figures->net;
    claim.total = figures->total;
    // Quantities of parts on the same line add up.
    for (const SqlRow& row :
         sql.query("SELECT line_position, quantity FROM credit_note_parts WHERE invoice_id = $1 "
                   "AND line_position > 0",
                   {credit_note_id}))
        claim.quantities[static_cast<int>(std::stoll(*row[0]))] += real(row[1]);
    return claim;
}

}  // namespace

// A positive rate always gives code S, whatever the category; a zero or negative rate takes the
// category, or Z when there is none.
std::string vat_group_of(const std::string& category, double tax_rate) {
    const std::string code = tax_rate > 0.0 ? "S" : category.empty() ? "Z" : category;
    return code + " " + invoice_rules::general_number_text(tax_rate);
}

std::optional<CreditLink> load_credit_link(std::int64_t invoice_id) {
    std::optional<CreditLink> out;
    run_book_work(false, [&](BookSql& sql) { out = read_link(sql, invoice_id); });
    return out;
}

// Keyed by the credit note's id; empty when the books have no credit_notes table.
std::map<std::int64_t, CreditLink> credit_links() {
    std::map<std::int64_t, CreditLink> out;
    run_book_work(false, [&out](BookSql& sql) {
        if (!sql.has_table("credit_notes")) return;
        for (const SqlRow& row :
             sql.query("SELECT invoice_id, corrects_id, corrects_number, corrects_date, "
                       "credit_type FROM credit_notes"))
            out[std::stoll(*row[0])] = {std::stoll(*row[1]), text(row[2]), text(row[3]),
                                        text(row[4])};
    });
    return out;
}

// Credit notes are shown with negated total, paid amount and balance, so they count against
// invoices when lists add them up; an absent paid amount stays absent.
void count_credit_notes_negative(std::vector<InvoiceSummary>& rows) {
    const std::map<std::int64_t, CreditLink> links = credit_links();
    if (links.empty()) return;
    for (InvoiceSummary& row : rows) {
        if (!links.contains(row.id)) continue;
        row.total = -row.total;
        if (row.amount_paid) row.amount_paid = -*row.amount_paid;
        row.balance_due = -row.balance_due;
    }
}

// Raises the same errors as planning: unknown invoice, credit note, draft, cancelled, or credited
// in full.
OpenToCredit open_to_credit(std::int64_t invoice_id) {
    OpenToCredit open;
    run_book_work(false, [&](BookSql& sql) {
        const Figures invoice = creditable(sql, invoice_id, false);
        open = open_of(sql, invoice_id, invoice);
        if (nothing_left(open))
            throw UserError("Invoice " + invoice.number +
                            " has nothing left to credit: its total of " +
                            money_text(invoice.symbol, invoice.total) +
                            " is credited in full by its credit notes.");
    });
    return open;
}

std::int64_t make_credit_note(std::int64_t invoice_id, const CreditRequest& request) {
    return make_from(get_invoice(invoice_id), request);
}

// Rebuilds a request from the credit note's parts, each capped at what is still open. A full
// credit note, or an invoice with nothing left, leaves the request empty, which make_from plans as
// the whole rest, or refuses when nothing is left.
std::int64_t duplicate_credit_note(std::int64_t credit_note_id) {
    const auto link = load_credit_link(credit_note_id);
    if (!link) throw UserError("Invoice not found.");
    const StoredInvoiceWithItems stored = get_invoice(link->corrects_id);
    CreditRequest request;
    std::string number;
    run_book_work(false, [&](BookSql& sql) {
        const Figures invoice = creditable(sql, link->corrects_id, false);
        const OpenToCredit open = open_of(sql, link->corrects_id, invoice);
        number =
            text(sql.query("SELECT invoice_number FROM invoices WHERE id = $1", {credit_note_id})
                     .at(0)
                     .at(0));
        if (link->credit_type == "full" || nothing_left(open)) return;
        // As much of the same as is still open.
        for (const SqlRow& row : sql.query("SELECT line_position, vat_group, quantity, "
                                           "net_amount FROM credit_note_parts WHERE invoice_id "
                                           "= $1 ORDER BY part",
                                           {credit_note_id})) {
            const int position = static_cast<int>(std::stoll(*row[0]));
            if (position > 0) {
                const double left = open.quantities.at(static_cast<std::size_t>(position - 1));
                // Example: a part of 3 on a line with 1 still open asks for 1; a line with nothing
                // open is dropped.
                const double quantity = std::min(real(row[2]), left);
                if (quantity > 1e-9) request.lines[position] += quantity;
            } else {
                const auto found = open.net.find(text(row[1]));
                const double left = found == open.net.end() ? 0.0 : found->second;
                const double net = std::min(real(row[3]), left);
                // Amount rests below half a cent are dropped, as nothing_left would ignore them.
                if (net >= CENT_HALF) request.amounts[text(row[1])] += net;
            }
        }
        if (request.lines.empty() && request.amounts.empty())
            throw UserError("Credit note " + number + " cannot be duplicated: what it credits of " +
                            "invoice " + invoice.number + " is credited in full already.");
    });
    return make_from(stored, request);
}

// Row 1 holds the pattern; a missing row, a null or an empty value gives
// DEFAULT_CREDIT_NOTE_PATTERN. The table must exist; load_credit_note_pattern checks for it first.
std::string credit_note_pattern(BookSql& sql) {
    const auto rows =
        sql.query("SELECT credit_note_pattern FROM credit_note_settings WHERE id = 1");
    if (rows.empty() || !rows[0][0] || rows[0][0]->empty()) return DEFAULT_CREDIT_NOTE_PATTERN;
    return *rows[0][0];
}

std::string load_credit_note_pattern() {
    std::string pattern = DEFAULT_CREDIT_NOTE_PATTERN;
    run_book_work(false, [&pattern](BookSql& sql) {
        if (sql.has_table("credit_note_settings")) pattern = credit_note_pattern(sql);
    });
    return pattern;
}

void save_credit_note_pattern(const std::string& typed) {
    // Empty input stands for the default; a pattern with a fault is refused with that fault's
    // message before anything is written.
    const std::string pattern = typed.empty() ? DEFAULT_CREDIT_NOTE_PATTERN : typed;
    if (const auto fault = numbering::pattern_fault(pattern)) throw UserError(*fault);
    run_book_work(true, [&pattern](BookSql& sql) {
        // An unchanged pattern writes nothing and logs no event.
        if (credit_note_pattern(sql) == pattern) return;
        sql.query(
            "INSERT INTO credit_note_settings (id, credit_note_pattern) VALUES (1, $1) ON "
            "CONFLICT (id) DO UPDATE SET credit_note_pattern = EXCLUDED.credit_note_pattern",
            {pattern});
        audit_trail::append_event(sql, "settings", std::nullopt, {},
                                  "credit_note_pattern=" + pattern);
    });
}

std::optional<CreditLink> credit_link(BookSql& sql, std::int64_t invoice_id) {
    return read_link(sql, invoice_id);
}

// Locks the corrected invoice's row on a server, works out what is open from issued credit notes,
// and checks the claim read from this credit note's own rows against it.
void check_credit_at_issue(BookSql& sql, std::int64_t credit_note_id, const CreditLink& link) {
    const Figures invoice = creditable(sql, link.corrects_id, true);
    const OpenToCredit open = open_of(sql, link.corrects_id, invoice);
    check_claim(invoice, open, read_lines(sql, link.corrects_id), claim_of(sql, credit_note_id));
}

// Logs a credit event with the credit note's total and what stays open (floored at 0); only when
// nothing is left is the invoice's document state set to CANCELLED and a cancel event logged.
void settle_credit_at_issue(BookSql& sql, std::int64_t credit_note_id, const CreditLink& link,
                            const std::string& number) {
    const auto invoice = read_figures(sql, link.corrects_id, false);
    const auto credit = read_figures(sql, credit_note_id, false);
    const OpenToCredit open = open_of(sql, link.corrects_id, *invoice);
    audit_trail::append_event(sql, "credit", link.corrects_id, invoice->number,
                              "credit_note_id=" + std::to_string(credit_note_id) +
                                  ";credit_note=" + number + ";total=" + exact_real(credit->total) +
                                  ";open_total=" + exact_real(std::max(open.total, 0.0)));
    if (!nothing_left(open)) return;
    sql.query("UPDATE invoice_documents SET state = $1 WHERE invoice_id = $2",
              {std::string(CANCELLED), link.corrects_id});
    audit_trail::append_event(
        sql, "cancel", link.corrects_id, invoice->number,
        "credit_note_id=" + std::to_string(credit_note_id) + ";credit_note=" + number);
}

}  // namespace tallyforge::database

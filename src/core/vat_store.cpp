// The VAT data's rows, written once for both engines through BookSql. Lines are kept by their
// position among the invoice's items; a line without data of its own has no row.
#include "vat_store.h"

#include <charconv>
#include <optional>

#include "book_sql.h"
#include "errors.h"
#include "invoice_rules.h"
#include "nul_text.h"
#include "records.h"
#include "tax_breakdown.h"
#include "vat_sql.h"

namespace tallyforge::database {
namespace {

// A NULL column stays unset, which is how a line that takes the invoice's rate keeps that meaning
// across a save and a load.
std::optional<double> real_of(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    double value = 0.0;
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

// Used where NULL may only mean 0: the invoice's own columns and the breakdown.
double real_or_zero(const std::optional<std::string>& text) { return real_of(text).value_or(0.0); }

// NULL gives 0, so for example a NULL is_charge reads as an allowance.
std::int64_t integer_of(const std::optional<std::string>& text) {
    std::int64_t value = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

// An unset value is passed as a default SqlValue rather than a number, so an unset rate is not
// written as 0.
SqlValue value_of(const std::optional<double>& value) {
    return value ? SqlValue(*value) : SqlValue();
}

std::string text_of(const std::optional<std::string>& text) { return text.value_or(""); }

InvoiceVat read_vat(BookSql& sql, std::int64_t invoice_id) {
    InvoiceVat vat;
    // When the line table is missing, the empty default is returned without querying the other
    // tables.
    if (!sql.has_table(vat_sql::TABLES[0])) return vat;
    for (const SqlRow& row :
         sql.query("SELECT position, tax_rate, vat_category, exemption_reason, unit_code "
                   "FROM invoice_line_vat WHERE invoice_id = $1 ORDER BY position",
                   {invoice_id})) {
        const std::int64_t position = integer_of(row[0]);
        // Positions outside 0 to 1,000,000 are skipped, which bounds the resize below. A row at
        // position 5 grows `lines` to 6, with empty entries at 0 to 4.
        if (position < 0 || position > 1'000'000) continue;
        if (vat.lines.size() <= static_cast<std::size_t>(position))
            vat.lines.resize(static_cast<std::size_t>(position) + 1);
        LineVat& line = vat.lines[static_cast<std::size_t>(position)];
        line.tax_rate = real_of(row[1]);
        line.vat_category = text_of(row[2]);
        line.exemption_reason = text_of(row[3]);
        line.unit_code = text_of(row[4]);
    }
    for (const SqlRow& row :
         sql.query("SELECT is_charge, amount, percent, base, reason, reason_code, vat_category, "
                   "tax_rate FROM invoice_allowances_charges WHERE invoice_id = $1 "
                   "ORDER BY position",
                   {invoice_id})) {
        // Entries keep the order of their position, but a gap in the positions does not leave an
        // empty entry.
        AllowanceCharge& entry = vat.allowances_charges.emplace_back();
        entry.charge = integer_of(row[0]) != 0;
        entry.amount = real_of(row[1]);
        entry.percent = real_of(row[2]);
        entry.base = real_of(row[3]);
        entry.reason = text_of(row[4]);
        entry.reason_code = text_of(row[5]);
        entry.vat_category = text_of(row[6]);
        entry.tax_rate = real_of(row[7]);
    }
    const std::vector<SqlRow> options = sql.query(
        "SELECT rates_per_line FROM invoice_vat_options WHERE invoice_id = $1", {invoice_id});
    // No options row means the switch is off.
    vat.rates_per_line = !options.empty() && integer_of(options[0][0]) != 0;
    // Lines saved since without their VAT data (a program that knows none of it) may be fewer:
    // data for lines the invoice no longer has mean nothing.
    if (!vat.lines.empty()) {
        // Example: rows at positions 0 and 4 with 3 items give 5 lines. These are cut to 3 (data,
        // empty, empty), and the trailing empties are then dropped, leaving one line.
        const std::vector<SqlRow> count =
            sql.query("SELECT count(*) FROM invoice_items WHERE invoice_id = $1", {invoice_id});
        const std::int64_t items = count.empty() ? 0 : integer_of(count[0][0]);
        if (static_cast<std::int64_t>(vat.lines.size()) > items)
            vat.lines.resize(static_cast<std::size_t>(items));
        while (!vat.lines.empty() && vat.lines.back().empty()) vat.lines.pop_back();
    }
    return vat;
}

std::vector<StoredVatGroup> read_breakdown(BookSql& sql, std::int64_t invoice_id) {
    std::vector<StoredVatGroup> groups;
    // A book without the breakdown table yields no groups.
    if (!sql.has_table(vat_sql::TABLES[2])) return groups;
    // Numeric NULLs read as 0 and texts as empty.
    for (const SqlRow& row :
         sql.query("SELECT vat_category, tax_rate, taxable, tax, exemption_reason "
                   "FROM invoice_vat_breakdown WHERE invoice_id = $1 ORDER BY position",
                   {invoice_id}))
        groups.push_back({text_of(row[0]), real_or_zero(row[1]), real_or_zero(row[2]),
                          real_or_zero(row[3]), text_of(row[4])});
    return groups;
}

// The data as they are stored: texts trimmed, no trailing lines without data, nothing at all
// when nothing is new (the display choice apart).
InvoiceVat stored_form(InvoiceVat vat) {
    using invoice_rules::trim;
    // Trimmed before trailing empties are dropped, so a line whose only data was spaces becomes
    // empty and can be removed from the end.
    for (LineVat& line : vat.lines)
        for (std::string* text : {&line.vat_category, &line.exemption_reason, &line.unit_code})
            *text = trim(*text);
    // Entries are trimmed but never removed, even when every field is empty.
    for (AllowanceCharge& entry : vat.allowances_charges)
        for (std::string* text : {&entry.reason, &entry.reason_code, &entry.vat_category})
            *text = trim(*text);
    while (!vat.lines.empty() && vat.lines.back().empty()) vat.lines.pop_back();
    return vat;
}

// Runs on the caller's raw data before trimming and before any book work, so a refusal leaves the
// book untouched.
void refuse_nul_texts(const InvoiceVat& vat) {
    for (const LineVat& line : vat.lines) {
        refuse_nul(line.vat_category, "vat_category");
        refuse_nul(line.exemption_reason, "exemption_reason");
        refuse_nul(line.unit_code, "unit_code");
    }
    for (const AllowanceCharge& entry : vat.allowances_charges) {
        refuse_nul(entry.reason, "reason");
        refuse_nul(entry.reason_code, "reason_code");
        refuse_nul(entry.vat_category, "vat_category");
    }
}

void write_vat(BookSql& sql, std::int64_t id, const InvoiceVat& vat,
               const std::vector<StoredVatGroup>& breakdown) {
    // Every table is cleared for the invoice first, so a save replaces all its VAT data. This
    // includes the options row, which is written again only when the switch is on.
    for (const char* table : vat_sql::TABLES)
        sql.query(std::string("DELETE FROM ") + table + " WHERE invoice_id = $1", {id});
    for (std::size_t i = 0; i < vat.lines.size(); ++i) {
        const LineVat& line = vat.lines[i];
        // Lines without data get no row, so stored positions can have gaps; read_vat fills these
        // back in with empty lines.
        if (line.empty()) continue;
        sql.query(
            "INSERT INTO invoice_line_vat (invoice_id, position, tax_rate, vat_category, "
            "exemption_reason, unit_code) VALUES ($1, $2, $3, $4, $5, $6)",
            {id, static_cast<std::int64_t>(i), value_of(line.tax_rate), line.vat_category,
             line.exemption_reason, line.unit_code});
    }
    // Entry positions are their indices, running from 0 without gaps.
    for (std::size_t i = 0; i < vat.allowances_charges.size(); ++i) {
        const AllowanceCharge& e = vat.allowances_charges[i];
        sql.query(
            "INSERT INTO invoice_allowances_charges (invoice_id, position, is_charge, amount, "
            "percent, base, reason, reason_code, vat_category, tax_rate) VALUES ($1, $2, $3, "
            "$4, $5, $6, $7, $8, $9, $10)",
            {id, static_cast<std::int64_t>(i), std::int64_t{e.charge ? 1 : 0}, value_of(e.amount),
             value_of(e.percent), value_of(e.base), e.reason, e.reason_code, e.vat_category,
             value_of(e.tax_rate)});
    }
    for (std::size_t i = 0; i < breakdown.size(); ++i) {
        const StoredVatGroup& g = breakdown[i];
        sql.query(
            "INSERT INTO invoice_vat_breakdown (invoice_id, position, vat_category, tax_rate, "
            "taxable, tax, exemption_reason) VALUES ($1, $2, $3, $4, $5, $6, $7)",
            {id, static_cast<std::int64_t>(i), g.vat_category, g.tax_rate, g.taxable, g.tax,
             g.exemption_reason});
    }
    // Only the on state is stored; read_vat reads a missing row as off.
    if (vat.rates_per_line)
        sql.query("INSERT INTO invoice_vat_options (invoice_id, rates_per_line) VALUES ($1, 1)",
                  {id});
}

}  // namespace

InvoiceVat load_invoice_vat(std::int64_t invoice_id) {
    InvoiceVat vat;
    run_book_work(false, [&](BookSql& sql) { vat = read_vat(sql, invoice_id); });
    return vat;
}

std::vector<InvoiceVat> load_invoices_vat(const std::vector<std::int64_t>& invoice_ids) {
    std::vector<InvoiceVat> out;
    run_book_work(false, [&](BookSql& sql) {
        // Cleared on entry, so `out` holds exactly one entry per id however many times the
        // callback runs.
        out.clear();
        // An id with no rows gives an empty InvoiceVat, which keeps `out` parallel to
        // `invoice_ids`.
        for (const std::int64_t id : invoice_ids) out.push_back(read_vat(sql, id));
    });
    return out;
}

std::vector<StoredVatGroup> load_invoice_vat_breakdown(std::int64_t invoice_id) {
    std::vector<StoredVatGroup> groups;
    run_book_work(false, [&](BookSql& sql) { groups = read_breakdown(sql, invoice_id); });
    return groups;
}

void save_invoice_vat(std::int64_t invoice_id, const InvoiceVat& vat) {
    refuse_nul_texts(vat);
    // Trimming and dropping trailing empty lines need no book, so they happen before the work
    // starts.
    InvoiceVat clean = stored_form(vat);
    run_book_work(true, [&](BookSql& sql) {
        const std::vector<SqlRow> invoice = sql.query(
            "SELECT tax_rate, discount, amount_paid FROM invoices WHERE id = $1", {invoice_id});
        // Thrown inside the work, before any DELETE, so nothing is changed for an unknown id.
        if (invoice.empty()) throw NotFoundError("Invoice not found.");
        InvoiceRecord record;
        record.tax_rate = real_or_zero(invoice[0][0]);
        record.discount = real_or_zero(invoice[0][1]);
        record.amount_paid = real_or_zero(invoice[0][2]);
        std::vector<LineItem> items;
        // Ordered by position, then id, so the i-th item lines up with `lines[i]`.
        for (const SqlRow& row :
             sql.query("SELECT unit_price, quantity FROM invoice_items WHERE invoice_id = $1 "
                       "ORDER BY position ASC, id ASC",
                       {invoice_id})) {
            LineItem& item = items.emplace_back();
            item.unit_price = real_or_zero(row[0]);
            item.quantity = real_or_zero(row[1]);
        }
        // The e-invoice's category, trimmed, when that table and a row exist; otherwise empty. The
        // checks and the breakdown use it for lines at a rate of 0.
        std::string zero_rate_category;
        if (sql.has_table("invoice_einvoice")) {
            const std::vector<SqlRow> details = sql.query(
                "SELECT vat_category FROM invoice_einvoice WHERE invoice_id = $1", {invoice_id});
            if (!details.empty()) zero_rate_category = invoice_rules::trim(text_of(details[0][0]));
        }
        // Refuses bad data before anything is written.
        tax::check_vat(clean, items.size(), record.tax_rate, zero_rate_category);
        // The form returned here is the one that is compared and stored, not the caller's.
        clean = tax::without_defaults(std::move(clean), record.tax_rate, zero_rate_category);
        // If nothing new is left after removing the defaults, lines and entries are dropped and
        // only the display switch remains.
        if (!clean.uses_new_data()) {
            clean.lines.clear();
            clean.allowances_charges.clear();
        }

        std::vector<StoredVatGroup> breakdown;
        // No new data means no breakdown rows, so the invoice is stored as one of before.
        if (clean.uses_new_data()) {
            const tax::TaxBreakdown b =
                tax::compute_breakdown(record, items, clean, zero_rate_category);
            for (const tax::VatGroup& g : b.groups)
                breakdown.push_back(
                    {g.vat_category, g.tax_rate, g.taxable, g.tax, g.exemption_reason});
        }
        // read_vat returns the same cleaned shape, with texts as stored, no trailing empty lines,
        // and no lines beyond the item count. An unchanged save therefore matches here and issues
        // no DELETE or INSERT.
        if (read_vat(sql, invoice_id) == clean && read_breakdown(sql, invoice_id) == breakdown)
            return;
        write_vat(sql, invoice_id, clean, breakdown);
    });
}

}  // namespace tallyforge::database

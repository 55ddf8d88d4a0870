// The XLSX invoice workbook: header block, bill-to block, the line table with formulas,
// the totals, notes, payment terms and footer, laid out for printing on one page width.
#include "excel_exporter.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "common.h"
#include "core/invoice_rules.h"
#include "document_formats.h"
#include "document_heading.h"
#include "document_words.h"
#include "excel_palette.h"
#include "vat_rows.h"
#include "xlsx_logo.h"
#include "xlsx_workbook.h"

namespace tallyforge::exporters {
namespace {

namespace palette = excel_palette;

// Zero-based column indexes as the library takes them; A to E form the plain layout, while F (VAT
// rate) and G (VAT category) are used only when VAT groups are shown.
constexpr lxw_col_t COL_A = 0, COL_B = 1, COL_C = 2, COL_D = 3, COL_E = 4, COL_F = 5, COL_G = 6;
// The line table's headings sit on row 15, so line i (from 0) lands on row 16 + i; the plain
// subtotal formula spells D16 literally and has to follow this value.
constexpr lxw_row_t FIRST_LINE_ROW = 16;  // rows are numbered from 1 as the sheet shows them
constexpr int LOGO_PIXELS = 62;

// Turns a 1-based sheet row into the library's 0-based row index; every write in InvoiceSheet goes
// through it, so the layout code speaks only in rows as the sheet shows them.
lxw_row_t at(lxw_row_t sheet_row) { return sheet_row - 1; }

// An A1-style reference such as "D16"; it takes one letter, so only columns A to Z can be named.
std::string cell_name(char column, lxw_row_t sheet_row) {
    return std::string(1, column) + std::to_string(sheet_row);
}

// The non-blank texts, untrimmed, joined by line feeds.
std::string joined_lines(std::initializer_list<std::string_view> texts) {
    std::string out;
    for (std::string_view text : texts) {
        // Blank entries are skipped before the separator is added, so a missing phone leaves no
        // empty line between address and email.
        if (invoice_rules::is_blank(text)) continue;
        if (!out.empty()) out += '\n';
        out.append(text);
    }
    return out;
}

// The cell formats of the invoice sheet, made once per workbook.
struct InvoiceFormats {
    lxw_format* name;
    lxw_format* title;
    lxw_format* details;
    lxw_format* label;
    lxw_format* value;
    lxw_format* status;
    lxw_format* band;
    lxw_format* bill_to;
    lxw_format* pale;
    lxw_format* customer;
    lxw_format* header;
    // The index is a line row's distance from the first line row modulo 2, giving alternating
    // plain and pale rows.
    lxw_format* line_text[2];   // [0] plain rows, [1] PALE rows
    lxw_format* line_money[2];
    lxw_format* money_only;     // the money format alone
    lxw_format* total_label;
    lxw_format* total_value;
    lxw_format* grand_label;
    lxw_format* grand_value;
    lxw_format* balance_label;
    lxw_format* balance_value;
    lxw_format* section;
    lxw_format* block;
    lxw_format* footer;

    // Every format is created through the workbook and each helper returns the format it changed,
    // so the calls nest and one expression builds a format; the one money number format string is
    // applied to every money cell.
    InvoiceFormats(XlsxWorkbook& book, const std::string& money) {
        const auto font = [](lxw_format* f, double size, bool bold, std::uint32_t colour) {
            // A size of 0 leaves the workbook's default font size in place.
            if (size > 0) format_set_font_size(f, size);
            if (bold) format_set_bold(f);
            format_set_font_color(f, colour);
            return f;
        };
        const auto fill = [](lxw_format* f, std::uint32_t colour) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, colour);
            return f;
        };
        const auto align = [](lxw_format* f, uint8_t how) {
            format_set_align(f, how);
            return f;
        };
        const auto wrap_top = [&](lxw_format* f) {
            format_set_text_wrap(f);
            return align(f, LXW_ALIGN_VERTICAL_TOP);
        };
        const auto border = [](lxw_format* f) {
            format_set_border(f, LXW_BORDER_THIN);
            format_set_border_color(f, palette::BORDER);
            return f;
        };
        const auto money_format = [&](lxw_format* f) {
            format_set_num_format(f, money.c_str());
            return f;
        };

        name = align(font(book.add_format(), 18, true, palette::NAVY), LXW_ALIGN_VERTICAL_CENTER);
        title = align(font(book.add_format(), 22, true, palette::NAVY), LXW_ALIGN_RIGHT);
        details = wrap_top(font(book.add_format(), 0, false, palette::GREY));
        label = font(book.add_format(), 0, true, palette::NAVY);
        value = align(book.add_format(), LXW_ALIGN_RIGHT);
        status = align(font(book.add_format(), 0, true, palette::TEAL), LXW_ALIGN_RIGHT);
        band = fill(book.add_format(), palette::TEAL);
        bill_to = fill(font(book.add_format(), 0, true, palette::TEAL), palette::PALE);
        pale = fill(book.add_format(), palette::PALE);
        customer = wrap_top(fill(book.add_format(), palette::PALE));
        header = border(align(fill(font(book.add_format(), 0, true, palette::WHITE), palette::NAVY),
                              LXW_ALIGN_CENTER));
        line_text[0] = border(book.add_format());
        line_text[1] = fill(border(book.add_format()), palette::PALE);
        line_money[0] = money_format(border(book.add_format()));
        line_money[1] = fill(money_format(border(book.add_format())), palette::PALE);
        money_only = money_format(book.add_format());
        total_label = align(book.add_format(), LXW_ALIGN_RIGHT);
        total_value = money_format(align(book.add_format(), LXW_ALIGN_RIGHT));
        grand_label = align(font(book.add_format(), 0, true, palette::NAVY), LXW_ALIGN_RIGHT);
        grand_value = money_format(align(font(book.add_format(), 0, true, palette::NAVY), LXW_ALIGN_RIGHT));
        balance_label = fill(align(font(book.add_format(), 0, true, palette::WHITE), LXW_ALIGN_RIGHT),
                             palette::NAVY);
        balance_value = money_format(fill(
            align(font(book.add_format(), 0, true, palette::WHITE), LXW_ALIGN_RIGHT), palette::NAVY));
        section = font(book.add_format(), 0, true, palette::TEAL);
        block = wrap_top(book.add_format());
        footer = align(font(book.add_format(), 9, false, palette::GREY), LXW_ALIGN_RIGHT);
        // Italic is set separately since the font helper only handles size, weight and colour.
        format_set_italic(footer);
    }
};

class InvoiceSheet {
public:
    // Keeps a reference to the formats, so the InvoiceFormats object must outlive the sheet, as it
    // does in export_invoice_excel_with_vat.
    InvoiceSheet(lxw_worksheet* sheet, const InvoiceFormats& f, std::string_view language)
        : ws_(sheet), f_(f), language_(language) {}

    // A document word in the sheet's language.
    std::string word(const char* source) const { return document_text(language_, source); }

    void text(lxw_row_t row, lxw_col_t col, std::string_view value, lxw_format* format) {
        write_text_cell(ws_, at(row), col, value, format);
    }
    void number(lxw_row_t row, lxw_col_t col, double value, lxw_format* format) {
        check_xlsx(worksheet_write_number(ws_, at(row), col, value, format), "Cannot write a cell");
    }
    // A formula with the result it computes, for readers that show the stored result.
    void formula(lxw_row_t row, lxw_col_t col, const std::string& formula, double result,
                 lxw_format* format) {
        check_xlsx(worksheet_write_formula_num(ws_, at(row), col, formula.c_str(), format, result),
                   "Cannot write a formula");
    }
    void merge(lxw_row_t first_row, lxw_col_t first_col, lxw_row_t last_row, lxw_col_t last_col,
               std::string_view value, lxw_format* format) {
        // The range is merged with an empty string and the first cell is then rewritten through
        // text, so merged values go through write_text_cell like every other text cell.
        check_xlsx(worksheet_merge_range(ws_, at(first_row), first_col, at(last_row), last_col, "",
                                         format),
                   "Cannot merge cells");
        text(first_row, first_col, value, format);
    }

    void header_block(const InvoiceRecord& inv, bool with_logo, const DocumentHeading& heading) {
        // With a logo in A1, the business name and contact block start in column B so the picture
        // is not covered.
        const lxw_col_t left = with_logo ? COL_B : COL_A;
        merge(1, left, 2, COL_C,
              inv.business_name.empty() ? word(QT_TRANSLATE_NOOP("Document", "Business Name"))
                                        : inv.business_name,
              f_.name);
        merge(1, COL_D, 1, COL_E, heading.title, f_.title);
        // Written only when the heading carries a corrects line; otherwise D2:E2 stays empty and
        // unmerged.
        if (!heading.corrects.empty()) merge(2, COL_D, 2, COL_E, heading.corrects, f_.details);
        merge(3, left, 6, COL_C,
              joined_lines({inv.business_address, inv.business_phone, inv.business_email,
                            inv.business_website}),
              f_.details);
        const std::string labels[] = {heading.number_label,
                                      word(QT_TRANSLATE_NOOP("Document", "Invoice date")),
                                      word(QT_TRANSLATE_NOOP("Document", "Due date")),
                                      word(QT_TRANSLATE_NOOP("Document", "Status"))};
        // A blank status is shown as the word for "Unpaid", passed to document_status like any
        // stored status.
        const std::string values[] = {
            inv.invoice_number, document_date(language_, inv.invoice_date),
            document_date(language_, inv.due_date),
            document_status(language_, inv.status.empty() ? std::string("Unpaid") : inv.status)};
        // Rows 3 to 6 pair each label in D with its value in E; only the status value (i == 3)
        // gets the teal bold format.
        for (lxw_row_t i = 0; i < 4; ++i) {
            text(3 + i, COL_D, labels[i], f_.label);
            text(3 + i, COL_E, values[i], i == 3 ? f_.status : f_.value);
        }
        // Row 7 is a teal band across A to E; its height is cut to 5 points near the end of
        // export_invoice_excel_with_vat.
        for (lxw_col_t c = COL_A; c <= COL_E; ++c) text(7, c, "", f_.band);

        text(9, COL_A, word(QT_TRANSLATE_NOOP("Document", "BILL TO")), f_.bill_to);
        for (lxw_col_t c = COL_B; c <= COL_E; ++c) text(9, c, "", f_.pale);
        merge(10, COL_A, 13, COL_C,
              joined_lines({inv.customer_name, inv.customer_address, inv.customer_phone,
                            inv.customer_email}),
              f_.customer);
        // Fills the cells right of the merged customer block so the pale background spans the
        // whole A to E width on rows 10 to 13.
        for (lxw_row_t r = 10; r <= 13; ++r)
            for (lxw_col_t c = COL_D; c <= COL_E; ++c) text(r, c, "", f_.pale);

        const std::string headings[] = {word(QT_TRANSLATE_NOOP("Document", "Description")),
                                        word(QT_TRANSLATE_NOOP("Document", "Unit Price / Rate")),
                                        word(QT_TRANSLATE_NOOP("Document", "Qty / Hours")),
                                        word(QT_TRANSLATE_NOOP("Document", "Line Total")),
                                        word(QT_TRANSLATE_NOOP("Document", "Receipt #"))};
        // Uses the column index as the array index, which holds because COL_A to COL_E are 0 to 4.
        for (lxw_col_t c = COL_A; c <= COL_E; ++c) text(15, c, headings[c], f_.header);
    }

    // Writes the line rows and returns the sum of their line totals, added in row order.
    double line_rows(const std::vector<LineItem>& items) {
        // With no items, row 16 still gets empty money-formatted cells in B and D, and the
        // subtotal formula over D16:D16 then reads an empty money cell.
        if (items.empty()) {
            // The empty line row still carries the money format in its price and total.
            text(FIRST_LINE_ROW, COL_B, "", f_.money_only);
            text(FIRST_LINE_ROW, COL_D, "", f_.money_only);
        }
        double subtotal = 0.0;
        lxw_row_t r = FIRST_LINE_ROW;
        for (const LineItem& item : items) {
            const int shade = (r - FIRST_LINE_ROW) % 2;
            const double price = number_or_zero(item.unit_price);
            const double quantity = number_or_zero(item.quantity);
            // Unrounded product, also stored as the formula's cached result; for price 2.5 and
            // quantity 3 the cell shows 7.5 and the subtotal grows by 7.5.
            const double line_total = price * quantity;
            text(r, COL_A, item.description, f_.line_text[shade]);
            number(r, COL_B, price, f_.line_money[shade]);
            number(r, COL_C, quantity, f_.line_text[shade]);
            formula(r, COL_D, "=" + cell_name('B', r) + "*" + cell_name('C', r), line_total,
                    f_.line_money[shade]);
            text(r, COL_E, item.receipt_number, f_.line_text[shade]);
            subtotal += line_total;
            ++r;
        }
        return subtotal;
    }

    void totals(const InvoiceRecord& inv, lxw_row_t last_line_row, lxw_row_t t, double subtotal) {
        // The rate is a percentage: 7.5 gives factor 0.075; with subtotal 200, discount 20 and 250
        // paid, tax is 15, total 195 and balance max(0, -55) = 0.
        const double rate = number_or_zero(inv.tax_rate);
        const double factor = rate / 100.0;
        const double discount = number_or_zero(inv.discount);
        const double paid = number_or_zero(inv.amount_paid);
        const double tax = subtotal * factor;
        // Both the computed value and its formula clamp at zero, so a discount larger than
        // subtotal plus tax shows a total of 0 rather than a negative amount.
        const double total = std::max(0.0, subtotal + tax - discount);
        const double balance = std::max(0.0, total - paid);
        const auto e = [](lxw_row_t row) { return cell_name('E', row); };

        text(t, COL_D, word(QT_TRANSLATE_NOOP("Document", "Subtotal")), f_.total_label);
        formula(t, COL_E, "=SUM(D16:" + cell_name('D', last_line_row) + ")", subtotal, f_.total_value);
        text(t + 1, COL_D,
             document_sentence(language_, QT_TRANSLATE_NOOP("Document", "Tax (%1%)"),
                               {document_number(language_, rate)}),
             f_.total_label);
        // The factor is written into the formula as number text, so the tax cell depends only on
        // the subtotal cell and on no rate cell.
        formula(t + 1, COL_E, "=" + e(t) + "*" + plain_number_text(factor), tax, f_.total_value);
        text(t + 2, COL_D, word(QT_TRANSLATE_NOOP("Document", "Discount")), f_.total_label);
        number(t + 2, COL_E, discount, f_.total_value);
        text(t + 3, COL_D, word(QT_TRANSLATE_NOOP("Document", "Total")), f_.grand_label);
        formula(t + 3, COL_E, "=MAX(0," + e(t) + "+" + e(t + 1) + "-" + e(t + 2) + ")", total,
                f_.grand_value);
        text(t + 4, COL_D, word(QT_TRANSLATE_NOOP("Document", "Amount Paid")), f_.total_label);
        number(t + 4, COL_E, paid, f_.total_value);
        text(t + 5, COL_D, word(QT_TRANSLATE_NOOP("Document", "BALANCE DUE")), f_.balance_label);
        formula(t + 5, COL_E, "=MAX(0," + e(t + 3) + "-" + e(t + 4) + ")", balance, f_.balance_value);
    }

    // The line rows of an invoice with VAT groups: each line's net rounded to the cent and its
    // rate and category in columns F and G, which the groups' formulas select by.
    void grouped_line_rows(const std::vector<LineItem>& items, const tax::TaxBreakdown& b) {
        text(15, COL_F, word(QT_TRANSLATE_NOOP("Document", "VAT %")), f_.header);
        text(15, COL_G, word(QT_TRANSLATE_NOOP("Document", "VAT Category")), f_.header);
        lxw_row_t r = FIRST_LINE_ROW;
        // Relies on b.line_totals and b.line_keys being indexed in step with items, one entry per
        // line.
        for (std::size_t i = 0; i < items.size(); ++i, ++r) {
            const LineItem& item = items[i];
            const int shade = (r - FIRST_LINE_ROW) % 2;
            text(r, COL_A, item.description, f_.line_text[shade]);
            number(r, COL_B, number_or_zero(item.unit_price), f_.line_money[shade]);
            number(r, COL_C, number_or_zero(item.quantity), f_.line_text[shade]);
            // Rounded to the cent per line, and the cached result is the breakdown's own line
            // total, so a reader that does not recalculate shows the same figure the groups were
            // reckoned from.
            formula(r, COL_D, "=ROUND(" + cell_name('B', r) + "*" + cell_name('C', r) + ",2)",
                    b.line_totals[i], f_.line_money[shade]);
            text(r, COL_E, item.receipt_number, f_.line_text[shade]);
            // Column F holds the rate as a number and G the category as text; the group rows'
            // SUMIFS match on exactly these two cells.
            number(r, COL_F, b.line_keys[i].tax_rate, f_.line_text[shade]);
            text(r, COL_G, b.line_keys[i].vat_category, f_.line_text[shade]);
        }
    }

    // The totals of an invoice with VAT groups: subtotal, one row per allowance (negative) or
    // charge, one row per group (its taxable amount in C, its VAT in E, each a formula over
    // the lines and the rows above), then the discount after tax, total, payment and balance.
    // Returns the number of rows written.
    lxw_row_t grouped_totals(const InvoiceRecord& inv, const tax::TaxBreakdown& b,
                             lxw_row_t last_line_row, lxw_row_t t, bool has_lines) {
        const auto e = [](lxw_row_t row) { return cell_name('E', row); };
        const auto lines = [&](char column) {
            return cell_name(column, FIRST_LINE_ROW) + ":" + cell_name(column, last_line_row);
        };
        text(t, COL_D, word(QT_TRANSLATE_NOOP("Document", "Subtotal")), f_.total_label);
        formula(t, COL_E, "=SUM(" + lines('D') + ")", b.totals.subtotal, f_.total_value);
        lxw_row_t r = t + 1;
        // For each group index, the sheet rows of the allowances and charges that land in it; they
        // are added into that group's taxable amount.
        std::vector<std::vector<lxw_row_t>> part_rows(b.groups.size());
        for (const tax::AllowanceChargePart& part : b.parts) {
            const double amount = static_cast<double>(part.amount_cents) / 100.0;
            text(r, COL_D, allowance_charge_label(b, part, language_), f_.total_label);
            // Allowances are entered as negative amounts and charges as positive ones, so summing
            // the rows applies both with their sign.
            number(r, COL_E, part.charge ? amount : -amount, f_.total_value);
            // A part whose group index lies outside the groups is still shown but joins no group's
            // taxable formula.
            if (part.group < part_rows.size()) part_rows[part.group].push_back(r);
            ++r;
        }
        for (std::size_t g = 0; g < b.groups.size(); ++g, ++r) {
            const tax::VatGroup& group = b.groups[g];
            std::string taxable = "=ROUND(";
            // Taxable = ROUND(sum of line nets in D whose F equals the group's rate and G its
            // category, plus the group's allowance and charge rows, 2); with no lines the sum is
            // the literal 0, as row 16 then holds no rate or category.
            if (has_lines)
                taxable += "SUMIFS(" + lines('D') + "," + lines('F') + "," +
                           plain_number_text(group.tax_rate) + "," + lines('G') + ",\"" +
                           group.vat_category + "\")";
            else
                taxable += "0";
            for (lxw_row_t part_row : part_rows[g]) taxable += "+" + e(part_row);
            taxable += ",2)";
            text(r, COL_B, word(QT_TRANSLATE_NOOP("Document", "Taxable amount")), f_.total_label);
            formula(r, COL_C, taxable, group.taxable, f_.total_value);
            text(r, COL_D, vat_group_name(group, language_), f_.total_label);
            // The group's VAT is its taxable cell in C times the rate over 100, rounded to the
            // cent; it sits in E so the total's SUM picks it up.
            formula(r, COL_E,
                    "=ROUND(" + cell_name('C', r) + "*" + plain_number_text(group.tax_rate) +
                        "/100,2)",
                    group.tax, f_.total_value);
        }
        const lxw_row_t discount_row = r;
        text(r, COL_D, word(QT_TRANSLATE_NOOP("Document", "Discount")), f_.total_label);
        number(r, COL_E, number_or_zero(inv.discount), f_.total_value);
        ++r;
        text(r, COL_D, word(QT_TRANSLATE_NOOP("Document", "Total")), f_.grand_label);
        // SUM(E(t+1):E(discount_row-1)) spans every allowance, charge and group VAT row, while the
        // taxable amounts in C stay out. With t = 20, one part and two groups: part on 21, groups
        // on 22 and 23, discount on 24, total on 25 as MAX(0,E20+SUM(E21:E23)-E24).
        formula(r, COL_E,
                "=MAX(0," + e(t) + "+SUM(" + e(t + 1) + ":" + e(discount_row - 1) + ")-" +
                    e(discount_row) + ")",
                b.totals.total.value(), f_.grand_value);
        ++r;
        text(r, COL_D, word(QT_TRANSLATE_NOOP("Document", "Amount Paid")), f_.total_label);
        number(r, COL_E, number_or_zero(inv.amount_paid), f_.total_value);
        ++r;
        text(r, COL_D, word(QT_TRANSLATE_NOOP("Document", "BALANCE DUE")), f_.balance_label);
        // r - 2 is the total row and r - 1 the amount paid row.
        formula(r, COL_E, "=MAX(0," + e(r - 2) + "-" + e(r - 1) + ")", b.totals.balance.value(),
                f_.balance_value);
        // Counts rows t through the balance row, 5 + parts + groups, the same count
        // export_invoice_excel_with_vat reserves in total_rows; one part and two groups give 8.
        return r - t + 1;
    }

    void closing_blocks(const InvoiceRecord& inv, lxw_row_t n, lxw_row_t m, lxw_row_t footer_row) {
        text(n, COL_A, word(QT_TRANSLATE_NOOP("Document", "NOTES")), f_.section);
        // Notes get three merged rows and payment terms two, matching the gaps of notes_row + 5
        // and terms_row + 4 that export_invoice_excel_with_vat leaves.
        merge(n + 1, COL_A, n + 3, COL_E, inv.notes, f_.block);
        text(m, COL_A, word(QT_TRANSLATE_NOOP("Document", "PAYMENT TERMS")), f_.section);
        merge(m + 1, COL_A, m + 2, COL_E, inv.payment_terms, f_.block);
        merge(footer_row, COL_A, footer_row, COL_E,
              document_sentence(language_, QT_TRANSLATE_NOOP("Document", "Created with %1"),
                                {"Zelvio Tallyforge"}) +
                  " \xE2\x80\xA2 " +
                  word(QT_TRANSLATE_NOOP("Document", "Professional invoicing made simple")),
              f_.footer);
    }

private:
    lxw_worksheet* ws_;
    const InvoiceFormats& f_;
    std::string language_;
};

}  // namespace

void export_invoice_excel(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                          const std::filesystem::path& output_path) {
    // Both wrappers pass an empty InvoiceVat; this one also passes no credit link to
    // document_heading.
    export_invoice_excel_with_vat(invoice, items, InvoiceVat{}, output_path, std::nullopt);
}

void export_document_excel(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                           const std::filesystem::path& output_path,
                           const std::optional<database::CreditLink>& credit) {
    export_invoice_excel_with_vat(invoice, items, InvoiceVat{}, output_path, credit);
}

void export_invoice_excel_with_vat(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                   const InvoiceVat& vat, const std::filesystem::path& output_path,
                                   const std::optional<database::CreditLink>& credit) {
    // These checks run before the workbook is opened at output_path, on the inputs first and then
    // on the breakdown's totals.
    require_finite_amounts(invoice, items);
    const tax::TaxBreakdown breakdown = tax::compute_breakdown(invoice, items, vat);
    invoice_rules::require_finite(breakdown.totals);
    // Chooses between the plain A to E layout and the grouped one with VAT columns and per-group
    // rows.
    const bool grouped = breakdown.shows_groups();
    const lxw_row_t n = static_cast<lxw_row_t>(items.size());
    // The last line row, never above row 16: 3 items give 18, and no items give 16, the empty row
    // line_rows formats.
    const lxw_row_t last_line_row = n == 0 ? FIRST_LINE_ROW : FIRST_LINE_ROW - 1 + n;
    const lxw_row_t t = last_line_row + 2;
    // Must equal the rows the totals code writes: 6 for totals (t to t + 5), 5 + parts + groups
    // for grouped_totals.
    const lxw_row_t total_rows =
        grouped ? static_cast<lxw_row_t>(5 + breakdown.parts.size() + breakdown.groups.size()) : 6;
    // One blank row separates each block; with 3 items in the plain layout the totals fill rows 20
    // to 25, notes start at 28, terms at 33 and the footer is row 37.
    const lxw_row_t notes_row = t + total_rows + 2;
    const lxw_row_t terms_row = notes_row + 5;
    const lxw_row_t footer_row = terms_row + 4;
    const lxw_col_t last_col = grouped ? COL_G : COL_E;

    XlsxWorkbook book(output_path);
    const std::string& language = invoice.document_language;
    const std::string invoice_word =
        document_text(language, QT_TRANSLATE_NOOP("Document", "Invoice"));
    book.set_properties(
        "Zelvio", invoice.invoice_number.empty() ? invoice_word : invoice.invoice_number,
        document_sentence(language, QT_TRANSLATE_NOOP("Document", "Generated by %1"),
                          {"Zelvio Tallyforge"}));

    lxw_worksheet* ws = book.add_sheet(invoice_word.c_str());
    worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    // The money format is built from the invoice's currency symbol and language and applied to
    // every money format of the sheet.
    const InvoiceFormats formats(book, money_number_format(currency_symbol(invoice), language));
    InvoiceSheet sheet(ws, formats, language);

    // Kept alive until the workbook is saved, which is when the library reads it.
    std::optional<XlsxImage> logo;
    if (const auto path = resolve_logo(invoice)) logo = load_xlsx_image(*path, LOGO_PIXELS, LOGO_PIXELS);
    if (logo) {
        lxw_image_options options{};
        options.x_scale = logo->x_scale;
        options.y_scale = logo->y_scale;
        const auto* data = reinterpret_cast<const unsigned char*>(logo->png.data());
        // A failed insert drops the logo, so header_block keeps the business name in column A
        // instead of leaving room for a picture that is not there.
        if (worksheet_insert_image_buffer_opt(ws, 0, COL_A, data,
                                              static_cast<std::size_t>(logo->png.size()),
                                              &options) != LXW_NO_ERROR)
            logo.reset();
    }

    sheet.header_block(invoice, logo.has_value(), document_heading(credit, language));
    if (grouped) {
        // An empty grouped invoice still gets row 16's money-formatted blanks, the cells its
        // subtotal formula sums.
        if (items.empty()) sheet.line_rows(items);
        sheet.grouped_line_rows(items, breakdown);
        sheet.grouped_totals(invoice, breakdown, last_line_row, t, !items.empty());
    } else {
        const double subtotal = sheet.line_rows(items);
        sheet.totals(invoice, last_line_row, t, subtotal);
    }
    sheet.closing_blocks(invoice, notes_row, terms_row, footer_row);

    const struct {
        lxw_col_t col;
        double width;
    } widths[] = {{COL_A, 34}, {COL_B, 15}, {COL_C, 12}, {COL_D, 17}, {COL_E, 18},
                  {COL_F, 9},  {COL_G, 13}};
    // Columns F and G get widths only when the grouped layout uses them.
    for (const auto& w : grouped ? std::span(widths) : std::span(widths).first(5))
        check_xlsx(worksheet_set_column(ws, w.col, w.col, w.width, nullptr), "Cannot set a column");
    // Row 1 is 30 points tall for the large name and title; row 7, the teal band, becomes a
    // 5-point stripe.
    check_xlsx(worksheet_set_row(ws, at(1), 30, nullptr), "Cannot set a row");
    check_xlsx(worksheet_set_row(ws, at(7), 5, nullptr), "Cannot set a row");
    // Freezing above row 16 keeps rows 1 to 15, through the line table's headings, in view while
    // the lines scroll.
    worksheet_freeze_panes(ws, at(FIRST_LINE_ROW), COL_A);
    // Printing covers row 1 through the footer row and as far right as the layout reaches, G when
    // grouped and E otherwise.
    check_xlsx(worksheet_print_area(ws, 0, COL_A, at(footer_row), last_col), "Cannot set the print area");
    // One page wide; the height stays at the format's default, which is left unwritten.
    worksheet_fit_to_pages(ws, 1, 1);
    // The page footer's codes: &P the page, &N the number of pages; a literal & is &&.
    std::string page_footer =
        "&CZelvio Tallyforge&R" +
        document_sentence(language, QT_TRANSLATE_NOOP("Document", "Page %1 of %2"), {"&P", "&N"});
    check_xlsx(worksheet_set_footer(ws, page_footer.c_str()), "Cannot set the footer");
    book.save();
}

}  // namespace tallyforge::exporters

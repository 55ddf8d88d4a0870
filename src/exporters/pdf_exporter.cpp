// The PDF invoice's blocks, sizes, colours and texts, laid out by the page flow.
#include "exporters/pdf_exporter.h"

#include <algorithm>
#include <string_view>

#include "core/app_paths.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "exporters/common.h"
#include "exporters/document_formats.h"
#include "exporters/document_heading.h"
#include "exporters/document_words.h"
#include "exporters/image_file.h"
#include "exporters/output_file.h"
#include "exporters/pdf_image.h"
#include "exporters/pdf_layout.h"
#include "exporters/pdf_payment_code.h"
#include "exporters/vat_rows.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using namespace pdf;
using invoice_rules::is_blank;

// The document's own palette.
constexpr Rgb NAVY = rgb_hex(0x102A43);
constexpr Rgb TEAL = rgb_hex(0x00A6A6);
constexpr Rgb GOLD = rgb_hex(0xF2B134);
constexpr Rgb PALE = rgb_hex(0xF3F7FA);
constexpr Rgb MUTED = rgb_hex(0x52616B);
constexpr Rgb BORDER = rgb_hex(0xD9E2EC);

// A document word in the invoice's language, safe to set as paragraph text.
std::string word(const InvoiceRecord& inv, const char* source) {
    return escape_markup(document_text(inv, source));
}

// Converts inches to PDF points at 72 per inch: inch(0.55) is 39.6 points and inch(6.9) is 496.8.
constexpr float inch(double value) { return static_cast<float>(value * 72.0); }

// The same margins on either paper; every block is at most 6.9 inches wide, which A4's
// narrower frame still holds.
constexpr PageGeometry page_geometry(PaperSize paper) {
    // Only the page size and the paper tag differ between the two branches. On A4 the width left
    // after two 39.6-point margins is 595.276 - 79.2 = 516.08 points, which still holds
    // FULL_WIDTH's 496.8.
    return paper == PaperSize::a4
               ? PageGeometry{595.276f,   841.89f,    inch(0.55), inch(0.55),
                              inch(0.45), inch(0.55), 6,          PaperSize::a4}
               : PageGeometry{612,        792,        inch(0.55), inch(0.55),
                              inch(0.45), inch(0.55), 6,          PaperSize::letter};
}
// Every block below is sized to this: each table's column widths add up to 6.9 inches, e.g. 4.45 +
// 2.45 for the header without a logo.
constexpr float FULL_WIDTH = inch(6.9);

// One paragraph style per kind of text. invoice_pdf_bytes builds a single Styles and every block
// builder reads from it.
struct Styles {
    ParagraphStyle normal{FontFace::regular, 9.5f, 13, NAVY, Align::left};
    ParagraphStyle small{FontFace::regular, 8, 10, MUTED, Align::left};
    ParagraphStyle right{FontFace::regular, 9.5f, 13, NAVY, Align::right};
    ParagraphStyle title{FontFace::bold, 24, 26, NAVY, Align::right};
    ParagraphStyle bill_title{FontFace::regular, 9, 13, TEAL, Align::left};
    ParagraphStyle footer{FontFace::regular, 8, 10, MUTED, Align::right};
    // The look of a plain table cell, but wrapping: a long receipt number stays in its column.
    ParagraphStyle cell_text{FontFace::regular, 10, 12, BLACK, Align::left};
};

// User text for a paragraph: markup characters escaped, each line feed a line break.
std::string paragraph_text(std::string_view text) {
    // Escaping comes before the line feeds are turned into tags. In the other order the inserted
    // "<br/>" would be escaped and printed as literal text.
    const std::string escaped = escape_markup(text);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '\n')
            out += "<br/>";
        else
            out.push_back(c);
    }
    return out;
}

// The non-blank lines joined by line breaks.
std::string join_lines(std::initializer_list<std::string_view> lines) {
    // A blank line adds nothing, not even a break, so the result never starts with or doubles a
    // break. With a blank address, a phone and an email the result is "phone<br/>email". When all
    // lines are blank the result is empty, and callers test for that.
    std::string out;
    for (std::string_view line : lines) {
        if (is_blank(line)) continue;
        if (!out.empty()) out += "<br/>";
        out += paragraph_text(line);
    }
    return out;
}

// Scales the image by the smaller of the two ratios, so it keeps its aspect and fits both limits.
// This enlarges a small image as well as shrinking a large one. A 400 by 200 logo in 59.04 by 54
// points gets factor min(0.1476, 0.27) = 0.1476, giving 59.04 by 29.52.
ScaledImage fit_image(const fs::path& path, double max_width, double max_height,
                      std::string_view what) {
    ImageFileError error;
    std::shared_ptr<const DecodedImage> image = read_image(path, error);
    // A folder is reported apart from other read failures so the message can say what the path
    // really is. `what` names the image in both messages.
    if (error.is_folder)
        throw UserError(std::string(what) + " \"" + path.string() + "\" is a folder, not an image.");
    if (!image)
        throw UserError(std::string(what) + " \"" + path.string() + "\" cannot be read as an image (" +
                        error.reason + ").");
    const double w = image->width();
    const double h = image->height();
    const double factor = std::min(max_width / w, max_height / h);
    return {std::move(image), w * factor, h * factor};
}

// Turns the fitted sizes into floats and embeds the decoded pixels in `doc`, so the image is part
// of this document only.
ImageBlock embed(PdfDocument& doc, const ScaledImage& scaled) {
    return image_block(doc, *scaled.image, static_cast<float>(scaled.width),
                       static_cast<float>(scaled.height));
}

// Builds two rows: the business details and the large title, then the number and dates under the
// title. A logo, when given, takes a narrow first column.
Table header_table(PdfDocument& doc, const Styles& st, const InvoiceRecord& inv,
                   const std::optional<fs::path>& logo, const DocumentHeading& heading) {
    // A blank business name falls back to a translated placeholder, so the bold first line is
    // never empty.
    const std::string name =
        is_blank(inv.business_name)
            ? document_text(inv, QT_TRANSLATE_NOOP("Document", "Business Name"))
            : inv.business_name;
    Paragraph business(doc,
                       "<b>" + paragraph_text(name) + "</b>" +
                           [&] {
                               // The separating break is added only when some contact line exists;
                               // otherwise the bold name would be followed by an empty line.
                               const std::string rest =
                                   join_lines({inv.business_address, inv.business_phone,
                                               inv.business_email, inv.business_website});
                               return rest.empty() ? rest : "<br/>" + rest;
                           }(),
                       st.normal);
    // A blank due date is shown as an em dash. The line naming the corrected document appears only
    // when the heading has one.
    Paragraph meta(
        doc,
        "<b>" + escape_markup(heading.number_label) + "</b> " + paragraph_text(inv.invoice_number) +
            "<br/><b>" + word(inv, QT_TRANSLATE_NOOP("Document", "Invoice date")) + "</b> " +
            paragraph_text(document_date(inv.document_language, inv.invoice_date)) + "<br/><b>" +
            word(inv, QT_TRANSLATE_NOOP("Document", "Due date")) + "</b> " +
            (is_blank(inv.due_date)
                 ? std::string("\u2014")
                 : paragraph_text(document_date(inv.document_language, inv.due_date))) +
            (heading.corrects.empty() ? std::string() : "<br/>" + paragraph_text(heading.corrects)),
        st.right);
    Paragraph title(doc, "<b>" + escape_markup(heading.title) + "</b>", st.title);

    // The table sits in an optional because its column layout is chosen only after testing for a
    // logo.
    std::optional<Table> table;
    if (logo) {
        // Widths 0.95 + 3.5 + 2.45 inches add up to FULL_WIDTH. The logo is fitted into 0.82 by
        // 0.75 inches, inside its 0.95-inch column.
        const ImageBlock image = embed(doc, fit_image(*logo, inch(0.82), inch(0.75), "The business logo"));
        table.emplace(std::vector<float>{inch(0.95), inch(3.5), inch(2.45)});
        table->add_row({image, business, title});
        table->add_row({std::monostate{}, std::monostate{}, meta});
        // Joins the logo's cell with the empty cell below it, so a tall logo is not confined to
        // the first row.
        table->span_rows(0, 0, 1);
    } else {
        // Without a logo, the business column takes the logo's 0.95 inches: 4.45 + 2.45 = 6.9.
        table.emplace(std::vector<float>{inch(4.45), inch(2.45)});
        table->add_row({business, title});
        table->add_row({std::monostate{}, meta});
    }
    table->style(whole_table(), [](CellStyle& s) {
        s.valign = VAlign::top;
        s.padding.bottom = 4;
    });
    return std::move(*table);
}

// A one-column table with an empty row 3.6 points high (0.05 inch). Its background draws a
// full-width coloured bar.
Table teal_rule() {
    Table table({FULL_WIDTH});
    table.add_row({});
    table.set_row_height(0, inch(0.05));
    table.style(whole_table(), [](CellStyle& s) { s.background = TEAL; });
    return table;
}

Table bill_to_box(PdfDocument& doc, const Styles& st, const InvoiceRecord& inv) {
    std::string customer = join_lines(
        {inv.customer_name, inv.customer_address, inv.customer_phone, inv.customer_email});
    // When every customer line is blank, a translated notice fills the box instead of leaving it
    // empty.
    if (customer.empty())
        customer = word(inv, QT_TRANSLATE_NOOP("Document", "Customer information not provided"));
    Table table({inch(4.7), inch(2.2)});
    table.add_row({Paragraph(
        doc, "<b>" + word(inv, QT_TRANSLATE_NOOP("Document", "BILL TO")) + "</b>", st.bill_title)});
    // A blank status is shown as "Unpaid" in the invoice's language.
    table.add_row(
        {Paragraph(doc, customer, st.normal),
         Paragraph(doc,
                   "<b>" + word(inv, QT_TRANSLATE_NOOP("Document", "Status")) +
                       "</b><br/><font color='#00A6A6'>" +
                       paragraph_text(document_status(
                           inv.document_language, is_blank(inv.status) ? "Unpaid" : inv.status)) +
                       "</font>",
                   st.right)});
    table.style(whole_table(), [](CellStyle& s) {
        s.background = PALE;
        s.valign = VAlign::top;
        s.padding = {10, 10, 7, 7};
    });
    table.add_rule(RuleKind::outline, whole_table(), 0.5f, BORDER);
    return table;
}

// The first row holds the column headings, then there is one row per item, in the order of
// `items`.
Table item_table(PdfDocument& doc, const Styles& st, const InvoiceRecord& inv,
                 const std::vector<LineItem>& items, const InvoiceVat& vat,
                 const tax::TaxBreakdown& breakdown) {
    // More than one VAT group: each line says its rate in a column of its own, made of the
    // description's and the receipt's room.
    const bool vat_column = breakdown.groups.size() > 1;
    // Each heading is marked for translation here and translated into the invoice's language
    // through document_text.
    const char* const DESCRIPTION = QT_TRANSLATE_NOOP("Document", "DESCRIPTION");
    const char* const UNIT_PRICE = QT_TRANSLATE_NOOP("Document", "UNIT PRICE / RATE");
    const char* const QUANTITY = QT_TRANSLATE_NOOP("Document", "QTY / HOURS");
    const char* const LINE_TOTAL = QT_TRANSLATE_NOOP("Document", "LINE TOTAL");
    const char* const RECEIPT = QT_TRANSLATE_NOOP("Document", "RECEIPT #");
    const auto heading = [&](const char* source) -> CellContent {
        return document_text(inv, source);
    };
    std::optional<Table> made;
    if (vat_column) {
        // The columns add up to 6.9 inches. The 0.6-inch VAT column takes 0.47 inch from the
        // description (2.47 down to 2.0) and 0.13 inch from the receipt (1.33 down to 1.2).
        made.emplace(std::vector<float>{inch(2.0), inch(1.14), inch(0.84), inch(0.6), inch(1.12),
                                        inch(1.2)});
        made->add_row({heading(DESCRIPTION), heading(UNIT_PRICE), heading(QUANTITY),
                       document_text(inv, QT_TRANSLATE_NOOP("Document", "VAT")),
                       heading(LINE_TOTAL), heading(RECEIPT)});
    } else {
        made.emplace(std::vector<float>{inch(2.47), inch(1.14), inch(0.84), inch(1.12), inch(1.33)});
        made->add_row({heading(DESCRIPTION), heading(UNIT_PRICE), heading(QUANTITY),
                       heading(LINE_TOTAL), heading(RECEIPT)});
    }
    Table& table = *made;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LineItem& item = items[i];
        // Description and receipt are paragraphs so that long values wrap. The amounts are plain
        // text, kept on one line by the styles below.
        std::vector<CellContent> row{
            Paragraph(doc, escape_markup(item.description), st.normal),
            currency(inv, item.unit_price),
            quantity_text(item.quantity, vat.line(i), inv.document_language)};
        // Index i reads breakdown.line_keys, so the breakdown must hold a key for every item.
        if (vat_column) row.push_back(line_vat_text(breakdown.line_keys[i], inv.document_language));
        row.push_back(currency(inv, item.line_total));
        row.push_back(Paragraph(doc, escape_markup(item.receipt_number), st.cell_text));
        table.add_row(std::move(row));
    }
    // The column index of LINE TOTAL; the VAT column pushes it from 3 to 4. The receipt column
    // after it is left out of the amount styles.
    const int last_amount = vat_column ? 4 : 3;
    // Keeps the heading row with the table, presumably repeating it on each page the table
    // continues onto.
    table.set_repeat_rows(1);
    table.style(whole_table(), [](CellStyle& s) {
        s.valign = VAlign::top;
        s.padding = {6, 6, 7, 7};
    });
    // A German or French heading longer than its column is set smaller; the English ones are
    // drawn as they always were.
    const bool shrink_headings = !english_document(inv.document_language);
    // The heading row gets its own colours, bold face and a 7.7-point size. Headings are shrunk
    // only in non-English documents.
    table.style(row_range(0), [shrink_headings](CellStyle& s) {
        s.background = NAVY;
        s.text_color = WHITE;
        s.face = FontFace::bold;
        s.font_size = 7.7f;
        s.shrink_to_fit = shrink_headings;
    });
    // The ranges read as first column, first row, last column, last row, with -1 for the final
    // row. This one centres the headings from UNIT PRICE through LINE TOTAL.
    table.style({1, 0, last_amount, 0}, [](CellStyle& s) { s.align = Align::center; });
    // Amounts and quantities keep one line each; a long one is set smaller to stay in its
    // column.
    table.style({1, 1, last_amount, -1}, [](CellStyle& s) {
        s.align = Align::right;
        s.shrink_to_fit = true;
    });
    // Item rows alternate by parity: row 1 white, row 2 pale, row 3 white, and so on. Row 0 is the
    // heading row and is left out.
    for (int row = 1; row < table.row_count(); ++row)
        table.style(row_range(row), [row](CellStyle& s) { s.background = row % 2 == 1 ? WHITE : PALE; });
    table.add_rule(RuleKind::grid, whole_table(), 0.4f, BORDER);
    return std::move(table);
}

// Lists the tax, then discount, total, paid and balance due, all right-aligned under the item
// table.
Table totals_table(const InvoiceRecord& inv, const tax::TaxBreakdown& breakdown) {
    // With VAT groups the labels name rates and amounts, so the label column is wider.
    const bool groups = breakdown.shows_groups();
    // The wider label column adds one inch to the table's width, giving 3.9 inches instead of 2.9.
    // Both fit inside FULL_WIDTH.
    Table table({groups ? inch(2.55) : inch(1.55), inch(1.35)});
    const auto label = [&](const char* source) -> CellContent {
        return document_text(inv, source);
    };
    table.add_row({label(QT_TRANSLATE_NOOP("Document", "Subtotal")), currency(inv, inv.subtotal)});
    if (groups) {
        // Allowances and charges change what the VAT is reckoned on, so they come first.
        for (const tax::AllowanceChargePart& part : breakdown.parts)
            table.add_row({allowance_charge_label(breakdown, part, inv.document_language),
                           (part.charge ? "+ " : "- ") +
                               currency(inv, static_cast<double>(part.amount_cents) / 100.0)});
        for (const tax::VatGroup& group : breakdown.groups)
            table.add_row({vat_group_label(inv, group), currency(inv, group.tax)});
    } else {
        table.add_row({document_sentence(
                           inv.document_language, QT_TRANSLATE_NOOP("Document", "Tax (%1%)"),
                           {document_number(inv.document_language, number_or_zero(inv.tax_rate))}),
                       currency(inv, inv.tax_amount)});
    }
    // This is the index the Total row will get, because Discount comes in between. Without groups,
    // Subtotal is row 0 and Tax is row 1, so row_count() is 2 and total_row is 3. Discount is then
    // row 2, Total row 3, Amount paid row 4 and BALANCE DUE row 5, which is total_row + 2.
    const int total_row = table.row_count() + 1;
    table.add_row(
        {label(QT_TRANSLATE_NOOP("Document", "Discount")), "- " + currency(inv, inv.discount)});
    table.add_row(
        {label(QT_TRANSLATE_NOOP("Document", "Total")), currency(inv, inv.total.value())});
    table.add_row(
        {label(QT_TRANSLATE_NOOP("Document", "Amount paid")), currency(inv, inv.amount_paid)});
    table.add_row({label(QT_TRANSLATE_NOOP("Document", "BALANCE DUE")),
                   currency(inv, inv.balance_due.value())});
    table.set_alignment(TableAlign::right);
    table.style(whole_table(), [](CellStyle& s) {
        s.align = Align::right;
        s.text_color = NAVY;
        s.padding = {6, 6, 6, 6};
        s.shrink_to_fit = true;
    });
    // total_row and total_row + 2 are only right as long as Discount is the sole row added between
    // the count and Total.
    table.style(row_range(total_row), [](CellStyle& s) { s.face = FontFace::bold; });
    table.style(row_range(total_row + 2), [](CellStyle& s) {
        s.face = FontFace::bold;
        s.text_color = WHITE;
        s.background = NAVY;
    });
    table.add_rule(RuleKind::line_above, row_range(total_row), 0.7f, GOLD);
    return table;
}

// A two-column box with one row for each of notes and payment terms that is not blank. The caller
// adds it only when at least one of them is not blank.
Table notes_box(PdfDocument& doc, const Styles& st, const InvoiceRecord& inv) {
    // The German and French headings ("ZAHLUNGSBEDINGUNGEN") are longer than the English.
    const bool english = english_document(inv.document_language);
    // Both layouts add up to 6.9 inches. The label column gains 0.55 inch for the longer German
    // and French headings.
    Table table({english ? inch(1.2) : inch(1.75), english ? inch(5.7) : inch(5.15)});
    const auto add = [&](const char* label, std::string_view text) {
        if (is_blank(text)) return;
        table.add_row({Paragraph(doc, "<b>" + word(inv, label) + "</b>", st.small),
                       Paragraph(doc, paragraph_text(invoice_rules::trim(text)), st.small)});
    };
    add(QT_TRANSLATE_NOOP("Document", "NOTES"), inv.notes);
    add(QT_TRANSLATE_NOOP("Document", "PAYMENT TERMS"), inv.payment_terms);
    table.style(whole_table(), [](CellStyle& s) {
        s.background = PALE;
        s.valign = VAlign::top;
        s.padding = {6, 6, 7, 7};
    });
    table.add_rule(RuleKind::outline, whole_table(), 0.4f, BORDER);
    return table;
}

void add_footer(PdfDocument& doc, PageFlow& flow, const Styles& st, const fs::path& brand_logo,
                const InvoiceRecord& inv) {
    const Paragraph text(
        doc,
        document_sentence(inv.document_language, QT_TRANSLATE_NOOP("Document", "Created with %1"),
                          {"<b>Zelvio Tallyforge</b>"}) +
            " \u2022 " +
            word(inv, QT_TRANSLATE_NOOP("Document", "Professional invoicing made simple")),
        st.footer);
    // exists() reports failures through `ec` rather than throwing. A path that cannot be checked
    // is treated like a missing logo, and the footer becomes the bare text.
    std::error_code ec;
    if (!fs::exists(brand_logo, ec)) {
        flow.add_paragraph(text);
        return;
    }
    // The mark is fitted into a 0.3-inch square (21.6 points) inside a 0.38-inch column. The text
    // column takes the rest, 0.38 + 6.52 = 6.9.
    const ImageBlock mark = embed(doc, fit_image(brand_logo, inch(0.3), inch(0.3), "The brand logo"));
    Table table({inch(0.38), inch(6.52)});
    table.add_row({mark, text});
    table.style(whole_table(), [](CellStyle& s) { s.valign = VAlign::middle; });
    table.style({1, 0, 1, 0}, [](CellStyle& s) { s.align = Align::right; });
    flow.add_table(table);
}

// Every character the page can show: the invoice's texts and the layout's own words
// (ASCII, the dash of a missing due date and the footer's bullet).
std::vector<char32_t> document_characters(const InvoiceRecord& inv,
                                          const std::vector<LineItem>& items,
                                          const InvoiceVat& vat) {
    // The layout's own characters, the em dash and the bullet, come first. Then come the 95
    // printable ASCII characters from 0x20 to 0x7E, which cover the English words and the amounts.
    std::vector<char32_t> characters{U'\u2014', U'\u2022'};
    for (char32_t c = 0x20; c < 0x7F; ++c) characters.push_back(c);
    const auto add = [&](const std::string& text) {
        // Printable ASCII and line breaks are in already: most texts need no decoding.
        if (std::all_of(text.begin(), text.end(), [](char c) {
                // Tab and carriage return are accepted here even though they are not added to the
                // set, so a text made of ASCII plus those characters adds nothing.
                return (c >= 0x20 && c < 0x7F) || c == '\n' || c == '\t' || c == '\r';
            }))
            return;
        const std::vector<char32_t> more = code_points(text);
        characters.insert(characters.end(), more.begin(), more.end());
    };
    for (const std::string* text :
         {&inv.invoice_number, &inv.invoice_date, &inv.due_date, &inv.business_name,
          &inv.business_address, &inv.business_phone, &inv.business_email, &inv.business_website,
          &inv.customer_name, &inv.customer_address, &inv.customer_phone, &inv.customer_email,
          &inv.currency_symbol, &inv.status, &inv.notes, &inv.payment_terms})
        add(*text);
    for (const LineItem& item : items) {
        add(item.description);
        add(item.receipt_number);
    }
    for (const AllowanceCharge& entry : vat.allowances_charges) add(entry.reason);
    // The German and French words and amounts: Latin-1's letters, the no-break space, the
    // apostrophe and the euro sign.
    if (!english_document(inv.document_language)) {
        // Adds the 96 characters from 0xA0 to 0xFF, then the typographic apostrophe and the euro
        // sign.
        for (char32_t c = 0xA0; c <= 0xFF; ++c) characters.push_back(c);
        characters.insert(characters.end(), {U'\u2019', U'\u20AC'});
    }
    // The texts may repeat characters, so the list is sorted and duplicates are dropped. This
    // leaves each character once, in ascending order.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

}  // namespace

// Reports failures with the generic label "The image"; the exporter's own blocks pass more
// specific names.
ScaledImage _scaled_image(const fs::path& path, double max_width, double max_height) {
    return fit_image(path, max_width, max_height, "The image");
}

std::string invoice_pdf_bytes(const InvoiceRecord& inv, const std::vector<LineItem>& items,
                              const fs::path& brand_logo, FontSource fonts, PaperSize paper,
                              const PaymentCode* payment_code, const InvoiceVat& vat,
                              const std::optional<database::CreditLink>& credit) {
    // Amounts are checked before the breakdown is reckoned from them, and the breakdown's totals
    // are checked again afterwards.
    require_finite_amounts(inv, items);
    const tax::TaxBreakdown breakdown = tax::compute_breakdown(inv, items, vat);
    invoice_rules::require_finite(breakdown.totals);
    const DocumentHeading heading = document_heading(credit, inv.document_language);
    std::vector<char32_t> characters = document_characters(inv, items, vat);
    // The heading's corrects line is drawn too, so its characters join the set. The set is sorted
    // and deduplicated again to keep it in order.
    if (!heading.corrects.empty()) {
        const std::vector<char32_t> more = code_points(heading.corrects);
        characters.insert(characters.end(), more.begin(), more.end());
        std::sort(characters.begin(), characters.end());
        characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    }
    // An invoice whose texts the standard fonts show is drawn with them, as it always was;
    // any other carries fonts that show its texts.
    if (fonts == FontSource::standard && !PdfDocument::standard_fonts_show(characters))
        fonts = FontSource::embedded;
    PdfDocument doc(fonts, characters);
    const Styles st;
    // An empty invoice number makes the title the translated word for invoice.
    doc.set_info(inv.invoice_number.empty()
                     ? document_text(inv, QT_TRANSLATE_NOOP("Document", "Invoice"))
                     : inv.invoice_number,
                 "Zelvio", "Zelvio Tallyforge");
    const std::optional<fs::path> logo = resolve_logo(inv);

    // The blocks are added in their order from the top of the page down. Each spacer is the gap
    // below the block before it.
    PageFlow flow(doc, page_geometry(paper));
    Table header = header_table(doc, st, inv, logo, heading);
    flow.add_table(header);
    flow.add_spacer(inch(0.12));
    Table rule = teal_rule();
    flow.add_table(rule);
    flow.add_spacer(inch(0.18));
    Table bill_to = bill_to_box(doc, st, inv);
    flow.add_table(bill_to);
    flow.add_spacer(inch(0.22));
    Table lines = item_table(doc, st, inv, items, vat, breakdown);
    flow.add_table(lines);
    flow.add_spacer(inch(0.18));
    Table totals = totals_table(inv, breakdown);
    // With a payment code, add_totals_with_code places the totals; otherwise the totals table is
    // added alone.
    if (payment_code)
        add_totals_with_code(doc, flow, totals, *payment_code,
                             document_text(inv, QT_TRANSLATE_NOOP("Document", "Scan to pay")));
    else
        flow.add_table(totals);
    // Without notes or payment terms the box would have no rows, so it and its spacer are both
    // left out.
    if (!is_blank(inv.notes) || !is_blank(inv.payment_terms)) {
        flow.add_spacer(inch(0.22));
        Table notes = notes_box(doc, st, inv);
        flow.add_table(notes);
    }
    flow.add_spacer(inch(0.25));
    add_footer(doc, flow, st, brand_logo, inv);
    // Runs only after every block has been added to the flow, because the bytes are the laid-out
    // document.
    return doc.bytes();
}

void export_invoice_pdf(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                        const fs::path& output_path, PaperSize paper,
                        const std::optional<database::CreditLink>& credit) {
    // Uses an empty InvoiceVat, so the invoice is exported with no VAT data.
    export_invoice_pdf_with_vat(invoice, items, InvoiceVat{}, output_path, paper, credit);
}

void export_invoice_pdf_with_vat(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                 const InvoiceVat& vat, const fs::path& output_path,
                                 PaperSize paper, const std::optional<database::CreditLink>& credit) {
    // Creates the parent folder first so that writing to a new folder does not fail. The bytes are
    // built in full before the file is written.
    create_parent_folder(output_path);
    write_output_file(output_path, invoice_pdf_bytes(invoice, items, app_paths::default_logo(),
                                                     FontSource::standard, paper, nullptr, vat,
                                                     credit));
}

void export_invoice_pdf_with_code(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                  const InvoiceVat& vat, const fs::path& output_path,
                                  PaperSize paper, const PaymentCode& payment_code) {
    create_parent_folder(output_path);
    // Passes no credit link, so this path always prints the plain invoice heading.
    write_output_file(output_path,
                      invoice_pdf_bytes(invoice, items, app_paths::default_logo(),
                                        FontSource::standard, paper, &payment_code, vat));
}

}  // namespace tallyforge::exporters

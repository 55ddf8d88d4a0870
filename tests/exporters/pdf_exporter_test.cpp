// The PDF invoice, read back as a viewer reads it: pages, fonts, document information, the
// text in reading order, where things stand on the page and the colours drawn.
#include "exporters/pdf_exporter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <fstream>
#include <system_error>

#include <sys/stat.h>

#include "core/errors.h"
#include "support/export_samples.h"
#include "support/pdf_reader.h"
#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using testing::PdfPixel;
using testing::PdfReader;
using testing::PdfWord;
using testing::sample_invoice;
using testing::sample_items;

// Usable area of the page, in points from the top left.
constexpr double USABLE_LEFT = 45.6, USABLE_RIGHT = 566.4, USABLE_TOP = 38.4, USABLE_BOTTOM = 746.4;
// 6.9 in is 496.8 pt; centred on the 612 pt Letter width, that gives (612 - 496.8) / 2 = 57.6 on
// the left and 57.6 + 496.8 = 554.4 on the right.
constexpr double ITEM_LEFT = 57.6, ITEM_RIGHT = 554.4;  // 6.9 in centred

// Each test gets a fresh temporary home; every file the helpers write lives under its root, so
// tests share nothing on disk.
class PdfInvoice : public ::testing::Test {
protected:
    fs::path path(const std::string& name) const { return home_.root() / name; }

    // Renders in memory without writing a file. The default brand path names nothing, so the
    // footer is drawn without a brand logo unless a test passes one.
    PdfReader render(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                     const fs::path& brand_logo = "/nonexistent/brand.png") const {
        return PdfReader(invoice_pdf_bytes(invoice, items, brand_logo));
    }

    // A PNG of one colour, or a text file pretending to be one.
    fs::path write_png(const std::string& name, int w, int h, QColor color) const {
        // Saving is checked with EXPECT, so a failed save is reported while the path is still
        // returned for the test to go on.
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        const fs::path file = path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
        return file;
    }
    // A file with an image-like name but text content, used for the unreadable-logo cases.
    fs::path write_text(const std::string& name, const std::string& text) const {
        const fs::path file = path(name);
        std::ofstream(file) << text;
        return file;
    }

    testing::TempHome home_;
};

// The page's text as a viewer copies it, one entry per non-empty line, blanks squeezed.
std::vector<std::string> lines_of(const std::string& text) {
    // Lines are split on '\n' only. For "a\n\nb" the result is {"a", "b"}, because the empty
    // middle line is dropped after squeezing.
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop runs while start <= size so that a last line without a trailing newline is still
    // taken. find returns npos there, min clamps it to size, and start becomes size + 1, which
    // ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = testing::squeeze_blanks(text.substr(start, end - start));
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Pages are appended in page order, so an index into the result follows reading order across the
// whole document.
std::vector<std::string> all_lines(const PdfReader& pdf) {
    std::vector<std::string> lines;
    for (int page = 0; page < pdf.page_count(); ++page) {
        const std::vector<std::string> more = lines_of(pdf.page_text(page));
        lines.insert(lines.end(), more.begin(), more.end());
    }
    return lines;
}

// nth is decremented only on matching words, so nth = 1 returns the second match. When nothing
// matches, a failure is recorded and a static placeholder is returned, so the caller keeps a valid
// reference and the test goes on.
const PdfWord& word(const std::vector<PdfWord>& words, const std::string& text, int nth = 0) {
    for (const PdfWord& w : words)
        if (w.text == text && nth-- == 0) return w;
    static const PdfWord none{"<missing>", "", 0, -1, -1, 0, 0};
    ADD_FAILURE() << "no word " << text;
    return none;
}

int count_words(const PdfReader& pdf, const std::string& text) {
    int n = 0;
    for (int page = 0; page < pdf.page_count(); ++page)
        for (const PdfWord& w : pdf.words(page)) n += w.text == text;
    return n;
}

// rgb is packed as 0xRRGGBB; 0xC80000, for example, is r 200, g 0, b 0. Each channel may differ by
// up to 3 to allow for rasteriser rounding.
bool is_color(PdfPixel p, unsigned rgb) {
    const auto close = [](int a, unsigned b) { return std::abs(a - static_cast<int>(b)) <= 3; };
    return close(p.r, (rgb >> 16) & 0xFF) && close(p.g, (rgb >> 8) & 0xFF) && close(p.b, rgb & 0xFF);
}

constexpr unsigned NAVY = 0x102A43, TEAL = 0x00A6A6, PALE = 0xF3F7FA, WHITE = 0xFFFFFF, GOLD = 0xF2B134;

// Every word on every page must lie inside the usable frame, with 0.5 pt of slack on each edge for
// measuring error.
void expect_inside_usable_area(const PdfReader& pdf) {
    for (int page = 0; page < pdf.page_count(); ++page)
        for (const PdfWord& w : pdf.words(page)) {
            EXPECT_GE(w.left, USABLE_LEFT - 0.5) << w.text << " on page " << page;
            EXPECT_LE(w.left + w.width, USABLE_RIGHT + 0.5) << w.text << " on page " << page;
            EXPECT_GE(w.top, USABLE_TOP - 0.5) << w.text << " on page " << page;
            EXPECT_LE(w.top + w.height, USABLE_BOTTOM + 0.5) << w.text << " on page " << page;
        }
}

TEST_F(PdfInvoice, WritesALetterPageWithStandardFontsAndDocumentInformation) {
    const fs::path out = path("Documents/new/folder/invoice.pdf");
    // None of the folders on this path exist yet, so the export has to create them.
    export_invoice_pdf(sample_invoice(), sample_items(), out, PaperSize::letter);
    const PdfReader pdf = PdfReader::from_file(out);
    // Letter in points is 8.5 x 72 by 11 x 72, that is 612 by 792.
    ASSERT_EQ(pdf.page_count(), 1);
    EXPECT_DOUBLE_EQ(pdf.page_width(0), 612);
    EXPECT_DOUBLE_EQ(pdf.page_height(0), 792);
    EXPECT_EQ(pdf.title(), "INV-20240315-0001");
    EXPECT_EQ(pdf.author(), "Zelvio");
    EXPECT_EQ(pdf.creator(), "Zelvio Tallyforge");
    std::vector<std::string> fonts;
    for (const testing::PdfFont& font : pdf.fonts()) {
        // Text that needs only WinAnsi characters is set in the standard fonts, which are
        // referenced and not embedded.
        EXPECT_FALSE(font.embedded) << font.name;
        fonts.push_back(font.name);
    }
    std::sort(fonts.begin(), fonts.end());
    EXPECT_EQ(fonts, (std::vector<std::string>{"Helvetica", "Helvetica-Bold"}));

    // Writing again replaces the file.
    InvoiceRecord other = sample_invoice();
    // A title with non-Latin-1 characters must round-trip through the document information
    // unchanged.
    other.invoice_number = "INV-\u00c9T\u00c9-\u20ac1";
    export_invoice_pdf(other, sample_items(), out, PaperSize::letter);
    EXPECT_EQ(PdfReader::from_file(out).title(), "INV-\u00c9T\u00c9-\u20ac1");
    other.invoice_number.clear();
    // An empty invoice number falls back to the title "Invoice".
    EXPECT_EQ(render(other, sample_items()).title(), "Invoice");
}

// On A4 every page is A4, every word stays inside the narrower frame (the same margins as on
// Letter), and the invoice reads the same; the longer page holds more lines.
TEST_F(PdfInvoice, A4PaperLaysEveryPageOutOnA4) {
    // A4 is 210 by 297 mm, that is 595.276 by 841.89 pt.
    constexpr double A4_WIDTH = 595.276, A4_HEIGHT = 841.89;
    const fs::path out = path("a4.pdf");
    export_invoice_pdf(sample_invoice(), testing::many_items(70), out, PaperSize::a4);
    const PdfReader a4 = PdfReader::from_file(out);
    const PdfReader letter = render(sample_invoice(), testing::many_items(70));
    ASSERT_GE(a4.page_count(), 2);
    EXPECT_LE(a4.page_count(), letter.page_count());
    for (int page = 0; page < a4.page_count(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_NEAR(a4.page_width(page), A4_WIDTH, 0.01);
        EXPECT_NEAR(a4.page_height(page), A4_HEIGHT, 0.01);
        for (const PdfWord& w : a4.words(page)) {
            EXPECT_GE(w.left, USABLE_LEFT - 0.5) << w.text;
            // The right limit mirrors the left margin across the A4 width.
            EXPECT_LE(w.left + w.width, A4_WIDTH - USABLE_LEFT + 0.5) << w.text;
            EXPECT_GE(w.top, USABLE_TOP - 0.5) << w.text;
            // The bottom margin stays Letter's 792 - 746.4 = 45.6 pt, which places A4's limit at
            // 841.89 - 45.6 = 796.29.
            EXPECT_LE(w.top + w.height, A4_HEIGHT - (792 - USABLE_BOTTOM) + 0.5) << w.text;
        }
    }
    // The same lines, apart from the header repeated on each further page.
    std::vector<std::string> a4_lines = all_lines(a4), letter_lines = all_lines(letter);
    // The repeated table header appears once per page, and the two sizes break pages differently.
    // Every copy is removed from both lists, the first included, so only the content is compared.
    for (auto* lines : {&a4_lines, &letter_lines})
        std::erase(*lines, "DESCRIPTION UNIT PRICE / RATE QTY / HOURS LINE TOTAL RECEIPT #");
    EXPECT_EQ(a4_lines, letter_lines);
    // Each of the 70 rows contributes one "Service" word, so none is lost or drawn twice at a page
    // break.
    EXPECT_EQ(count_words(a4, "Service"), 70);
}

TEST_F(PdfInvoice, OnePageReadsInOrderWithEveryBlock) {
    const PdfReader pdf = render(sample_invoice(), sample_items());
    const std::vector<std::string> expected{
        "Harbor Lights Studio",
        "12 Quay Road",
        "Portside",
        "INVOICE",
        "555-0100",
        "hello@harborlights.example",
        "harborlights.example",
        "Invoice # INV-20240315-0001",
        "Invoice date 2024-03-15",
        "Due date 2024-04-14",
        "BILL TO",
        "Ada Fenwick Status",
        "4 Mill Lane Unpaid",
        "Eastbrook",
        "555-0199",
        "ada@example.com",
        "DESCRIPTION UNIT PRICE / RATE QTY / HOURS LINE TOTAL RECEIPT #",
        "Logo design $75.00 2 $150.00 R-17",
        "Subtotal $150.00",
        "Tax (8.25%) $12.38",
        "Discount - $0.00",
        "Total $162.38",
        "Amount paid $0.00",
        "BALANCE DUE $162.38",
        "NOTES Thanks for the quick turnaround.",
        "PAYMENT TERMS Net 30",
        "Created with Zelvio Tallyforge \u2022 Professional invoicing made simple",
    };
    // The status label and value share lines with the customer block, as the bill-to box sets them
    // in two columns.
    EXPECT_EQ(lines_of(pdf.page_text(0)), expected);

    const std::vector<PdfWord> words = pdf.words(0);
    const struct {
        std::string text;
        std::string font;
        double size;
    } fonts[] = {
        {"Harbor", "Helvetica-Bold", 9.5}, {"Quay", "Helvetica", 9.5},
        {"INVOICE", "Helvetica-Bold", 24}, {"#", "Helvetica-Bold", 9.5},
        {"INV-20240315-0001", "Helvetica", 9.5}, {"BILL", "Helvetica-Bold", 9},
        {"Fenwick", "Helvetica", 9.5}, {"Status", "Helvetica-Bold", 9.5},
        {"Unpaid", "Helvetica", 9.5}, {"DESCRIPTION", "Helvetica-Bold", 7.7},
        {"design", "Helvetica", 9.5}, {"$75.00", "Helvetica", 10},
        {"R-17", "Helvetica", 10}, {"Subtotal", "Helvetica", 10},
        {"Total", "Helvetica-Bold", 10}, {"BALANCE", "Helvetica-Bold", 10},
        {"NOTES", "Helvetica-Bold", 8}, {"turnaround.", "Helvetica", 8},
        {"Created", "Helvetica", 8}, {"Tallyforge", "Helvetica-Bold", 8},
    };
    // Each sampled word stands for its block's font and size; sizes are compared within 0.01 pt.
    for (const auto& f : fonts) {
        const PdfWord& w = word(words, f.text);
        EXPECT_EQ(w.font, f.font) << f.text;
        EXPECT_NEAR(w.font_size, f.size, 0.01) << f.text;
    }
    expect_inside_usable_area(pdf);
}

TEST_F(PdfInvoice, BlocksStandWhereTheLayoutPutsThem) {
    const PdfReader pdf = render(sample_invoice(), sample_items());
    const std::vector<PdfWord> words = pdf.words(0);
    // Without a logo the business paragraph starts at the header's left padding, the title
    // and the meta lines end at the right padding of the 6.9 in wide header.
    EXPECT_NEAR(word(words, "Harbor").left, ITEM_LEFT + 6, 0.5);
    const PdfWord& title = word(words, "INVOICE");
    EXPECT_NEAR(title.left + title.width, ITEM_RIGHT - 6, 0.5);
    const PdfWord& number = word(words, "INV-20240315-0001");
    EXPECT_NEAR(number.left + number.width, ITEM_RIGHT - 6, 0.5);
    // Bill-to box: 10 pt padding; status right aligned.
    EXPECT_NEAR(word(words, "Ada").left, ITEM_LEFT + 10, 0.5);
    const PdfWord& status = word(words, "Unpaid");
    EXPECT_NEAR(status.left + status.width, ITEM_RIGHT - 10, 0.5);
    // Item table: money right aligned in their columns, receipt left aligned.
    const PdfWord& price = word(words, "$75.00");
    // The price column's right padding: 57.6 + 2.47 x 72 + 1.14 x 72 - 6 = 57.6 + 177.84 + 82.08 -
    // 6 = 311.52.
    EXPECT_NEAR(price.left + price.width, ITEM_LEFT + 2.47 * 72 + 1.14 * 72 - 6, 0.5);
    // The receipt column starts after 2.47 + 1.14 + 0.84 + 1.12 = 5.57 in, that is 401.04 pt; 57.6
    // + 401.04 + 6 = 464.64.
    EXPECT_NEAR(word(words, "R-17").left, ITEM_LEFT + (2.47 + 1.14 + 0.84 + 1.12) * 72 + 6, 0.5);
    // The totals table is flush with the usable width's right edge.
    const PdfWord& balance = word(words, "$162.38", 1);
    EXPECT_NEAR(balance.left + balance.width, USABLE_RIGHT - 6, 0.5);
    // The footer paragraph without the brand logo: right aligned across the usable width.
    const PdfWord& simple = word(words, "simple");
    EXPECT_NEAR(simple.left + simple.width, USABLE_RIGHT, 0.5);

    // Colours: teal rule, pale bill-to box, navy header row, gold line, navy balance row.
    const double rule_y = word(words, "Due").top + 20;  // below the meta lines
    double y = rule_y;
    while (y < rule_y + 30 && !is_color(pdf.pixel(0, 300, y), TEAL)) y += 0.5;
    EXPECT_LT(y, rule_y + 30) << "no teal rule below the header";
    EXPECT_TRUE(is_color(pdf.pixel(0, 300, word(words, "BILL").top + 2), PALE));
    EXPECT_TRUE(is_color(pdf.pixel(0, 200, word(words, "DESCRIPTION").top + 2), NAVY));
    // The first item row is white, matching the odd-row colour the long-list test checks.
    EXPECT_TRUE(is_color(pdf.pixel(0, 200, word(words, "design").top + 2), WHITE));
    EXPECT_TRUE(is_color(pdf.pixel(0, 480, word(words, "BALANCE").top + 2), NAVY));
    EXPECT_TRUE(is_color(pdf.pixel(0, 300, word(words, "NOTES").top + 2), PALE));
    const double total_top = word(words, "Total").top;
    bool gold = false;
    // The gold line must lie within the 12 pt above the top of the word "Total".
    for (double gy = total_top - 12; gy < total_top && !gold; gy += 0.5) gold = is_color(pdf.pixel(0, 450, gy), GOLD);
    EXPECT_TRUE(gold) << "no gold line above the Total row";
}

TEST_F(PdfInvoice, EmptyAndZeroValuesShowTheirFallbacks) {
    InvoiceRecord inv = sample_invoice();
    inv.due_date = "";
    inv.business_name = "";
    inv.business_address = inv.business_phone = inv.business_email = "  ";
    inv.business_website = "";
    inv.customer_name = inv.customer_address = inv.customer_phone = inv.customer_email = " ";
    inv.tax_rate = 0;
    inv.tax_amount = 0;
    inv.discount = 0;
    // Total and balance are set through ClampedAmount rather than plain numbers.
    inv.total = ClampedAmount::whole_zero();
    inv.balance_due = ClampedAmount::whole_zero();
    inv.subtotal = 0;
    // Item fields in order are description, unit price, quantity, line total and receipt, as the
    // expected lines below show; for example, "Half" prices 0.5 at quantity 1.5.
    const std::vector<LineItem> items{{"Whole", 2.0, 2.0, 4.0, ""},
                                      {"Half", 0.5, 1.5, 0.75, ""},
                                      {"Big", 1.0, 1234567.0, 1234567.0, ""},
                                      {"Rate", 10, 8.25, 82.5, ""}};
    const std::vector<std::string> lines = lines_of(render(inv, items).page_text(0));
    EXPECT_TRUE(contains(lines, "Business Name"));
    EXPECT_TRUE(contains(lines, "Due date \u2014"));
    // With every customer field blank, only the placeholder is shown, and the status label still
    // shares its line.
    EXPECT_TRUE(contains(lines, "Customer information not provided Status"));
    EXPECT_TRUE(contains(lines, "Whole $2.00 2 $4.00"));
    EXPECT_TRUE(contains(lines, "Half $0.50 1.5 $0.75"));
    // The quantity is printed with six significant digits, so 1234567 becomes 1.23457e+06, while
    // the money amounts keep every digit and their thousands separators.
    EXPECT_TRUE(contains(lines, "Big $1.00 1.23457e+06 $1,234,567.00"));
    EXPECT_TRUE(contains(lines, "Rate $10.00 8.25 $82.50"));
    EXPECT_TRUE(contains(lines, "Tax (0%) $0.00"));
    EXPECT_TRUE(contains(lines, "Discount - $0.00"));
    EXPECT_TRUE(contains(lines, "Total $0.00"));
    EXPECT_TRUE(contains(lines, "BALANCE DUE $0.00"));

    // A negative zero (a tax rate typed as -0) is shown as 0, never as -0.
    inv.tax_rate = -0.0;
    std::vector<LineItem> negative_zero = items;
    // A quantity of -0.0 must print as "0" in the row, as the tax rate does.
    negative_zero[0].quantity = -0.0;
    const std::vector<std::string> zero_lines = lines_of(render(inv, negative_zero).page_text(0));
    EXPECT_TRUE(contains(zero_lines, "Tax (0%) $0.00"));
    EXPECT_TRUE(contains(zero_lines, "Whole $2.00 0 $4.00"));
}

TEST_F(PdfInvoice, NotesAndTermsBoxHoldsOnlyWhatIsThere) {
    InvoiceRecord inv = sample_invoice();
    // Notes made only of blanks and newlines leave out the whole NOTES block. The terms are
    // trimmed at both ends but keep their inner newline.
    inv.notes = "  \n ";
    inv.payment_terms = "  Net 14\nBank: 12-34  ";
    std::vector<std::string> lines = lines_of(render(inv, sample_items()).page_text(0));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "NOTES"), 0);
    ASSERT_GE(lines.size(), 3u);
    // Counting from the end, the two terms lines come just before the footer, which is last.
    EXPECT_EQ(lines[lines.size() - 3], "PAYMENT TERMS Net 14");
    EXPECT_EQ(lines[lines.size() - 2], "Bank: 12-34");

    inv.payment_terms = "";
    const PdfReader pdf = render(inv, sample_items());
    lines = lines_of(pdf.page_text(0));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "BALANCE DUE $162.38");
    EXPECT_EQ(lines.back(), "Created with Zelvio Tallyforge \u2022 Professional invoicing made simple");
    // 0.25 in between the totals table and the footer, nothing else: from the top of
    // "BALANCE" (7.2 pt above its baseline) to its row's bottom is 7.2 + 8 pt, then the
    // spacer of 18 pt, then the footer's baseline 8 pt down, whose text rises 5.7 pt.
    const std::vector<PdfWord> words = pdf.words(0);
    EXPECT_NEAR(word(words, "Created").top - word(words, "BALANCE").top, 7.2 + 8 + 18 + 8 - 5.7, 0.5);
}

TEST_F(PdfInvoice, MultiLineTextKeepsItsLines) {
    InvoiceRecord inv = sample_invoice();
    // The blank line inside the address is dropped by lines_of, so only North Quay's presence is
    // checked, not its position.
    inv.business_address = "Unit 4\nDock Street\n\nNorth Quay";
    inv.notes = "First line\nSecond line";
    const std::vector<std::string> lines = lines_of(render(inv, sample_items()).page_text(0));
    const auto at = [&](const std::string& line) {
        // Returns the line's index, or lines.size() when it is absent.
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_EQ(at("Dock Street"), at("Unit 4") + 1);
    EXPECT_LT(at("North Quay"), static_cast<long>(lines.size()));
    // The first notes line shares its line with the NOTES label; the second follows directly.
    EXPECT_EQ(at("Second line"), at("NOTES First line") + 1);
}

TEST_F(PdfInvoice, MarkupCharactersInUserTextPrintAsTyped) {
    InvoiceRecord inv = sample_invoice();
    // Tags, entities and ampersands are mixed into each kind of user text. They must come back
    // exactly as typed and must not be read as markup.
    inv.business_name = "Smith <b>&</b> Sons";
    inv.customer_name = "A & B <Ltd>";
    inv.customer_address = "<br/>Nowhere &amp; Co";
    inv.status = "Paid</font><b>";
    inv.notes = "x < y && z > 2 <font color='#FF0000'>red?</font>";
    std::vector<LineItem> items = sample_items();
    items[0].description = "<i>Widget</i> & \"co\" <b>";
    items[0].receipt_number = "<R&D>";
    const PdfReader pdf = render(inv, items);
    const std::vector<std::string> lines = lines_of(pdf.page_text(0));
    EXPECT_TRUE(contains(lines, "Smith <b>&</b> Sons"));
    EXPECT_TRUE(contains(lines, "A & B <Ltd> Status"));
    EXPECT_TRUE(contains(lines, "<br/>Nowhere &amp; Co Paid</font><b>"));
    EXPECT_TRUE(contains(lines, "<i>Widget</i> & \"co\" <b> $75.00 2 $150.00 <R&D>"));
    EXPECT_TRUE(contains(lines, "NOTES x < y && z > 2 <font color='#FF0000'>red?</font>"));
    // Typed tags change no font: the name is bold all through, the customer not at all.
    const std::vector<PdfWord> words = pdf.words(0);
    EXPECT_EQ(word(words, "Sons").font, "Helvetica-Bold");
    EXPECT_EQ(word(words, "<Ltd>").font, "Helvetica");
}

// Text beyond the standard fonts' WinAnsi characters is drawn with fonts embedded as
// subsets of the document's characters, and copying the page gives the characters back;
// what no installed font has is drawn as a visible replacement character.
TEST_F(PdfInvoice, TextBeyondWinAnsiIsDrawnInEmbeddedFontsAndReadsBack) {
    struct Case {
        const char* name;
        std::string customer;
        std::string shown;   // the line as a reader copies it
        std::string family;  // of the embedded faces' names
    };
    const std::vector<Case> cases = {
        {"Polish and Czech", "\u0141\u00f3d\u017a \u0142\u0105ka \u0158\u00ed\u0161",
         "\u0141\u00f3d\u017a \u0142\u0105ka \u0158\u00ed\u0161", "LiberationSans"},
        {"Greek and Cyrillic", "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u041c\u043e\u0441\u043a\u0432\u0430",
         "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u041c\u043e\u0441\u043a\u0432\u0430", "LiberationSans"},
        {"Hebrew words in typed order", "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd",
         "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", "DejaVuSans"},
        {"Arabic words in typed order", "\u0634\u0631\u0643\u0629 \u0645\u0631\u062d\u0628\u0627",
         "\u0634\u0631\u0643\u0629 \u0645\u0631\u062d\u0628\u0627", "DejaVuSans"},
        {"emoji and Chinese, which no font has", "Zo\u00eb \U0001F600 \u6f22",
         "Zo\u00eb \ufffd \ufffd", "DejaVuSans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceRecord inv = sample_invoice();
        inv.currency_symbol = "\u20ac";
        inv.customer_name = c.customer;
        const PdfReader pdf = render(inv, sample_items());
        // Readers mark a right-to-left stretch they copy (U+202B ... U+202C); the marks are
        // not the text.
        std::string text = pdf.page_text(0);
        // Each mark is three bytes in UTF-8, hence erase(at, 3).
        for (const char* mark : {"\u202b", "\u202c"})
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, 3);
        const std::vector<std::string> lines = lines_of(text);
        EXPECT_TRUE(contains(lines, c.shown + " Status")) << text;
        EXPECT_TRUE(contains(lines, "BALANCE DUE \u20ac162.38"));
        const std::vector<testing::PdfFont> fonts = pdf.fonts();
        // Exactly two fonts, each embedded. A subset's name starts with a six-letter tag followed
        // by '+', so name[6] is the '+'.
        ASSERT_EQ(fonts.size(), 2u);
        for (const testing::PdfFont& font : fonts) {
            EXPECT_TRUE(font.embedded) << font.name;
            EXPECT_EQ(font.name[6], '+') << font.name;
            EXPECT_NE(font.name.find(c.family), std::string::npos) << font.name;
        }
    }
}

TEST_F(PdfInvoice, LongItemListContinuesUnderARepeatedHeader) {
    const std::vector<LineItem> items = testing::many_items(70);
    const PdfReader pdf = render(sample_invoice(), items);
    // Seventy rows at least fill three Letter pages.
    ASSERT_GE(pdf.page_count(), 3);
    const std::string header = "DESCRIPTION UNIT PRICE / RATE QTY / HOURS LINE TOTAL RECEIPT #";
    for (int page = 1; page < pdf.page_count(); ++page) {
        const std::vector<std::string> lines = lines_of(pdf.page_text(page));
        ASSERT_FALSE(lines.empty());
        const bool has_rows = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("Service line", 0) == 0;
        });
        // A page that holds only the totals, notes or footer has no table rows, so no header is
        // expected on it.
        if (!has_rows) continue;
        EXPECT_EQ(lines.front(), header) << "page " << page;
        // The header row is navy on every page.
        EXPECT_TRUE(is_color(pdf.pixel(page, 200, word(pdf.words(page), "DESCRIPTION").top + 2), NAVY));
    }
    // Every line once, in order, then the totals and the footer once, at the end.
    const std::vector<std::string> lines = all_lines(pdf);
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        if (line.rfind("Service line ", 0) == 0) rows.push_back(line.substr(0, line.find(" $")));
    ASSERT_EQ(rows.size(), 70u);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)], "Service line " + std::to_string(i + 1));
    const auto last_row = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
        return l.rfind("Service line 70 ", 0) == 0;
    });
    const auto subtotal = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Subtotal", 0) == 0;
    });
    // rend() - last_row - 1 turns the reverse iterator into a forward index. With 10 lines and the
    // last row at index 7, last_row is rbegin() + 2, so 10 - 2 - 1 = 7. Subtotal must come after
    // it.
    EXPECT_GT(subtotal - lines.begin(), lines.rend() - last_row - 1);
    EXPECT_EQ(count_words(pdf, "Created"), 1);
    EXPECT_EQ(lines.back(), "Created with Zelvio Tallyforge \u2022 Professional invoicing made simple");

    // Rows alternate white and pale by their place in the invoice, on every page.
    for (int page = 0; page < pdf.page_count(); ++page) {
        const std::vector<PdfWord> words = pdf.words(page);
        for (std::size_t i = 0; i + 2 < words.size(); ++i) {
            if (words[i].text != "Service" || words[i + 1].text != "line") continue;
            const int n = std::stoi(words[i + 2].text);
            EXPECT_TRUE(is_color(pdf.pixel(page, 200, words[i].top + 2), n % 2 ? WHITE : PALE))
                << "line " << n;
        }
    }
    expect_inside_usable_area(pdf);
}

TEST_F(PdfInvoice, TextTallerThanAPageIsSplitAcrossPagesWithNothingLost) {
    InvoiceRecord inv = sample_invoice();
    inv.notes.clear();
    // Ninety note lines are taller than one page, so the notes box must split.
    for (int i = 1; i <= 90; ++i) inv.notes += "Note line " + std::to_string(i) + "\n";
    std::vector<LineItem> items = sample_items();
    std::string description;
    // A 400-word description puts one cell taller than a page into a single row.
    for (int i = 1; i <= 400; ++i) description += "word" + std::to_string(i) + " ";
    items.push_back({description, 1, 1, 1, "R-2"});
    items.push_back({"Last item", 1, 1, 1, ""});
    const PdfReader pdf = render(inv, items);
    ASSERT_GE(pdf.page_count(), 3);
    expect_inside_usable_area(pdf);

    std::vector<std::string> words;
    for (int page = 0; page < pdf.page_count(); ++page)
        for (const PdfWord& w : pdf.words(page)) words.push_back(w.text);
    const auto position = [&](const std::string& text) {
        // Each word must appear exactly once, so a split neither repeats nor drops text at the
        // page edge.
        EXPECT_EQ(std::count(words.begin(), words.end(), text), 1) << text;
        return std::find(words.begin(), words.end(), text) - words.begin();
    };
    long previous = -1;
    for (int i = 1; i <= 400; ++i) {
        const long at = position("word" + std::to_string(i));
        EXPECT_GT(at, previous) << "word" << i;
        previous = at;
    }
    EXPECT_EQ(count_words(pdf, "R-2"), 1);
    EXPECT_EQ(count_words(pdf, "Last"), 1);
    std::vector<std::string> note_lines;
    for (const std::string& line : all_lines(pdf))
        if (line.find("Note line ") != std::string::npos) note_lines.push_back(line);
    ASSERT_EQ(note_lines.size(), 90u);
    EXPECT_EQ(note_lines.front(), "NOTES Note line 1");
    for (int i = 2; i <= 90; ++i) EXPECT_EQ(note_lines[static_cast<std::size_t>(i - 1)], "Note line " + std::to_string(i));
    EXPECT_EQ(all_lines(pdf).back(), "Created with Zelvio Tallyforge \u2022 Professional invoicing made simple");
}

TEST_F(PdfInvoice, LongReceiptNumberWrapsInsideItsColumn) {
    std::vector<LineItem> items = sample_items();
    // Four long receipt numbers and markup characters must wrap within the narrow receipt column,
    // each piece appearing once.
    items[0].receipt_number = "RCPT-2025-0001 RCPT-2025-0002 RCPT-2025-0003 RCPT-2025-0004 <&>";
    const PdfReader pdf = render(sample_invoice(), items);
    expect_inside_usable_area(pdf);
    for (const char* part : {"RCPT-2025-0001", "RCPT-2025-0004", "<&>"})
        EXPECT_EQ(count_words(pdf, part), 1) << part;
}

// The PDF library measures and writes at most 65,535 bytes of text at a time; a run without
// blanks longer than that still breaks across lines like any long word.
TEST_F(PdfInvoice, WordsLongerThanTheLibrarysStringLimitBreakAcrossLines) {
    InvoiceRecord inv = sample_invoice();
    // 70,000 is above the 65,535-byte limit in both the title and a table cell.
    inv.invoice_number = std::string(70'000, 'i');
    std::vector<LineItem> items = sample_items();
    items[0].description = std::string(70'000, 'x');
    const PdfReader pdf = render(inv, items);
    expect_inside_usable_area(pdf);
    std::size_t xs = 0, is = 0, lines = 0;
    for (int page = 0; page < pdf.page_count(); ++page)
        for (const PdfWord& w : pdf.words(page)) {
            // The comma expression adds the piece's letters to the total and counts one more piece
            // of the description.
            if (w.text.find_first_not_of('x') == std::string::npos) xs += w.text.size(), ++lines;
            if (w.text.find_first_not_of('i') == std::string::npos) is += w.text.size();
        }
    EXPECT_EQ(xs, 70'000u);
    EXPECT_EQ(is, 70'000u);
    EXPECT_GT(lines, 1000u);  // about 30 letters to a line of the description column
    // The document information holds no more than the library's limit.
    EXPECT_EQ(pdf.title(), std::string(65'535, 'i'));
}

// An amount wider than its column is set in a smaller size, on its one line, inside the
// column; the other cells keep the table's size.
TEST_F(PdfInvoice, LongAmountsShrinkToStayInTheirColumns) {
    InvoiceRecord inv = sample_invoice();
    // The trailing blank in "Rp " makes the symbol a word of its own, separate from the digits.
    inv.currency_symbol = "Rp ";
    std::vector<LineItem> items = sample_items();
    items[0] = {"Tower crane", 125'000'000.0, 3.0, 375'000'000.0, "R-7"};
    inv.subtotal = 375'000'000.0;
    inv.tax_amount = 30'937'500.0;
    inv.total = inv.balance_due = 405'937'500.0;
    const std::vector<PdfWord> words = render(inv, items).words(0);
    // The same column edges as in the layout test: price at 2.47 in, quantity 1.14 in later, line
    // total 0.84 in later, and receipt 1.12 in after that.
    const double price_left = ITEM_LEFT + 2.47 * 72, quantity_left = price_left + 1.14 * 72;
    const double total_left = quantity_left + 0.84 * 72, receipt_left = total_left + 1.12 * 72;
    const struct {
        const char* amount;
        double left, right;
    } cells[] = {
        {"125,000,000.00", price_left, quantity_left},
        {"375,000,000.00", total_left, receipt_left},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.amount);
        const PdfWord& digits = word(words, c.amount);
        // The first "Rp" belongs to the price cell and the second to the line total, the totals
        // table coming after the row.
        const PdfWord& symbol = word(words, "Rp", c.left == price_left ? 0 : 1);
        EXPECT_GE(symbol.left, c.left + 6 - 0.5);
        EXPECT_LE(digits.left + digits.width, c.right - 6 + 0.5);
        EXPECT_LT(digits.font_size, 10);
        EXPECT_GT(digits.font_size, 7);
        // The shrunken amount's bottom must stay within 1.5 pt of the description's, so it stays
        // on the row's one line.
        EXPECT_NEAR(digits.top + digits.height, word(words, "Tower").top + word(words, "Tower").height, 1.5);
    }
    // The cells that fit keep the table's 10 pt size.
    EXPECT_NEAR(word(words, "3").font_size, 10, 0.01);
    EXPECT_NEAR(word(words, "R-7").font_size, 10, 0.01);
}

TEST_F(PdfInvoice, ScaledImageFitsTheBoxKeepingItsShape) {
    // The scale is the smaller of box_w / w and box_h / h. For 200x100 in 59.04x54, min(0.2952,
    // 0.54) gives 59.04 x 29.52. For 32x32, min(1.845, 1.6875) gives 54 x 54. For 50x400 in 21.6,
    // min(0.432, 0.054) gives 2.7 x 21.6.
    const struct {
        int w, h;
        double box_w, box_h, want_w, want_h;
    } cases[] = {
        {200, 100, 59.04, 54, 59.04, 29.52},  // reduced to the width
        {32, 32, 59.04, 54, 54, 54},          // enlarged to the height
        {50, 400, 21.6, 21.6, 2.7, 21.6},
    };
    for (const auto& c : cases) {
        const fs::path file = write_png("fit.png", c.w, c.h, Qt::red);
        const ScaledImage image = _scaled_image(file, c.box_w, c.box_h);
        EXPECT_NEAR(image.width, c.want_w, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(image.height, c.want_h, 1e-9) << c.w << "x" << c.h;
        // The pixels are left as they are; only the size the image is drawn at changes.
        EXPECT_EQ(image.image->width(), c.w);
        EXPECT_EQ(image.image->height(), c.h);
    }
    EXPECT_THROW(_scaled_image(write_text("fake.png", "not an image"), 10, 10), UserError);
}

TEST_F(PdfInvoice, BusinessLogoTakesTheFirstColumnOfTheHeader) {
    InvoiceRecord inv = sample_invoice();
    // The blanks around the path are trimmed. With the logo present, the business text starts
    // after the 0.95 in logo column, that is 68.4 pt plus 6 pt of padding.
    inv.logo_path = "  " + write_png("logo.png", 200, 100, QColor(200, 0, 0)).string() + " ";
    const PdfReader pdf = render(inv, sample_items());
    const std::vector<PdfWord> words = pdf.words(0);
    EXPECT_NEAR(word(words, "Harbor").left, ITEM_LEFT + 0.95 * 72 + 6, 0.5);
    const PdfWord& title = word(words, "INVOICE");
    EXPECT_NEAR(title.left + title.width, ITEM_RIGHT - 6, 0.5);
    // The logo: 59.04 x 29.52 pt at the cell's left and top padding.
    const double left = ITEM_LEFT + 6, top = USABLE_TOP + 3;
    // The first two points lie inside the 59.04 x 29.52 logo. A point 32 pt down lies below its
    // height, and one 62 pt across lies beyond its width, so both of those are white.
    EXPECT_TRUE(is_color(pdf.pixel(0, left + 2, top + 2), 0xC80000));
    EXPECT_TRUE(is_color(pdf.pixel(0, left + 57, top + 27), 0xC80000));
    EXPECT_TRUE(is_color(pdf.pixel(0, left + 30, top + 32), WHITE));
    EXPECT_TRUE(is_color(pdf.pixel(0, left + 62, top + 10), WHITE));

    // A logo path that names nothing gives the header without a logo.
    inv.logo_path = path("gone.png").string();
    EXPECT_NEAR(word(render(inv, sample_items()).words(0), "Harbor").left, ITEM_LEFT + 6, 0.5);
}

TEST_F(PdfInvoice, TransparentLogoIsMaskedAndLargeOnesAreReduced) {
    QImage image(1600, 800, QImage::Format_ARGB32);
    // The left half is opaque blue and the right half is fully transparent, which must show the
    // white page through.
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, 800, 800, QColor(0, 0, 200));
    const fs::path file = path("wide.png");
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    InvoiceRecord inv = sample_invoice();
    inv.logo_path = file.string();
    const std::string bytes = invoice_pdf_bytes(inv, sample_items(), "/nonexistent");
    const PdfReader pdf(bytes);
    EXPECT_EQ(pdf.version(), "1.4");  // soft masks need it
    const double left = ITEM_LEFT + 6, top = USABLE_TOP + 3;
    EXPECT_TRUE(is_color(pdf.pixel(0, left + 10, top + 10), 0x0000C8));
    EXPECT_TRUE(is_color(pdf.pixel(0, left + 50, top + 10), WHITE));  // transparent half
    // 1600 x 800 pixels shown 59 pt wide are embedded at print density, not in full.
    EXPECT_LT(bytes.size(), 60'000u);
}

TEST_F(PdfInvoice, UnreadableBusinessLogoFailsTheExport) {
    InvoiceRecord inv = sample_invoice();
    inv.logo_path = write_text("logo.png", "this is no picture").string();
    const fs::path out = path("out/invoice.pdf");
    try {
        export_invoice_pdf(inv, sample_items(), out, PaperSize::letter);
        // FAIL returns from the test, so the check that no file exists is reached only through the
        // catch.
        FAIL() << "the export went through";
    } catch (const UserError& e) {
        EXPECT_NE(std::string(e.what()).find("The business logo \"" + inv.logo_path + "\" cannot be read as an image"),
                  std::string::npos)
            << e.what();
    }
    // A failed export leaves no partial file and no file at all at the output path.
    EXPECT_FALSE(fs::exists(out));
}

// A FIFO would block the export forever if it were opened; a folder is named as such.
TEST_F(PdfInvoice, LogoPathThatIsNoRegularFileFailsAtOnce) {
    const fs::path fifo = path("pipe.png");
    // mkfifo creates a named pipe; opening it for reading would wait for a writer, so it has to be
    // refused without being opened.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = path("folder.png");
    fs::create_directory(folder);
    const struct {
        fs::path logo;
        std::string message;
    } cases[] = {
        {fifo, "The business logo \"" + fifo.string() + "\" cannot be read as an image (not a regular file)."},
        {folder, "The business logo \"" + folder.string() + "\" is a folder, not an image."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logo.string());
        InvoiceRecord inv = sample_invoice();
        inv.logo_path = c.logo.string();
        try {
            export_invoice_pdf(inv, sample_items(), path("out.pdf"), PaperSize::letter);
            ADD_FAILURE() << "the export went through";
        } catch (const UserError& e) {
            // The whole message is compared, the reason in brackets included.
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_FALSE(fs::exists(path("out.pdf")));
    }
}

// A photograph as a camera takes it decodes past the image library's default limit, as it
// does in the logo import.
TEST_F(PdfInvoice, LargePhotographLogoIsDrawn) {
    QImage photo(8000, 6000, QImage::Format_RGB32);
    photo.fill(QColor(0, 0, 200));
    const fs::path file = path("photo.jpg");
    ASSERT_TRUE(photo.save(QString::fromStdString(file.string()), "JPEG"));
    // Drops the decoded photo before rendering, so only the export's own decode holds it in
    // memory.
    photo = QImage();
    InvoiceRecord inv = sample_invoice();
    inv.logo_path = file.string();
    const PdfReader pdf = render(inv, sample_items());
    EXPECT_TRUE(is_color(pdf.pixel(0, ITEM_LEFT + 6 + 10, USABLE_TOP + 3 + 10), 0x0000C8));
}

TEST_F(PdfInvoice, FooterCarriesTheBrandLogoWhenItExists) {
    const fs::path brand = write_png("brand.png", 64, 64, QColor(0, 150, 0));
    const PdfReader pdf = render(sample_invoice(), sample_items(), brand);
    const std::vector<PdfWord> words = pdf.words(0);
    const PdfWord& simple = word(words, "simple");
    EXPECT_NEAR(simple.left + simple.width, ITEM_RIGHT - 6, 0.5);
    // The 21.6 pt mark is centred beside the text, at the left of the 6.9 in table.
    const PdfWord& created = word(words, "Created");
    const double middle = created.top + created.height / 2;
    // The mark is 21.6 pt tall and centred on the text. 9 pt above the middle is still inside its
    // half-height of 10.8 pt, while 25 pt across lies beyond its 21.6 pt width and shows white.
    EXPECT_TRUE(is_color(pdf.pixel(0, ITEM_LEFT + 6 + 10, middle), 0x009600));
    EXPECT_TRUE(is_color(pdf.pixel(0, ITEM_LEFT + 6 + 10, middle - 9), 0x009600));
    EXPECT_TRUE(is_color(pdf.pixel(0, ITEM_LEFT + 6 + 25, middle), WHITE));

    // A brand logo that cannot be read fails the render just as a business logo does.
    EXPECT_THROW(render(sample_invoice(), sample_items(), write_text("bad-brand.png", "x")), UserError);
}

TEST_F(PdfInvoice, UnwritableOutputFailsWithTheSystemMessage) {
    const fs::path folder = path("taken");
    fs::create_directories(folder);
    // The output path is an existing folder, so writing fails with the system's error.
    EXPECT_THROW(export_invoice_pdf(sample_invoice(), sample_items(), folder, PaperSize::letter),
                 std::system_error);
    const fs::path file = write_text("a-file", "x");
    // The parent of this output path is a regular file, so creating its folder fails with a
    // filesystem error.
    EXPECT_THROW(export_invoice_pdf(sample_invoice(), sample_items(), file / "invoice.pdf",
                                    PaperSize::letter),
                 std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace tallyforge::exporters

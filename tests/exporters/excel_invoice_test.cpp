// The XLSX invoice workbook, read back from its zipped XML as a spreadsheet application
// reads it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <locale.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "support/export_samples.h"
#include "exporters/excel_exporter.h"
#include "support/comma_locale.h"
#include "support/temp_home.h"
#include "support/xlsx_reader.h"
#include "support/xml_check.h"

namespace tallyforge::exporters {
namespace {

using testing::XlsxFile;
using testing::XlsxSheet;
using testing::xml_attribute;
using testing::xml_elements;
using testing::xml_text;

constexpr const char* NAVY = "FF102A43";
constexpr const char* TEAL = "FF00A6A6";
constexpr const char* PALE = "FFF3F7FA";
constexpr const char* WHITE = "FFFFFFFF";
constexpr const char* GREY = "FF52616B";
constexpr const char* MONEY = "\"$\"#,##0.00";

// Each test gets its own TempHome, and write() always targets the same invoice.xlsx under it, so a
// second call in one test replaces the first workbook.
class ExcelInvoice : public ::testing::Test {
protected:
    // Writes the workbook and opens it again.
    XlsxFile write(const InvoiceRecord& invoice, const std::vector<LineItem>& items) {
        // The out folder is never created here; ReplacesFileAndReportsUnwritablePath likewise
        // writes into deep/er without creating it, so the exporter has to make missing parent
        // folders.
        const auto path = home_.root() / "out" / "invoice.xlsx";
        export_invoice_excel(invoice, items, path);
        return XlsxFile(path);
    }
    // Builds a solid-colour image with alpha 200, so the saved PNG carries an alpha channel; every
    // call overwrites the same logo.png.
    std::filesystem::path png_logo(int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(qRgba(0, 166, 166, 200));
        const auto path = home_.root() / "logo.png";
        // EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
        // returning void.
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
        return path;
    }
    testing::TempHome home_;
};

// Fixed layout for one line: header block rows 1–6, bill-to rows 9–13, table heading row 15, the
// line at row 16, totals starting two rows below the last line.
TEST_F(ExcelInvoice, OneLineInvoiceCellsAndFormulas) {
    const XlsxFile file = write(testing::sample_invoice(), testing::sample_items());
    const XlsxSheet sheet(file);

    EXPECT_EQ(sheet.text("A1"), "Harbor Lights Studio");
    EXPECT_EQ(sheet.text("D1"), "INVOICE");
    EXPECT_EQ(sheet.text("A3"), "12 Quay Road\nPortside\n555-0100\nhello@harborlights.example\n"
                                "harborlights.example");
    // Each row holds a label in column D and its value in column E of the same row.
    const char* labels[][3] = {{"D3", "Invoice #", "INV-20240315-0001"},
                               {"D4", "Invoice date", "2024-03-15"},
                               {"D5", "Due date", "2024-04-14"},
                               {"D6", "Status", "Unpaid"}};
    for (const auto& l : labels) {
        EXPECT_EQ(sheet.text(l[0]), l[1]);
        std::string value_ref = l[0];
        // Swaps only the column letter, so "D3" becomes "E3"; this works because every reference
        // here has a one-letter column.
        value_ref[0] = 'E';
        EXPECT_EQ(sheet.text(value_ref), l[2]);
    }
    EXPECT_EQ(sheet.text("A9"), "BILL TO");
    EXPECT_EQ(sheet.text("A10"), "Ada Fenwick\n4 Mill Lane\nEastbrook\n555-0199\nada@example.com");
    const char* headings[] = {"Description", "Unit Price / Rate", "Qty / Hours", "Line Total", "Receipt #"};
    // 'A' + c yields the column letter, e.g. c = 2 gives "C15".
    for (int c = 0; c < 5; ++c) EXPECT_EQ(sheet.text(std::string(1, char('A' + c)) + "15"), headings[c]);

    // The line at row 16; the line total is a formula with its result stored.
    EXPECT_EQ(sheet.text("A16"), "Logo design");
    EXPECT_EQ(sheet.number("B16"), 75.0);
    EXPECT_EQ(sheet.number("C16"), 2.0);
    EXPECT_EQ(sheet.formula("D16"), "B16*C16");
    // The cached 75 × 2 = 150 is what a reader shows before recalculating.
    EXPECT_EQ(sheet.number("D16"), 150.0);
    EXPECT_EQ(sheet.text("E16"), "R-17");

    // Totals in D18:E23, each formula with the value it computes.
    const struct {
        const char* label_ref;
        const char* label;
        const char* formula;
        double value;
    } totals[] = {
        {"D18", "Subtotal", "SUM(D16:D16)", 150.0},
        {"D19", "Tax (8.25%)", "E18*0.0825", 150.0 * 0.0825},
        {"D20", "Discount", "", 0.0},
        {"D21", "Total", "MAX(0,E18+E19-E20)", 150.0 + 150.0 * 0.0825},
        {"D22", "Amount Paid", "", 0.0},
        {"D23", "BALANCE DUE", "MAX(0,E21-E22)", 150.0 + 150.0 * 0.0825},
    };
    for (const auto& t : totals) {
        std::string value_ref = t.label_ref;
        value_ref[0] = 'E';
        EXPECT_EQ(sheet.text(t.label_ref), t.label);
        EXPECT_EQ(sheet.formula(value_ref), t.formula) << value_ref;
        // EXPECT_DOUBLE_EQ because 150 × 0.0825 is not exact in binary and only has to agree to
        // within a few units in the last place.
        EXPECT_DOUBLE_EQ(sheet.number(value_ref), t.value) << value_ref;
        EXPECT_EQ(sheet.style(value_ref).number_format, MONEY) << value_ref;
        EXPECT_EQ(sheet.style(value_ref).horizontal, "right") << value_ref;
        EXPECT_EQ(sheet.style(t.label_ref).horizontal, "right") << t.label_ref;
    }

    EXPECT_EQ(sheet.text("A26"), "NOTES");
    EXPECT_EQ(sheet.text("A27"), "Thanks for the quick turnaround.");
    EXPECT_EQ(sheet.text("A31"), "PAYMENT TERMS");
    EXPECT_EQ(sheet.text("A32"), "Net 30");
    EXPECT_EQ(sheet.text("A35"),
              "Created with Zelvio Tallyforge \xE2\x80\xA2 Professional invoicing made simple");
    // Merges are compared in the order the sheet stores them, not as a set.
    EXPECT_EQ(sheet.merges(), (std::vector<std::string>{"A1:C2", "D1:E1", "A3:C6", "A10:C13",
                                                        "A27:E29", "A32:E33", "A35:E35"}));
    // Nothing else is written below the footer or right of column E.
    for (const std::string& ref : sheet.cell_refs()) {
        EXPECT_LE(ref[0], 'E') << ref;
        EXPECT_LE(std::stoi(ref.substr(1)), 35) << ref;
    }
}

// Colours are compared as the eight-digit ARGB strings the styles part stores, which is why the
// constants begin with the opaque FF.
TEST_F(ExcelInvoice, HeaderAndTableStyles) {
    const XlsxSheet sheet(write(testing::sample_invoice(), testing::sample_items()));
    const auto name = sheet.style("A1");
    EXPECT_TRUE(name.bold);
    EXPECT_EQ(name.font_size, 18);
    EXPECT_EQ(name.font_colour, NAVY);
    EXPECT_EQ(name.vertical, "center");
    const auto title = sheet.style("D1");
    EXPECT_EQ(title.font_size, 22);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.horizontal, "right");
    const auto details = sheet.style("A3");
    EXPECT_EQ(details.font_colour, GREY);
    EXPECT_TRUE(details.wrap);
    EXPECT_EQ(details.vertical, "top");
    EXPECT_TRUE(sheet.style("D4").bold);
    EXPECT_EQ(sheet.style("D4").font_colour, NAVY);
    EXPECT_EQ(sheet.style("E4").horizontal, "right");
    EXPECT_FALSE(sheet.style("E4").bold);
    EXPECT_EQ(sheet.style("E6").font_colour, TEAL);
    EXPECT_TRUE(sheet.style("E6").bold);
    // Row 7 is the thin coloured band; SheetPrintAndWorkbookSettings pins its height to 5.
    for (const char* ref : {"A7", "C7", "E7"}) {
        EXPECT_EQ(sheet.style(ref).fill_pattern, "solid") << ref;
        EXPECT_EQ(sheet.style(ref).fill_colour, TEAL) << ref;
    }
    // The pale fill covers the corners of the bill-to block, A9 through E13.
    for (const char* ref : {"A9", "E9", "A10", "D10", "E13", "D13"})
        EXPECT_EQ(sheet.style(ref).fill_colour, PALE) << ref;
    EXPECT_EQ(sheet.style("A9").font_colour, TEAL);
    EXPECT_TRUE(sheet.style("A10").wrap);
    EXPECT_EQ(sheet.style("A10").vertical, "top");
    // Row 14 is left entirely unwritten as a gap above the table heading.
    EXPECT_FALSE(sheet.has_cell("A14"));
    for (const char* ref : {"A15", "C15", "E15"}) {
        const auto h = sheet.style(ref);
        EXPECT_EQ(h.fill_colour, NAVY) << ref;
        EXPECT_EQ(h.font_colour, WHITE) << ref;
        EXPECT_TRUE(h.bold) << ref;
        EXPECT_EQ(h.horizontal, "center") << ref;
        EXPECT_EQ(h.border_left, "thin") << ref;
        EXPECT_EQ(h.border_bottom, "thin") << ref;
        EXPECT_EQ(h.border_colour, "FFD9E2EC") << ref;
    }
    for (const char* ref : {"A16", "C16", "E16"}) {
        EXPECT_EQ(sheet.style(ref).border_top, "thin") << ref;
        EXPECT_EQ(sheet.style(ref).number_format, "General") << ref;
        EXPECT_EQ(sheet.style(ref).horizontal, "") << ref;
        // Line rows alternate: RowsFollowTheNumberOfLines shows the second line row filled pale
        // and the third without fill.
        EXPECT_EQ(sheet.style(ref).fill_pattern, "") << ref;  // the first line row has no fill
    }
    // Only the price and line-total columns carry the money format; quantity in C16 stays General.
    EXPECT_EQ(sheet.style("B16").number_format, MONEY);
    EXPECT_EQ(sheet.style("D16").number_format, MONEY);
    for (const char* ref : {"D21", "E21"}) {
        EXPECT_TRUE(sheet.style(ref).bold);
        EXPECT_EQ(sheet.style(ref).font_colour, NAVY);
    }
    for (const char* ref : {"D23", "E23"}) {
        EXPECT_EQ(sheet.style(ref).font_colour, WHITE);
        EXPECT_EQ(sheet.style(ref).fill_colour, NAVY);
        EXPECT_TRUE(sheet.style(ref).bold);
    }
    EXPECT_TRUE(sheet.style("A26").bold);
    EXPECT_EQ(sheet.style("A31").font_colour, TEAL);
    EXPECT_TRUE(sheet.style("A27").wrap);
    EXPECT_EQ(sheet.style("A32").vertical, "top");
    const auto footer = sheet.style("A35");
    EXPECT_TRUE(footer.italic);
    EXPECT_EQ(footer.font_size, 9);
    EXPECT_EQ(footer.font_colour, GREY);
    EXPECT_EQ(footer.horizontal, "right");
    EXPECT_EQ(footer.font_name, "Calibri");
}

TEST_F(ExcelInvoice, SheetPrintAndWorkbookSettings) {
    const XlsxFile file = write(testing::sample_invoice(), testing::sample_items());
    const XlsxSheet sheet(file);
    EXPECT_EQ(sheet.attribute("sheetView", "showGridLines"), "0");
    // Freezing 15 rows keeps the header and the table heading visible; with no xSplit no columns
    // are frozen.
    EXPECT_EQ(sheet.attribute("pane", "topLeftCell"), "A16");
    EXPECT_EQ(sheet.attribute("pane", "ySplit"), "15");
    EXPECT_EQ(sheet.attribute("pane", "xSplit"), std::nullopt);
    EXPECT_EQ(sheet.attribute("pane", "state"), "frozen");
    EXPECT_EQ(sheet.attribute("pageSetUpPr", "fitToPage"), "1");
    // One page wide is the format's default, as is the unwritten height.
    EXPECT_EQ(sheet.attribute("pageSetup", "fitToWidth").value_or("1"), "1");
    EXPECT_EQ(sheet.attribute("pageSetup", "fitToHeight"), std::nullopt);
    // In the header/footer codes, &C and &R start the centre and right sections, and &P and &N
    // give the page number and page count.
    EXPECT_EQ(xml_text(sheet.xml(), "oddFooter"), "&CZelvio Tallyforge&RPage &P of &N");
    EXPECT_EQ(xml_text(sheet.xml(), "oddHeader"), std::nullopt);

    // Widths in character units (the file stores them with the format's cell padding).
    const auto cols = xml_elements(sheet.xml(), "col");
    ASSERT_EQ(cols.size(), 5u);
    const double widths[] = {34, 15, 12, 17, 18};
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const double stored = std::stod(*xml_attribute(cols[i], "width"));
        // The tolerance is 1/256 of a character because stored widths are quantised to that step.
        // Example: 34 + 5/7 ≈ 34.7143, while the file holds 34.7109375 = 34 + 182/256, which is
        // about 0.0033 away.
        EXPECT_NEAR(stored, widths[i] + 5.0 / 7.0, 1.0 / 256) << i;
    }
    // Only rows with an explicit ht attribute are collected; every other row keeps the default
    // height.
    std::map<std::string, std::string> heights;
    for (const std::string& row : xml_elements(sheet.xml(), "row"))
        if (auto ht = xml_attribute(row, "ht")) heights[*xml_attribute(row, "r")] = *ht;
    EXPECT_EQ(heights, (std::map<std::string, std::string>{{"1", "30"}, {"7", "5"}}));

    const std::string& workbook = file.part("xl/workbook.xml");
    EXPECT_NE(workbook.find("<sheet name=\"Invoice\""), std::string::npos);
    EXPECT_EQ(xml_elements(workbook, "sheet").size(), 1u);
    EXPECT_EQ(xml_text(workbook, "definedName"), "Invoice!$A$1:$E$35");
    EXPECT_EQ(xml_attribute(xml_elements(workbook, "definedName")[0], "name"), "_xlnm.Print_Area");
    // fullCalcOnLoad has the application recalculate every formula on opening instead of trusting
    // the cached values alone.
    EXPECT_EQ(xml_attribute(xml_elements(workbook, "calcPr")[0], "fullCalcOnLoad"), "1");
    EXPECT_EQ(xml_attribute(xml_elements(workbook, "calcPr")[0], "calcMode").value_or("auto"), "auto");

    const std::string& core = file.part("docProps/core.xml");
    EXPECT_EQ(xml_text(core, "dc:creator"), "Zelvio");
    EXPECT_EQ(xml_text(core, "dc:title"), "INV-20240315-0001");
    EXPECT_EQ(xml_text(core, "dc:description"), "Generated by Zelvio Tallyforge");
}

// With 3 lines the rows are 16–18, so the subtotal moves to row 20 (18 + 2), NOTES to 28 and the
// footer to 37, each two rows below the one-line positions.
TEST_F(ExcelInvoice, RowsFollowTheNumberOfLines) {
    {
        const XlsxSheet sheet(write(testing::sample_invoice(), testing::many_items(3)));
        EXPECT_EQ(sheet.style("A16").fill_pattern, "");
        for (const char* ref : {"A17", "B17", "C17", "D17", "E17"})
            EXPECT_EQ(sheet.style(ref).fill_colour, PALE) << ref;
        EXPECT_EQ(sheet.style("B17").number_format, MONEY);
        EXPECT_EQ(sheet.style("E18").fill_pattern, "");
        EXPECT_EQ(sheet.formula("D18"), "B18*C18");
        EXPECT_EQ(sheet.formula("E20"), "SUM(D16:D18)");
        EXPECT_EQ(sheet.text("A28"), "NOTES");
        EXPECT_EQ(sheet.text("A37"), "Created with Zelvio Tallyforge \xE2\x80\xA2 Professional invoicing made simple");
    }
    {
        // Without lines the table keeps one empty row.
        const XlsxFile file = write(testing::sample_invoice(), {});
        const XlsxSheet sheet(file);
        // The empty row has no description cell at all, only the formatted price and total cells.
        EXPECT_FALSE(sheet.has_cell("A16"));
        // Its price and line total cells still carry the money format, without a border.
        for (const char* ref : {"B16", "D16"}) {
            EXPECT_TRUE(sheet.has_cell(ref)) << ref;
            EXPECT_EQ(sheet.style(ref).number_format, MONEY) << ref;
            EXPECT_EQ(sheet.style(ref).border_left, "") << ref;
        }
        // SUM still spans one row, D16:D16, so its cached value is 0.
        EXPECT_EQ(sheet.formula("E18"), "SUM(D16:D16)");
        EXPECT_EQ(sheet.number("E18"), 0.0);
        EXPECT_EQ(sheet.text("A35"), "Created with Zelvio Tallyforge \xE2\x80\xA2 Professional invoicing made simple");
        EXPECT_EQ(xml_text(file.part("xl/workbook.xml"), "definedName"), "Invoice!$A$1:$E$35");
    }
    {
        const XlsxFile file = write(testing::sample_invoice(), testing::many_items(40));
        const XlsxSheet sheet(file);
        // 40 lines fill rows 16–55: subtotal at 57, total at 60, amount paid at 61, balance at 62.
        EXPECT_EQ(sheet.formula("E57"), "SUM(D16:D55)");
        EXPECT_EQ(sheet.formula("E62"), "MAX(0,E60-E61)");
        EXPECT_EQ(xml_text(file.part("xl/workbook.xml"), "definedName"), "Invoice!$A$1:$E$74");
    }
}

// Two lines occupy rows 16–17, so the subtotal sits at E19 and the tax, discount, total, paid and
// balance rows follow in E20–E24.
TEST_F(ExcelInvoice, CachedResultsFollowTheSheetArithmetic) {
    auto r = testing::sample_invoice();
    r.tax_rate = 33.3;
    r.discount = 10.0;
    r.amount_paid = 40.0;
    std::vector<LineItem> items = {{"a", 0.1, 3.0, 0.0, ""}, {"b", 0.2, 1.0, 0.0, ""}};
    const XlsxSheet sheet(write(r, items));
    const double subtotal = 0.1 * 3.0 + 0.2 * 1.0;
    EXPECT_EQ(sheet.formula("E19"), "SUM(D16:D17)");
    EXPECT_DOUBLE_EQ(sheet.number("E19"), subtotal);
    EXPECT_EQ(sheet.text("D20"), "Tax (33.3%)");
    // The rate is divided by 100 in double arithmetic and written with round-trip digits, so 33.3
    // becomes 0.33299999999999996 rather than 0.333.
    EXPECT_EQ(sheet.formula("E20"), "E19*0.33299999999999996");
    // The file keeps 16 significant digits of a stored number.
    EXPECT_DOUBLE_EQ(sheet.number("E20"), subtotal * (33.3 / 100));
    // Discount and amount paid are stored as plain values. The total is MAX(0, 0.5 + tax − 10),
    // which clamps to 0, and the balance is MAX(0, 0 − 40) = 0.
    EXPECT_EQ(sheet.number("E21"), 10.0);
    EXPECT_EQ(sheet.number("E22"), 0.0);  // the discount exceeds subtotal and tax
    EXPECT_EQ(sheet.number("E23"), 40.0);
    EXPECT_EQ(sheet.number("E24"), 0.0);

    r.tax_rate = 0.0;
    r.discount = 0.0;
    r.amount_paid = 0.2;
    // The same fixture path is overwritten, so untaxed reads the second workbook.
    const XlsxSheet untaxed(write(r, items));
    EXPECT_EQ(untaxed.text("D20"), "Tax (0%)");
    // A zero rate is still written with a decimal part, "0.0".
    EXPECT_EQ(untaxed.formula("E20"), "E19*0.0");
    EXPECT_DOUBLE_EQ(untaxed.number("E24"), subtotal - 0.2);
}

// An empty business name falls back to "Business Name", and a phone of only blanks is dropped from
// the details block. An empty customer address removes its lines entirely.
TEST_F(ExcelInvoice, TextIsStoredAsTypedNeverAsFormula) {
    auto r = testing::sample_invoice();
    r.business_name = "";
    r.due_date = "";
    r.business_phone = "   ";
    r.customer_address = "";
    r.notes = "Bell\x07 and form\x0C feed; tab\there\r\nnext";
    r.payment_terms = "_x0041_ stays as typed";
    auto items = testing::sample_items();
    items[0].description = "=SUM(1,2)";
    items[0].receipt_number = "#N/A";
    const XlsxFile file = write(r, items);
    const XlsxSheet sheet(file);
    EXPECT_EQ(sheet.text("A1"), "Business Name");
    EXPECT_EQ(sheet.cell("E5").value, "");
    EXPECT_EQ(sheet.text("A3"), "12 Quay Road\nPortside\nhello@harborlights.example\nharborlights.example");
    EXPECT_EQ(sheet.text("A10"), "Ada Fenwick\n555-0199\nada@example.com");
    // Type "s" marks a shared string: text beginning with "=" or looking like an error value is
    // stored as text, never as a formula or an error.
    EXPECT_EQ(sheet.cell("A16").type, "s");
    EXPECT_EQ(sheet.formula("A16"), "");
    EXPECT_EQ(sheet.text("A16"), "=SUM(1,2)");
    EXPECT_EQ(sheet.cell("E16").type, "s");
    EXPECT_EQ(sheet.text("E16"), "#N/A");
    // Control characters are kept in the format's escaped form; the XML itself stays clean.
    EXPECT_EQ(sheet.text("A27"), r.notes);
    // Text that already looks like the format's _xHHHH_ escape must read back unchanged, so the
    // writer cannot pass it through unescaped.
    EXPECT_EQ(sheet.text("A32"), r.payment_terms);
    const std::string& strings = file.part("xl/sharedStrings.xml");
    // Scans every byte from 1 to 0x1F except tab, LF and CR, which XML allows.
    for (char c = 1; c < 0x20; ++c)
        if (c != '\t' && c != '\n' && c != '\r') {
            EXPECT_EQ(strings.find(c), std::string::npos) << int(c);
        }
}

// E3 is the invoice number's value cell; only the document properties lose the control character.
TEST_F(ExcelInvoice, ControlCharactersStayOutOfProperties) {
    auto r = testing::sample_invoice();
    r.invoice_number = "INV\x01-7";
    const XlsxFile file = write(r, testing::sample_items());
    // Properties have no escaped form: a visible stand-in takes the character's place.
    EXPECT_EQ(xml_text(file.part("docProps/core.xml"), "dc:title"), "INV\xEF\xBF\xBD-7");
    EXPECT_EQ(XlsxSheet(file).text("E3"), "INV\x01-7");
    r.invoice_number = "";
    // An empty invoice number gives the title "Invoice".
    EXPECT_EQ(xml_text(write(r, testing::sample_items()).part("docProps/core.xml"), "dc:title"), "Invoice");
}

TEST_F(ExcelInvoice, MalformedUtf8IsReplacedSoTheFileStaysReadable) {
    auto r = testing::sample_invoice();
    r.notes = "bad \xFF\xFE bytes \xC3";
    r.invoice_number = "INV-\xE9";
    r.currency_symbol = "\xA3";
    const XlsxFile file = write(r, testing::sample_items());
    const XlsxSheet sheet(file);
    const std::string replacement = "\xEF\xBF\xBD";
    // The two invalid bytes each become one replacement character, and so does the cut-off
    // sequence at the end.
    EXPECT_EQ(sheet.text("A27"), "bad " + replacement + replacement + " bytes " + replacement);
    EXPECT_EQ(sheet.text("E3"), "INV-" + replacement);
    EXPECT_EQ(xml_text(file.part("docProps/core.xml"), "dc:title"), "INV-" + replacement);
    // An invalid currency symbol is repaired the same way before it is quoted into the number
    // format.
    EXPECT_EQ(sheet.style("B16").number_format, "\"" + replacement + "\"#,##0.00");
    // Every XML part is well-formed UTF-8.
    for (const std::string& name : file.part_names()) {
        if (!name.ends_with(".xml")) continue;
        const QByteArray bytes = QByteArray::fromStdString(file.part(name));
        // Decoding and re-encoding changes any malformed UTF-8, so equality proves each part is
        // valid.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << name;
    }
}

// Characters that XML cannot hold, in every place where user text reaches the workbook:
// each part stays well-formed, and the text around them is kept whole.
TEST_F(ExcelInvoice, EveryPartStaysWellFormedWhateverTheTextsHold) {
    using namespace std::string_literals;
    // shown is what a cell reads back, and format_symbol is what the number format and title hold.
    // A control character survives in cells through escaping but not in the format or title; NUL
    // and the two noncharacters are replaced everywhere.
    const std::string stand_in = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string text;
        std::string shown;  // in a cell
        std::string format_symbol;  // in the number format and the title
    } cases[] = {
        {"control", "A\x01" "B", "A\x01" "B", "A" + stand_in + "B"},
        {"U+FFFE", "A\xEF\xBF\xBE" "B", "A" + stand_in + "B", "A" + stand_in + "B"},
        {"U+FFFF", "A\xEF\xBF\xBF" "B", "A" + stand_in + "B", "A" + stand_in + "B"},
        {"NUL", "A\0B"s, "A" + stand_in + "B", "A" + stand_in + "B"},
        {"leading NUL", "\0B"s, stand_in + "B", stand_in + "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = testing::sample_invoice();
        r.currency_symbol = c.text;
        r.invoice_number = c.text;
        r.customer_name = c.text;
        auto items = testing::sample_items();
        items[0].description = c.text;
        const XlsxFile file = write(r, items);
        for (const std::string& name : file.part_names()) {
            // xml_problem returns an empty string for a part that parses, and .rels parts are XML
            // too.
            if (name.ends_with(".xml") || name.ends_with(".rels")) {
                EXPECT_EQ(testing::xml_problem(file.part(name)), "") << name;
            }
        }
        const XlsxSheet sheet(file);
        EXPECT_EQ(sheet.text("E3"), c.shown);
        // The customer name is the first line of the bill-to block.
        EXPECT_EQ(sheet.text("A10"), c.shown + "\n4 Mill Lane\nEastbrook\n555-0199\nada@example.com");
        EXPECT_EQ(sheet.text("A16"), c.shown);
        EXPECT_EQ(sheet.style("B16").number_format, "\"" + c.format_symbol + "\"#,##0.00");
        EXPECT_EQ(xml_text(file.part("docProps/core.xml"), "dc:title"), c.format_symbol);
    }
}

// A cell holds at most 32,767 characters, counted as characters, not bytes. Here 20,000 é plus
// 20,000 x is 40,000 characters, cut to 20,000 é plus 12,767 x, so no multi-byte sequence is
// split.
TEST_F(ExcelInvoice, LongTextIsCutToWhatACellHolds) {
    auto r = testing::sample_invoice();
    std::string note;
    for (int i = 0; i < 20000; ++i) note += "\xC3\xA9";  // 40,000 bytes of é
    note += std::string(20000, 'x');
    r.notes = note;
    const XlsxSheet sheet(write(r, testing::sample_items()));
    const std::string stored = sheet.text("A27");
    EXPECT_EQ(stored, note.substr(0, 40000) + std::string(12767, 'x'));
}

// The symbol is quoted into the format code. An empty symbol falls back to MONEY; a double quote
// inside it closes the quoted section, is written backslash-escaped, and an empty quoted section
// follows.
TEST_F(ExcelInvoice, CurrencySymbolInNumberFormat) {
    const struct {
        const char* symbol;
        const char* format;
    } cases[] = {
        {"\xE2\x82\xAC", "\"\xE2\x82\xAC\"#,##0.00"},
        {"", MONEY},
        {"CHF ", "\"CHF \"#,##0.00"},
        {"R\"", "\"R\"\\\"\"\"#,##0.00"},
    };
    for (const auto& c : cases) {
        auto r = testing::sample_invoice();
        r.currency_symbol = c.symbol;
        const XlsxSheet sheet(write(r, testing::sample_items()));
        for (const char* ref : {"B16", "D16", "E18", "E23"})
            EXPECT_EQ(sheet.style(ref).number_format, c.format) << c.symbol << " " << ref;
        // Quantity stays General whatever the symbol.
        EXPECT_EQ(sheet.style("C16").number_format, "General");
    }
}

// A 300 × 100 logo is embedded as a square anchored at the top-left cell; the name and details
// then start in column B, and their merges shift with them.
TEST_F(ExcelInvoice, LogoSqueezedToSquareAndNameMovesRight) {
    auto r = testing::sample_invoice();
    r.logo_path = png_logo(300, 100).string();
    const XlsxFile file = write(r, testing::sample_items());
    const XlsxSheet sheet(file);
    EXPECT_EQ(sheet.text("B1"), "Harbor Lights Studio");
    // A1 may be absent or present but empty.
    EXPECT_FALSE(sheet.has_cell("A1") && !sheet.text("A1").empty());
    EXPECT_TRUE(sheet.text("B3").starts_with("12 Quay Road"));
    EXPECT_EQ(sheet.merges()[0], "B1:C2");
    EXPECT_EQ(sheet.merges()[2], "B3:C6");

    const std::string& drawing = file.part("xl/drawings/drawing1.xml");
    const auto from = xml_elements(drawing, "xdr:from");
    ASSERT_EQ(from.size(), 1u);
    EXPECT_EQ(xml_text(from[0], "xdr:col"), "0");
    EXPECT_EQ(xml_text(from[0], "xdr:row"), "0");
    EXPECT_EQ(xml_text(from[0], "xdr:colOff"), "0");
    const auto ext = xml_elements(drawing, "a:ext");
    ASSERT_EQ(ext.size(), 1u);
    EXPECT_EQ(xml_attribute(ext[0], "cx"), "590550");  // 62 pixels of 9525 EMU
    EXPECT_EQ(xml_attribute(ext[0], "cy"), "590550");
    bool embedded = false;
    for (const std::string& name : file.part_names()) embedded |= name.starts_with("xl/media/image");
    EXPECT_TRUE(embedded);
}

TEST_F(ExcelInvoice, UnreadableLogoIsDropped) {
    auto r = testing::sample_invoice();
    // The file has a .png name but no image data, so decoding fails and the layout is the same as
    // without a logo.
    const auto fake = home_.root() / "broken.png";
    std::ofstream(fake) << "this is not an image";
    r.logo_path = fake.string();
    const XlsxFile file = write(r, testing::sample_items());
    const XlsxSheet sheet(file);
    EXPECT_EQ(sheet.text("A1"), "Harbor Lights Studio");
    EXPECT_EQ(sheet.merges()[0], "A1:C2");
    EXPECT_FALSE(file.has("xl/drawings/drawing1.xml"));
}

// A FIFO would block the export forever if it were opened; a folder is no picture either.
// Both leave the sheet without a logo, at once.
TEST_F(ExcelInvoice, LogoPathThatIsNoRegularFileIsDroppedAtOnce) {
    const auto fifo = home_.root() / "logo-pipe.png";
    // ASSERT because without the FIFO the case would test nothing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = home_.root() / "logo-folder.png";
    std::filesystem::create_directory(folder);
    // Both paths must leave column A text in place and write no drawing part.
    for (const auto& path : {fifo, folder}) {
        SCOPED_TRACE(path.string());
        auto r = testing::sample_invoice();
        r.logo_path = path.string();
        const XlsxFile file = write(r, testing::sample_items());
        EXPECT_EQ(XlsxSheet(file).text("A1"), "Harbor Lights Studio");
        EXPECT_FALSE(file.has("xl/drawings/drawing1.xml"));
    }
}

// A photograph as a camera takes it decodes past the image library's default limit; the
// workbook embeds it reduced.
TEST_F(ExcelInvoice, LargePhotographLogoIsEmbeddedReduced) {
    QImage photo(8000, 6000, QImage::Format_RGB32);
    photo.fill(qRgb(10, 120, 200));
    const auto path = home_.root() / "photo.jpg";
    ASSERT_TRUE(photo.save(QString::fromStdString(path.string()), "JPEG"));
    // Releases the large pixel buffer before the export decodes the file again.
    photo = QImage();
    auto r = testing::sample_invoice();
    r.logo_path = path.string();
    const XlsxFile file = write(r, testing::sample_items());
    EXPECT_EQ(XlsxSheet(file).text("B1"), "Harbor Lights Studio");
    ASSERT_TRUE(file.has("xl/media/image1.png"));
    const std::string& png = file.part("xl/media/image1.png");
    const QImage embedded = QImage::fromData(QByteArray::fromStdString(png), "PNG");
    // 8000 × 6000 comes back as 1600 × 1200: both sides divided by 5, keeping the 4:3 shape, and
    // stored as PNG even though the source is JPEG.
    EXPECT_EQ(embedded.size(), QSize(1600, 1200));
}

TEST_F(ExcelInvoice, EmptyStatusShowsUnpaid) {
    auto r = testing::sample_invoice();
    r.status = "";
    // E6 is the status value cell.
    EXPECT_EQ(XlsxSheet(write(r, testing::sample_items())).text("E6"), "Unpaid");
}

TEST_F(ExcelInvoice, ReplacesFileAndReportsUnwritablePath) {
    const auto path = home_.root() / "deep" / "er" / "invoice.xlsx";
    // Thirty lines would put the subtotal at E47 (rows 16–45, plus 2); finding SUM(D16:D16) at E18
    // after the second export shows the one-line workbook replaced it.
    export_invoice_excel(testing::sample_invoice(), testing::many_items(30), path);
    export_invoice_excel(testing::sample_invoice(), testing::sample_items(), path);
    EXPECT_EQ(XlsxSheet(XlsxFile(path)).formula("E18"), "SUM(D16:D16)");

    std::filesystem::create_directories(home_.root() / "folder.xlsx");
    // If no exception comes, FAIL ends the test; the expected error is a std::system_error
    // carrying is_a_directory.
    try {
        export_invoice_excel(testing::sample_invoice(), testing::sample_items(),
                             home_.root() / "folder.xlsx");
        FAIL() << "wrote over a folder";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::is_a_directory);
    }
}

// A desktop program runs in its user's locale, where the decimal separator may be a comma.
TEST_F(ExcelInvoice, NumbersUseDecimalPointUnderCommaLocale) {
    std::optional<tallyforge::testing::CommaLocale> german;
    german.emplace(home_.root());
    // When the locale cannot be built, the whole test is skipped rather than failed.
    if (!german->active()) GTEST_SKIP() << "localedef cannot build de_DE here";

    auto r = testing::sample_invoice();
    r.tax_rate = 8.25;
    const auto path = home_.root() / "de.xlsx";
    export_invoice_excel(r, {{"Half", 12.5, 1.5, 18.75, ""}}, path);
    // The register exporter is checked under the same locale; its numbers land in row 2, columns E
    // and F.
    export_invoice_register({{1, "A", "2024-01-01", std::string(""), "B", 12.5, 0.5, 12.0, "Partial",
                              std::string("")}},
                            home_.root() / "de-register.xlsx");
    german.reset();

    const XlsxSheet sheet{XlsxFile(path)};
    EXPECT_EQ(sheet.cell("B16").value, "12.5");
    EXPECT_EQ(sheet.cell("D16").value, "18.75");
    EXPECT_EQ(sheet.text("D19"), "Tax (8.25%)");
    // The width must use a decimal point: 34 + 182/256 = 34.7109375.
    EXPECT_EQ(*xml_attribute(xml_elements(sheet.xml(), "col")[0], "width"), "34.7109375");
    const XlsxSheet reg{XlsxFile(home_.root() / "de-register.xlsx")};
    EXPECT_EQ(reg.cell("E2").value, "12.5");
    EXPECT_EQ(reg.cell("F2").value, "0.5");
}

}  // namespace
}  // namespace tallyforge::exporters

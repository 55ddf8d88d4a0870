// The documents of an invoice with VAT groups (PDF, XLSX, CSV), and the proof that an invoice
// of one rate comes out exactly as the files kept from before VAT groups existed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/tax_breakdown.h"
#include "exporters/csv_exporter.h"
#include "exporters/excel_exporter.h"
#include "exporters/pdf_exporter.h"
#include "support/export_samples.h"
#include "support/pdf_reader.h"
#include "support/temp_home.h"
#include "support/xlsx_reader.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, which the
// comparison test then stops on.
std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The worked example: A 2 x 49.99 at 19 % S, B 3 x 12.35 at 7 % S in kilograms, and an
// allowance of 10.00 (reason code 95) on S 19 %. Its figures are reckoned as a save stores them.
struct MixedInvoice {
    InvoiceRecord record = testing::sample_invoice();
    // The line totals start at zero, while the documents are expected to show 2 x 49.99 = 99.98
    // and 3 x 12.35 = 37.05 for these lines.
    std::vector<LineItem> items{{"Advice", 49.99, 2.0, 0.0, "R-1"},
                                {"Coffee", 12.35, 3.0, 0.0, ""}};
    InvoiceVat vat;

    MixedInvoice() {
        record.tax_rate = 19.0;
        // There is one entry per item, in item order. Only the second has a unit, which the PDF is
        // expected to write as kilogram.
        vat.lines = {LineVat{19.0, "S", "", ""}, LineVat{7.0, "S", "", "KGM"}};
        AllowanceCharge allowance;
        allowance.amount = 10.0;
        allowance.reason = "Loyalty discount";
        allowance.reason_code = "95";
        allowance.vat_category = "S";
        allowance.tax_rate = 19.0;
        vat.allowances_charges.push_back(allowance);
        // Subtotal 99.98 + 37.05 = 137.03. The 19 % group is 99.98 - 10.00 = 89.98, taxed 17.0962
        // -> 17.10. The 7 % group is 37.05, taxed 2.5935 -> 2.59. Tax is 19.69 and the total is
        // 137.03 - 10.00 + 19.69 = 146.72.
        tax::apply_breakdown(tax::compute_breakdown(record, items, vat), record, items);
    }
};

// Skips the three-byte UTF-8 mark and splits on CRLF. Text after the final CRLF is not returned,
// and text of three bytes or fewer gives no rows.
std::vector<std::string> csv_rows(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t start = 3;  // after the byte-order mark
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        rows.push_back(text.substr(start, end - start));
    return rows;
}

TEST(VatDocuments, WorkedExampleFiguresAreThoseOfTheOneRule) {
    const MixedInvoice m;
    EXPECT_DOUBLE_EQ(m.record.subtotal, 137.03);
    EXPECT_DOUBLE_EQ(m.record.tax_amount, 19.69);
    EXPECT_DOUBLE_EQ(m.record.total.value(), 146.72);
}

TEST(VatDocuments, CsvCarriesTheLinesVatAndOneRowPerGroupAndAllowance) {
    const MixedInvoice m;
    const std::vector<std::string> rows = csv_rows(invoice_csv_text(m.record, m.items, m.vat));
    // Twenty-seven rows keep the fixed indexes up to 16 and the seven-row tail in bounds.
    ASSERT_GE(rows.size(), 27u);
    EXPECT_EQ(rows[8],
              "Description,Unit Price / Rate,Qty / Hours,Line Total,Receipt #,VAT Category,"
              "VAT Rate,Exemption Reason,Unit");
    EXPECT_EQ(rows[9], "Advice,49.99,2.0,99.98,R-1,S,19.0,,");
    EXPECT_EQ(rows[10], "Coffee,12.35,3.0,37.05,,S,7.0,,KGM");
    EXPECT_EQ(rows[12], "Subtotal,137.03");
    EXPECT_EQ(rows[16], "Total,146.72");
    // The last seven rows hold a blank line, the group table (19 before 7), a blank line and the
    // allowance table. VAT amounts print as 17.1, not 17.10.
    const std::vector<std::string> tail(rows.end() - 7, rows.end());
    const std::vector<std::string> expected = {
        "",
        "VAT Category,VAT Rate,Taxable Amount,VAT Amount,Exemption Reason",
        "S,19.0,89.98,17.1,",
        "S,7.0,37.05,2.59,",
        "",
        "Allowance or Charge,Reason,Reason Code,VAT Category,VAT Rate,Amount",
        "Allowance,Loyalty discount,95,S,19.0,10.0",
    };
    EXPECT_EQ(tail, expected);
}

TEST(VatDocuments, PdfShowsTheVatColumnUnitsAllowanceAndOneRowPerGroup) {
    const MixedInvoice m;
    const testing::PdfReader pdf(invoice_pdf_bytes(m.record, m.items, "/nonexistent/brand.png",
                                                   pdf::FontSource::standard, PaperSize::letter,
                                                   nullptr, m.vat));
    const std::string text = testing::squeeze_blanks(pdf.text());
    for (const char* expected :
         {"QTY / HOURS VAT LINE TOTAL", "Advice $49.99 2 19 % $99.98 R-1",
          "Coffee $12.35 3 kilogram 7", "Subtotal $137.03", "Loyalty discount (VAT 19 %) - $10.00",
          "VAT 19 % on $89.98 $17.10", "VAT 7 % on $37.05 $2.59", "Total $146.72"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
    // The allowance stands above the groups, the groups above the total.
    EXPECT_LT(text.find("Loyalty discount"), text.find("VAT 19 % on"));
    EXPECT_LT(text.find("VAT 7 % on"), text.find("Total $146.72"));
    // With groups shown, the single-rate tax row must not appear.
    EXPECT_EQ(text.find("Tax ("), std::string::npos);
}

TEST(VatDocuments, WorkbookReckonsEachGroupWithFormulasThatGiveTheStoredFigures) {
    const testing::TempHome home;
    const MixedInvoice m;
    const fs::path path = home.root() / "mixed.xlsx";
    export_invoice_excel_with_vat(m.record, m.items, m.vat, path);
    const testing::XlsxSheet sheet{testing::XlsxFile(path)};

    // Layout: header row 15, items in rows 16 and 17, subtotal E19, allowance row 20, one group
    // per row in 21 and 22, discount row 23, total E24, balance E26.
    EXPECT_EQ(sheet.text("F15"), "VAT %");
    EXPECT_EQ(sheet.text("G15"), "VAT Category");
    EXPECT_EQ(sheet.formula("D16"), "ROUND(B16*C16,2)");
    EXPECT_EQ(sheet.number("F17"), 7.0);
    EXPECT_EQ(sheet.text("G17"), "S");
    EXPECT_EQ(sheet.formula("E19"), "SUM(D16:D17)");
    EXPECT_EQ(sheet.text("D20"), "Loyalty discount (VAT 19 %)");
    EXPECT_EQ(sheet.number("E20"), -10.0);
    // The 19 % group sums the item totals whose rate and category match, then adds E20, the -10
    // allowance on that group. The 7 % group has no such term.
    EXPECT_EQ(sheet.formula("C21"), "ROUND(SUMIFS(D16:D17,F16:F17,19.0,G16:G17,\"S\")+E20,2)");
    EXPECT_EQ(sheet.text("D21"), "VAT 19 %");
    EXPECT_EQ(sheet.formula("E21"), "ROUND(C21*19.0/100,2)");
    EXPECT_EQ(sheet.formula("C22"), "ROUND(SUMIFS(D16:D17,F16:F17,7.0,G16:G17,\"S\"),2)");
    EXPECT_EQ(sheet.text("D23"), "Discount");
    // Subtotal plus allowance plus both group taxes, less discount, floored at zero: 137.03 - 10 +
    // 17.10 + 2.59 = 146.72.
    EXPECT_EQ(sheet.formula("E24"), "MAX(0,E19+SUM(E20:E22)-E23)");
    EXPECT_EQ(sheet.formula("E26"), "MAX(0,E24-E25)");

    // What a spreadsheet computes from these formulas is what is stored with them, and what
    // the invoice stores.
    const auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    // round2 matches ROUND for these positive values: D16 = 99.98, D17 = 37.05, C21 = 89.98, and
    // E21 = 89.98 x 19 / 100 = 17.0962 -> 17.10.
    const double d16 = round2(sheet.number("B16") * sheet.number("C16"));
    const double d17 = round2(sheet.number("B17") * sheet.number("C17"));
    EXPECT_DOUBLE_EQ(sheet.number("D16"), d16);
    EXPECT_DOUBLE_EQ(sheet.number("D17"), d17);
    EXPECT_DOUBLE_EQ(sheet.number("C21"), round2(d16 + sheet.number("E20")));
    EXPECT_DOUBLE_EQ(sheet.number("C21"), 89.98);
    EXPECT_DOUBLE_EQ(sheet.number("E21"), round2(sheet.number("C21") * 19 / 100));
    EXPECT_DOUBLE_EQ(sheet.number("E21"), 17.10);
    EXPECT_DOUBLE_EQ(sheet.number("C22"), 37.05);
    EXPECT_DOUBLE_EQ(sheet.number("E22"), 2.59);
    // The cached results of the total and balance formulas must equal the record's stored figures.
    EXPECT_DOUBLE_EQ(sheet.number("E24"), m.record.total.value());
    EXPECT_DOUBLE_EQ(sheet.number("E26"), m.record.balance_due.value());
}

TEST(VatDocuments, TaxIsRoundedOncePerGroupInEveryDocument) {
    // Two lines of 1 x 1.24 at 10 %: 0.25 of tax, not twice 0.12; a charge keeps one group.
    InvoiceRecord record = testing::sample_invoice();
    record.tax_rate = 10.0;
    // There are no VAT entries per line, so both lines fall under the record's 10 %. Per line,
    // 0.124 would round to 0.12 twice (0.24), but the group's 0.248 rounds to 0.25, and 2.48 +
    // 0.25 = 2.73.
    std::vector<LineItem> items{{"a", 1.24, 1.0, 0.0, ""}, {"b", 1.24, 1.0, 0.0, ""}};
    InvoiceVat vat;
    AllowanceCharge charge;
    charge.charge = true;
    // A zero charge with no category or rate of its own is still listed in the PDF and adds no
    // second group.
    charge.amount = 0.0;
    charge.reason_code = "FC";
    vat.allowances_charges.push_back(charge);
    tax::apply_breakdown(tax::compute_breakdown(record, items, vat), record, items);
    EXPECT_DOUBLE_EQ(record.tax_amount, 0.25);
    EXPECT_DOUBLE_EQ(record.total.value(), 2.73);

    const std::string text = testing::squeeze_blanks(
        testing::PdfReader(invoice_pdf_bytes(record, items, "/nonexistent/brand.png",
                                             pdf::FontSource::standard, PaperSize::letter, nullptr, vat))
            .text());
    EXPECT_NE(text.find("Freight service + $0.00"), std::string::npos) << text;
    EXPECT_NE(text.find("VAT 10 % on $2.48 $0.25"), std::string::npos) << text;
    EXPECT_NE(text.find("Total $2.73"), std::string::npos) << text;
    // One group: no VAT column.
    EXPECT_EQ(text.find("QTY / HOURS VAT"), std::string::npos) << text;
    // The CSV's single group row matches the PDF's taxable amount and tax.
    EXPECT_NE(invoice_csv_text(record, items, vat).find("S,10.0,2.48,0.25,"), std::string::npos);
}

// Invoices as they were written before VAT groups: their files, kept, must come out byte for
// byte (the CSV) and cell for cell (the workbook's sheet), whether the invoice carries no VAT
// data or only data that change nothing (every line at the invoice's rate, "Rates per line" on).
struct OneRateCase {
    const char* name;
    InvoiceRecord invoice;
    std::vector<LineItem> items;
};

std::vector<OneRateCase> one_rate_cases() {
    std::vector<OneRateCase> cases;
    cases.push_back({"sample", testing::sample_invoice(), testing::sample_items()});
    // typical_invoice has 100 paid: 162.375 - 12.5 = 149.875 total, and 149.875 - 100 = 49.875
    // due.
    InvoiceRecord paid = testing::typical_invoice();
    paid.discount = 12.5;
    paid.total = 149.875;
    paid.balance_due = 49.875;
    paid.status = "Partial";
    cases.push_back({"paid_discount", paid, testing::sample_items()});
    InvoiceRecord untaxed = testing::sample_invoice();
    untaxed.tax_rate = 0.0;
    untaxed.tax_amount = 0.0;
    untaxed.total = 150.0;
    untaxed.balance_due = 150.0;
    cases.push_back({"untaxed", untaxed, testing::sample_items()});
    InvoiceRecord many = testing::sample_invoice();
    // Tax is taken unrounded at the sample's 8.25 % of the summed line totals.
    std::vector<LineItem> lines = testing::many_items(12);
    double subtotal = 0;
    for (const LineItem& line : lines) subtotal += line.line_total;
    many.subtotal = subtotal;
    many.tax_amount = subtotal * 0.0825;
    many.total = subtotal + many.tax_amount;
    many.balance_due = many.total;
    cases.push_back({"many_lines", many, lines});
    InvoiceRecord empty = testing::sample_invoice();
    empty.subtotal = empty.tax_amount = 0.0;
    empty.total = 0.0;
    empty.balance_due = 0.0;
    cases.push_back({"no_lines", empty, {}});
    return cases;
}

// The VAT data an invoice of one rate may carry without changing what it is.
InvoiceVat unchanging_vat(const OneRateCase& c) {
    InvoiceVat vat;
    vat.rates_per_line = true;
    // At a positive rate, each item gets the invoice's rate, category S and a unit. At zero rate,
    // it gets a default entry.
    for (std::size_t i = 0; i < c.items.size(); ++i)
        vat.lines.push_back(c.invoice.tax_rate > 0 ? LineVat{c.invoice.tax_rate, "S", "", "C62"}
                                                   : LineVat{});
    return vat;
}

TEST(VatDocuments, OneRateInvoicesComeOutAsTheKeptFiles) {
    const testing::TempHome home;
    // TALLYFORGE_WRITE_ONE_RATE_FIXTURES=1 writes the kept files anew (only ever from a build
    // whose output is known to be right).
    const bool rewrite = std::getenv("TALLYFORGE_WRITE_ONE_RATE_FIXTURES") != nullptr;
    const fs::path folder = TALLYFORGE_ONE_RATE_FIXTURES;
    for (const OneRateCase& c : one_rate_cases()) {
        SCOPED_TRACE(c.name);
        const fs::path csv = folder / (std::string(c.name) + ".csv");
        const fs::path sheet = folder / (std::string(c.name) + ".sheet1.xml");
        const fs::path workbook = home.root() / (std::string(c.name) + ".xlsx");
        // Rewriting uses the exporters without VAT data. The checks below then only prove that the
        // VAT variants change nothing.
        if (rewrite) {
            fs::create_directories(folder);
            std::ofstream(csv, std::ios::binary) << invoice_csv_text(c.invoice, c.items);
            // Only the first worksheet's XML is kept and compared, not the whole package.
            export_invoice_excel(c.invoice, c.items, workbook);
            std::ofstream(sheet, std::ios::binary)
                << testing::XlsxFile(workbook).part("xl/worksheets/sheet1.xml");
        }
        const std::string kept_csv = read_file(csv);
        const std::string kept_sheet = read_file(sheet);
        ASSERT_FALSE(kept_csv.empty()) << csv;
        ASSERT_FALSE(kept_sheet.empty()) << sheet;
        // Each case is checked with no VAT data and again with data at the invoice's own rate.
        for (const InvoiceVat& vat : {InvoiceVat{}, unchanging_vat(c)}) {
            SCOPED_TRACE(vat.lines.empty() ? "no VAT data" : "lines at the invoice's rate");
            // The CSV is compared only when uses_new_data is false. The sheet and the PDF are
            // compared for both variants.
            if (!vat.uses_new_data()) {
                EXPECT_TRUE(invoice_csv_text(c.invoice, c.items, vat) == kept_csv);
            }
            export_invoice_excel_with_vat(c.invoice, c.items, vat, workbook);
            EXPECT_TRUE(testing::XlsxFile(workbook).part("xl/worksheets/sheet1.xml") == kept_sheet);
            // The PDF is compared with the writer's output without VAT arguments, not with a kept
            // file.
            EXPECT_TRUE(invoice_pdf_bytes(c.invoice, c.items, "/nonexistent/brand.png",
                                          pdf::FontSource::standard, PaperSize::letter, nullptr, vat) ==
                        invoice_pdf_bytes(c.invoice, c.items, "/nonexistent/brand.png"));
        }
    }
}

}  // namespace
}  // namespace tallyforge::exporters

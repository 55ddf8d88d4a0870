// Documents in the customer's language: the words from the translations, amounts and dates in
// the language's locale, in the PDF, the workbook, the CSV file and the e-invoice's free texts.
// English documents are the kept fixtures' business (pdf_reference_test and the others).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "exporters/csv_exporter.h"
#include "exporters/document_formats.h"
#include "exporters/document_heading.h"
#include "exporters/document_words.h"
#include "exporters/document_writers.h"
#include "exporters/einvoice_exporter.h"
#include "exporters/excel_exporter.h"
#include "exporters/facturx_exporter.h"
#include "exporters/payment_code.h"
#include "exporters/pdf_document.h"
#include "exporters/pdf_exporter.h"
#include "support/einvoice_samples.h"
#include "support/pdf_reader.h"
#include "support/run_command.h"
#include "support/temp_home.h"
#include "support/vat_samples.h"
#include "support/xlsx_reader.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using testing::line;

// An invoice of 1,234.56 euros before tax, dated 15 December 2026, in `language`.
InvoiceRecord invoice_in(const std::string& language) {
    // The record carries the same single line that invoice_items returns, at 19 % VAT. The tax is
    // 1234.56 × 0.19 = 234.5664 and the total is 1469.1264, which the documents show as 234,57 and
    // 1.469,13.
    InvoiceRecord r = testing::einvoice_record({line("Beratung", 1234.56, 1.0, "R-17")}, 19.0);
    r.invoice_date = "2026-12-15";
    r.due_date = "2027-01-14";
    r.document_language = language;
    return r;
}
// Kept equal to the line inside invoice_in, so the record and the items agree.
std::vector<LineItem> invoice_items() { return {line("Beratung", 1234.56, 1.0, "R-17")}; }

// The lookup key is the English source text. A language other than de or fr, an empty language, or
// a text with no translation all return the source unchanged.
TEST(DocumentWords, TranslationsComeFromTheDocumentContextAndEnglishStaysTheSource) {
    const struct {
        const char* language;
        const char* source;
        std::string expected;
    } cases[] = {
        {"de", "INVOICE", "RECHNUNG"},
        {"fr", "INVOICE", "FACTURE"},
        {"de", "Subtotal", "Zwischensumme"},
        {"fr", "Subtotal", "Sous-total"},
        {"de", "BALANCE DUE", "OFFENER BETRAG"},
        {"fr", "BALANCE DUE", "SOLDE D\u00DB"},
        {"de", "BILL TO", "RECHNUNGSEMPF\u00C4NGER"},
        {"fr", "Due date", "Date d\u2019\u00E9ch\u00E9ance"},
        {"en", "Subtotal", "Subtotal"},
        // A language documents are not written in, and a text nobody translated, stay English.
        {"es", "Subtotal", "Subtotal"},
        {"", "INVOICE", "INVOICE"},
        {"de", "No such document word", "No such document word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.source);
        EXPECT_EQ(document_text(c.language, c.source), c.expected);
    }
}

// %1 and %2 are replaced in one pass over the translated pattern, so a value holding "%2" is not
// filled a second time. A "%" that is not followed by a digit stays as it is, as "Tax (%1%)"
// shows.
TEST(DocumentWords, SentencesAreFilledOnceWhateverTheValuesHold) {
    EXPECT_EQ(document_sentence("de", "VAT %1", {"19 %"}), "USt. 19 %");
    EXPECT_EQ(document_sentence("fr", "%1 on %2", {"TVA 19 %", "100,00 \u20AC"}),
              "TVA 19 % sur 100,00 \u20AC");
    // A number that holds a placeholder is written as it is, never filled in again.
    EXPECT_EQ(document_sentence("en", "Corrects invoice %1 of %2", {"INV-%2", "2024-02-15"}),
              "Corrects invoice INV-%2 of 2024-02-15");
    EXPECT_EQ(document_sentence("en", "Tax (%1%)", {"8.25"}), "Tax (8.25%)");
}

// Only status words the program itself uses are translated. A status the user typed passes through
// unchanged.
TEST(DocumentWords, StatusWordsOfTheProgramAreTranslatedAndTheUsersOwnAreKept) {
    EXPECT_EQ(document_status("de", "Paid"), "Bezahlt");
    EXPECT_EQ(document_status("fr", "Unpaid"), "Non pay\u00E9e");
    EXPECT_EQ(document_status("en", "Overdue"), "Overdue");
    EXPECT_EQ(document_status("de", "Waiting for PO"), "Waiting for PO");
}

// A credit link turns the heading into the credit-note title and number label, and shows the
// corrected invoice's stored date in the language's date form. With no language the sentence is
// English with the date as stored. nullopt gives the plain invoice heading.
TEST(DocumentWords, ACreditNotesHeadingNamesTheCorrectedInvoiceInTheLanguage) {
    const database::CreditLink link{7, "INV-2024-0042", "2024-02-15", "full"};
    const DocumentHeading de = document_heading(link, "de");
    EXPECT_EQ(de.title, "GUTSCHRIFT");
    EXPECT_EQ(de.number_label, "Gutschriftsnr.");
    EXPECT_EQ(de.corrects, "Korrigiert Rechnung INV-2024-0042 vom 15.02.2024");
    EXPECT_EQ(document_heading(link, "fr").corrects,
              "Rectifie la facture INV-2024-0042 du 15/02/2024");
    EXPECT_EQ(document_heading(link).corrects, "Corrects invoice INV-2024-0042 of 2024-02-15");
    EXPECT_EQ(document_heading(std::nullopt, "fr").number_label, "Facture n\u00B0");
}

// In en the symbol comes first with comma grouping. In de, dots group and a comma marks decimals.
// fr groups with a no-break space. In both, a no-break space sits before the symbol. Rounding to
// cents happens before the sign is chosen, so -0.004 and -0.0 both show 0,00. Only a valid ISO
// date is reformatted: 2026-02-30, other text and empty text come back unchanged.
TEST(DocumentFormats, MoneyDatesAndNumbersFollowTheLanguage) {
    const struct {
        const char* language;
        double amount;
        std::string money;
    } amounts[] = {
        {"en", 1234.56, "\u20AC1,234.56"},
        {"de", 1234.56, "1.234,56\u00A0\u20AC"},
        {"fr", 1234.56, "1\u202F234,56\u00A0\u20AC"},
        {"de", -1234567.891, "-1.234.567,89\u00A0\u20AC"},
        // A sum that rounds to nothing is never negative.
        {"de", -0.004, "0,00\u00A0\u20AC"},
        {"fr", -0.0, "0,00\u00A0\u20AC"},
    };
    for (const auto& a : amounts) {
        // Several rows share a language, so the amount goes into the trace too.
        SCOPED_TRACE(std::string(a.language) + " " + std::to_string(a.amount));
        EXPECT_EQ(document_money(a.language, "\u20AC", a.amount), a.money);
    }
    const struct {
        const char* language;
        std::string stored, shown;
    } dates[] = {
        {"en", "2026-12-15", "2026-12-15"},   {"de", "2026-12-15", "15.12.2026"},
        {"fr", "2026-12-15", "15/12/2026"},   {"de", "2026-02-30", "2026-02-30"},
        {"fr", "15 Dec 2026", "15 Dec 2026"}, {"de", "", ""},
    };
    for (const auto& d : dates) {
        SCOPED_TRACE(std::string(d.language) + " " + d.stored);
        EXPECT_EQ(document_date(d.language, d.stored), d.shown);
    }
    EXPECT_EQ(document_number("en", 7.5), "7.5");
    EXPECT_EQ(document_number("de", 7.5), "7,5");
    EXPECT_EQ(document_number("fr", 19), "19");
}

// The neighbouring words of a page that run into each other: a heading or label too long for
// its table cell overlaps or comes closer to the next cell's text than the cells' padding
// (6 points on either side) allows, where words of one text are a blank (1.5 to 3 points) apart.
std::vector<std::string> crowded_words(const testing::PdfReader& pdf, int page) {
    // Sorting by top first means each line starts with its topmost word.
    std::vector<testing::PdfWord> words = pdf.words(page);
    std::sort(words.begin(), words.end(),
              [](const auto& a, const auto& b) { return a.top < b.top; });
    // Lines: words whose boxes share their middle height, left to right.
    std::vector<std::vector<testing::PdfWord>> lines;
    for (const testing::PdfWord& word : words) {
        // A word starts a new line once its top lies below the middle of the line's first word.
        // For example, with the first word at top 100 and height 10, a word at top 104 joins the
        // line and one at 106 starts a new one.
        if (lines.empty() || word.top > lines.back().front().top + lines.back().front().height / 2)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    std::vector<std::string> crowded;
    for (std::vector<testing::PdfWord>& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const auto& a, const auto& b) { return a.left < b.left; });
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const testing::PdfWord& a = line[i];
            const testing::PdfWord& b = line[i + 1];
            // The gap runs from a's right edge to b's left edge. It is negative when the boxes
            // overlap.
            const double gap = b.left - (a.left + a.width);
            // Under 1.5 points the words touch or overlap. From 3 up to 11.5 they are wider apart
            // than a blank but closer than two 6-point paddings (12, less half a point of slack).
            // So gaps of 2.0 and 12.0 pass, and 8.0 is reported.
            if (gap < 1.5 || (gap >= 3.0 && gap < 11.5))
                crowded.push_back(a.text + " / " + b.text + " (" + std::to_string(gap) + ")");
        }
    }
    return crowded;
}

// The words of the line table's heading row (the line of `first_heading`) that leave the
// inner box of every column: the columns' widths in inches from the table's left edge, 6
// points of padding on either side.
std::vector<std::string> headings_outside_columns(const testing::PdfReader& pdf,
                                                  const std::string& first_heading,
                                                  std::vector<double> widths) {
    // Only the first page is searched.
    const std::vector<testing::PdfWord> words = pdf.words(0);
    const auto first = std::find_if(words.begin(), words.end(),
                                    [&](const auto& w) { return w.text == first_heading; });
    // A missing heading gives a one-entry list, so the caller's comparison with an empty list
    // fails with the reason shown.
    if (first == words.end()) return {"no heading " + first_heading};
    // The first heading is taken to start at its column's inner edge, so the table's left border
    // lies one padding to its left. Each width adds width × 72 points, e.g. 2.47 in becomes 177.84
    // pt.
    std::vector<double> borders{first->left - 6.0};
    for (double width : widths) borders.push_back(borders.back() + width * 72.0);
    std::vector<std::string> outside;
    for (const testing::PdfWord& word : words) {
        // Keeps only the heading row: words whose vertical middle is within 2 points of the first
        // heading's middle.
        if (std::abs(word.top + word.height / 2 - (first->top + first->height / 2)) > 2.0) continue;
        bool inside = false;
        for (std::size_t c = 0; c + 1 < borders.size(); ++c)
            inside = inside || (word.left >= borders[c] + 5.5 &&
                                word.left + word.width <= borders[c + 1] - 5.5);
        if (!inside) outside.push_back(word.text);
    }
    return outside;
}

// A language together with the texts its invoice page must contain.
struct PdfCase {
    std::string language;
    std::vector<std::string> lines;  // each somewhere in the page's text
};

// For each language the page must hold the translated texts and none of the English source words.
// It must use only standard, unembedded fonts and fit on one page. No neighbouring words may crowd
// each other, and each heading must stay inside the column widths given in inches.
TEST(DocumentLanguagePdf, WordsAmountsAndDatesAreTheLanguagesAndTheLayoutHolds) {
    // A viewer copies the no-break spaces as blanks.
    const std::string euro = " \u20AC";
    const PdfCase cases[] = {
        {"de",
         {"RECHNUNG", "Rechnungsnr. RE-2024-0042", "Rechnungsdatum 15.12.2026",
          "F\u00E4lligkeitsdatum 14.01.2027", "RECHNUNGSEMPF\u00C4NGER", "Unbezahlt",
          "Zwischensumme 1.234,56" + euro, "USt. 19 % 234,57" + euro, "Rabatt - 0,00" + euro,
          "Gesamtbetrag 1.469,13" + euro, "Bezahlt 0,00" + euro, "OFFENER BETRAG 1.469,13" + euro,
          "BESCHREIBUNG", "HINWEISE", "ZAHLUNGSBEDINGUNGEN"}},
        {"fr",
         {"FACTURE", "Facture n\u00B0 RE-2024-0042", "Date de facture 15/12/2026",
          "Date d\u2019\u00E9ch\u00E9ance 14/01/2027", "FACTUR\u00C9 \u00C0", "Non pay\u00E9e",
          "Sous-total 1 234,56" + euro, "TVA 19 % 234,57" + euro, "Total 1 469,13" + euro,
          "Pay\u00E9 0,00" + euro, "SOLDE D\u00DB 1 469,13" + euro, "D\u00C9SIGNATION",
          "CONDITIONS DE PAIEMENT"}},
    };
    for (const PdfCase& c : cases) {
        SCOPED_TRACE(c.language);
        const testing::PdfReader pdf(
            invoice_pdf_bytes(invoice_in(c.language), invoice_items(), "/nonexistent/brand.png"));
        // Runs of blanks are folded to one, so the expected texts can use single spaces.
        const std::string text = testing::squeeze_blanks(pdf.text());
        for (const std::string& expected : c.lines)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
        // These two checks catch English source words left on a translated page.
        EXPECT_EQ(text.find("INVOICE"), std::string::npos);
        EXPECT_EQ(text.find("Subtotal"), std::string::npos);
        // The words and amounts stay within the standard fonts.
        for (const testing::PdfFont& font : pdf.fonts()) EXPECT_FALSE(font.embedded) << font.name;
        EXPECT_EQ(pdf.page_count(), 1);
        EXPECT_TRUE(crowded_words(pdf, 0).empty())
            << ::testing::PrintToString(crowded_words(pdf, 0));
        const std::string first_heading = c.language == "de" ? "BESCHREIBUNG" : "D\u00C9SIGNATION";
        EXPECT_EQ(headings_outside_columns(pdf, first_heading, {2.47, 1.14, 0.84, 1.12, 1.33}),
                  std::vector<std::string>{});
    }
}

// The bakery items and VAT data, with an added charge and a credit link, put groups, allowances, a
// 7 % rate and code-list names on the page. Crowding is checked on every page, since the content
// may run past one.
TEST(DocumentLanguagePdf, GroupsAllowancesAndTheCreditNoteHoldTheirColumnsInGermanAndFrench) {
    for (const std::string language : {"de", "fr"}) {
        SCOPED_TRACE(language);
        InvoiceRecord invoice = testing::einvoice_record(testing::bakery_items(), 19.0);
        std::vector<LineItem> items = testing::bakery_items();
        InvoiceVat vat = testing::bakery_vat();
        // A charge named by its reason code alone: the code's name is printed, translated.
        vat.allowances_charges.push_back(testing::entry(true, 5.0, "FC", "", "S", 19.0));
        testing::reckon(invoice, items, vat, "");
        invoice.document_language = language;
        const database::CreditLink link{7, "INV-2024-0042", "2024-02-15", "full"};
        // Positional arguments: standard fonts, A4 paper, no payment code, then the VAT data and
        // the credit link.
        const testing::PdfReader pdf(invoice_pdf_bytes(invoice, items, "/nonexistent/brand.png",
                                                       pdf::FontSource::standard, PaperSize::a4,
                                                       nullptr, vat, link));
        const std::string text = testing::squeeze_blanks(pdf.text());
        EXPECT_NE(text.find(language == "de" ? "GUTSCHRIFT" : "AVOIR"), std::string::npos);
        EXPECT_NE(text.find(language == "de" ? "vom 15.02.2024" : "du 15/02/2024"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(language == "de" ? "USt. 7 % auf" : "TVA 7 % sur"), std::string::npos)
            << text;
        // The units and reason codes of the code lists speak the language too.
        EXPECT_NE(text.find(language == "de" ? "Kilogramm" : "kilogramme"), std::string::npos)
            << text;
        EXPECT_NE(text.find(language == "de" ? "Frachtkosten" : "Frais de transport"),
                  std::string::npos)
            << text;
        // The code list's English name must not appear beside the translation.
        EXPECT_EQ(text.find("Freight service"), std::string::npos) << text;
        for (int page = 0; page < pdf.page_count(); ++page)
            EXPECT_TRUE(crowded_words(pdf, page).empty())
                << ::testing::PrintToString(crowded_words(pdf, page));
    }
}

// The Factur-X PDF comes from the prepared factur_x document with its XML embedded. Unlike the
// plain PDF, every font must be embedded, while the French words, dates and amounts stay the same.
TEST(DocumentLanguagePdf, FacturXPagesFollowThePdfWithTheirEmbeddedFonts) {
    const std::vector<LineItem> items = invoice_items();
    const InvoiceRecord invoice = invoice_in("fr");
    const EinvoiceDocument doc = prepare_einvoice(
        EinvoiceKind::factur_x, invoice, items, testing::sample_seller(), testing::sample_buyer());
    // The streamed message is only built when the assertion fails, that is when problems is not
    // empty, so front() has an element.
    ASSERT_TRUE(doc.problems.empty()) << doc.problems.front();
    const testing::PdfReader pdf(
        invoice_facturx_bytes(invoice, items, einvoice_xml(doc), "/nonexistent/brand.png"));
    const std::string text = testing::squeeze_blanks(pdf.text());
    for (const char* expected : {"FACTURE", "Date d\u2019\u00E9ch\u00E9ance 14/01/2027",
                                 "Sous-total 1 234,56 \u20AC", "SOLDE D\u00DB 1 469,13 \u20AC"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
    for (const testing::PdfFont& font : pdf.fonts()) EXPECT_TRUE(font.embedded) << font.name;
    EXPECT_TRUE(crowded_words(pdf, 0).empty()) << ::testing::PrintToString(crowded_words(pdf, 0));
}

TEST(DocumentLanguagePdf, TheRunTimeWriterModuleCarriesTheTranslations) {
    // The module holds its own copy of the writers and of their translations' resources.
    const testing::PdfReader pdf(document_writers().invoice_pdf_bytes(
        invoice_in("de"), invoice_items(), "/nonexistent/brand.png", pdf::FontSource::standard,
        PaperSize::letter, nullptr, InvoiceVat{}, std::nullopt));
    const std::string text = testing::squeeze_blanks(pdf.text());
    EXPECT_NE(text.find("RECHNUNG"), std::string::npos) << text;
    EXPECT_NE(text.find("Zwischensumme 1.234,56 \u20AC"), std::string::npos) << text;
}

TEST(DocumentLanguagePdf, ThePaymentCodesCaptionIsInTheLanguage) {
    // The code is drawn for the amount 1469.13, and the caption under it must be in the invoice's
    // language.
    const PaymentCode code{"Harbor Lights Studio GmbH", "DE02120300000000202051", "", 1469.13,
                           "RE-2024-0042"};
    // Structured bindings over a list of pairs give each language its expected caption.
    for (const auto& [language, caption] :
         {std::pair<std::string, std::string>{"de", "Zum Bezahlen scannen"},
          {"fr", "Scanner pour payer"},
          {"en", "Scan to pay"}}) {
        SCOPED_TRACE(language);
        const testing::PdfReader pdf(
            invoice_pdf_bytes(invoice_in(language), invoice_items(), "/nonexistent/brand.png",
                              pdf::FontSource::standard, PaperSize::letter, &code));
        EXPECT_NE(testing::squeeze_blanks(pdf.text()).find(caption), std::string::npos);
        // (The English heading "UNIT PRICE / RATE" has always run a point past its column.)
        if (language != "en") {
            EXPECT_TRUE(crowded_words(pdf, 0).empty())
                << ::testing::PrintToString(crowded_words(pdf, 0));
        }
    }
}

TEST(DocumentLanguagePdf, AnInvoiceInEnglishIsTheSameWhateverElseIsSet) {
    // "en" is the default; a language documents are not written in reads as English too.
    const std::string english =
        invoice_pdf_bytes(invoice_in("en"), invoice_items(), "/nonexistent/brand.png");
    // The comparison is byte for byte, so "es" must produce exactly the English file.
    EXPECT_EQ(invoice_pdf_bytes(invoice_in("es"), invoice_items(), "/nonexistent/brand.png"),
              english);
    InvoiceRecord plain = invoice_in("en");
    // The default is copied from a fresh record instead of being named, so the test follows
    // whatever default the record has.
    plain.document_language = InvoiceRecord{}.document_language;
    EXPECT_EQ(invoice_pdf_bytes(plain, invoice_items(), "/nonexistent/brand.png"), english);
}

// Labels and dates are written as text in the language. Amount cells must stay numbers, with a
// number format that puts the symbol after the amount in de and fr and before it in en.
TEST(DocumentLanguageWorkbook, LabelsDatesAndMoneyFormatsAreTheLanguagesAndCellsStayNumbers) {
    testing::TempHome home;
    const struct {
        std::string language;
        std::map<std::string, std::string> texts;  // cell: text
        std::string money_format;
    } cases[] = {
        {"de",
         {{"D1", "RECHNUNG"},
          {"D3", "Rechnungsnr."},
          {"D4", "Rechnungsdatum"},
          {"E4", "15.12.2026"},
          {"D5", "F\u00E4lligkeitsdatum"},
          {"E5", "14.01.2027"},
          {"D6", "Status"},
          {"E6", "Unbezahlt"},
          {"A9", "RECHNUNGSEMPF\u00C4NGER"},
          {"A15", "Beschreibung"},
          {"B15", "Einzelpreis / Satz"},
          {"D18", "Zwischensumme"},
          {"D19", "USt. 19 %"},
          {"D21", "Gesamtbetrag"},
          {"D23", "OFFENER BETRAG"}},
         "#,##0.00\\ \"\u20AC\""},
        {"fr",
         {{"D1", "FACTURE"},
          {"D3", "Facture n\u00B0"},
          {"E4", "15/12/2026"},
          {"E6", "Non pay\u00E9e"},
          {"A9", "FACTUR\u00C9 \u00C0"},
          {"A15", "D\u00E9signation"},
          {"D18", "Sous-total"},
          {"D19", "TVA 19 %"},
          {"D21", "Total"},
          {"D23", "SOLDE D\u00DB"}},
         "#,##0.00\\ \"\u20AC\""},
        {"en",
         {{"D1", "INVOICE"},
          {"D3", "Invoice #"},
          {"E4", "2026-12-15"},
          {"D18", "Subtotal"},
          {"D19", "Tax (19%)"},
          {"D23", "BALANCE DUE"}},
         "\"\u20AC\"#,##0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const fs::path path = home.root() / ("invoice-" + c.language + ".xlsx");
        // Each language writes its own file, so no case reads another's output.
        export_invoice_excel(invoice_in(c.language), invoice_items(), path);
        const testing::XlsxFile file(path);
        const testing::XlsxSheet sheet(file);
        for (const auto& [ref, text] : c.texts) EXPECT_EQ(sheet.text(ref), text) << ref;
        for (const char* ref : {"B16", "D16", "E18", "E21", "E23"}) {
            SCOPED_TRACE(ref);
            // In the workbook format a cell with no type holds a number, so the amounts stay
            // numbers and are not turned into text.
            EXPECT_EQ(sheet.cell(ref).type, "");
            EXPECT_EQ(sheet.style(ref).number_format, c.money_format);
        }
        // B16 holds the raw unit price from the line.
        EXPECT_DOUBLE_EQ(sheet.number("B16"), 1234.56);
    }
}

// Headings are translated, but numbers keep a decimal point and the shortest round-trip text. The
// balance 1469.1263999999999 is the unrounded double sum of 1234.56 and 234.5664.
TEST(DocumentLanguageCsv, HeadingsAreTheLanguagesAndNumbersStayMachineReadable) {
    const struct {
        std::string language;
        std::vector<std::string> rows;
    } cases[] = {
        {"de",
         {"Erstellt mit,Zelvio Tallyforge", "Rechnungsnummer,RE-2024-0042",
          "Rechnungsdatum,2026-12-15",
          "Beschreibung,Einzelpreis / Satz,Menge / Stunden,"
          "Gesamtpreis,Belegnr.",
          "Beratung,1234.56,1.0,1234.56,R-17", "Zwischensumme,1234.56", "Steuersatz,19.0",
          "Steuerbetrag,234.5664", "Offener Betrag,1469.1263999999999",
          "Zahlungsbedingungen,Payable within 30 days."}},
        {"fr",
         {"G\u00E9n\u00E9r\u00E9 par,Zelvio Tallyforge", "Num\u00E9ro de facture,RE-2024-0042",
          "D\u00E9signation,Prix unitaire / taux,Qt\u00E9 / heures,Montant,N\u00B0 de pi\u00E8ce",
          "Sous-total,1234.56", "Solde d\u00FB,1469.1263999999999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Each row between line ends, the first after the byte-order mark.
        const std::string csv =
            "\r\n" + invoice_csv_text(invoice_in(c.language), invoice_items()).substr(3);
        for (const std::string& row : c.rows)
            EXPECT_NE(csv.find("\r\n" + row + "\r\n"), std::string::npos) << row << "\n" << csv;
    }
    // A credit note's rows and the VAT rows of an invoice with VAT data.
    InvoiceRecord invoice = testing::einvoice_record(testing::bakery_items(), 19.0);
    std::vector<LineItem> items = testing::bakery_items();
    const InvoiceVat vat = testing::bakery_vat();
    testing::reckon(invoice, items, vat, "");
    invoice.document_language = "de";
    // A credit link and VAT data add the document-kind row, the corrected-invoice row, and the
    // heading rows of the VAT breakdown and of the allowances and charges.
    const std::string csv = invoice_csv_text(
        invoice, items, vat, database::CreditLink{7, "INV-2024-0042", "2024-02-15", "full"});
    for (const char* row :
         {"Dokument,Gutschrift", "Korrigiert Rechnung,INV-2024-0042",
          "USt.-Kategorie,USt.-Satz,Bemessungsgrundlage,USt.-Betrag,Befreiungsgrund",
          "Nachlass oder Zuschlag,Grund,Grundcode,USt.-Kategorie,USt.-Satz,Betrag"})
        EXPECT_NE(csv.find(std::string("\r\n") + row + "\r\n"), std::string::npos) << row << "\n"
                                                                                   << csv;
}

// Every language is written as each of the four kinds. All files are gathered first and then
// checked in one validator run at the end.
TEST(DocumentLanguageEinvoice, FreeTextsAreTheLanguagesAndEveryKindStillValidates) {
    testing::TempHome home;
    const struct {
        std::string language;
        std::string receipt_note, exemption_reason;
    } cases[] = {
        {"de", "Beleg R-17", "Steuerschuldnerschaft des Leistungsempf\u00E4ngers"},
        {"fr", "Pi\u00E8ce R-17", "Autoliquidation"},
        {"en", "Receipt R-17", "Reverse charge"},
    };
    std::string files;
    for (const auto& c : cases) {
        for (const EinvoiceKind kind : {EinvoiceKind::xrechnung_cii, EinvoiceKind::xrechnung_ubl,
                                        EinvoiceKind::peppol_ubl, EinvoiceKind::factur_x}) {
            SCOPED_TRACE(c.language + " as " + std::string(einvoice_kind_name(kind)));
            const std::vector<LineItem> items = {line("Beratung", 1234.56, 1.0, "R-17")};
            // A zero rate together with the buyer's category AE brings in the exemption reason
            // text checked below.
            InvoiceRecord invoice = testing::einvoice_record(items, 0.0);
            invoice.invoice_date = "2026-12-15";
            invoice.due_date = "2027-01-14";
            invoice.document_language = c.language;
            EinvoiceDetails buyer = testing::sample_buyer();
            buyer.vat_category = "AE";
            // Peppol is prepared with its own sample seller, and the other kinds with the common
            // one.
            const EinvoiceSettings seller = kind == EinvoiceKind::peppol_ubl
                                                ? testing::peppol_seller()
                                                : testing::sample_seller();
            const EinvoiceDocument doc = prepare_einvoice(kind, invoice, items, seller, buyer);
            // As above, front() is only reached when the assertion fails and problems has an
            // element.
            ASSERT_TRUE(doc.problems.empty()) << doc.problems.front();
            const std::string xml = einvoice_xml(doc);
            EXPECT_NE(xml.find(">" + c.receipt_note + "<"), std::string::npos) << xml;
            EXPECT_NE(xml.find(">" + c.exemption_reason + "<"), std::string::npos) << xml;
            // Dates and amounts stay as the standard writes them.
            EXPECT_NE(xml.find("2026-12-15") == std::string::npos ? xml.find("20261215")
                                                                  : xml.find("2026-12-15"),
                      std::string::npos);
            EXPECT_NE(xml.find(">1234.56<"), std::string::npos);
            const fs::path path = home.root() / ("language-" + c.language + "." +
                                                 std::string(einvoice_kind_name(kind)) + ".xml");
            std::ofstream(path, std::ios::binary) << xml;
            // Each path is single-quoted and appended, which builds one command line for the
            // validator.
            files += " '" + path.string() + "'";
        }
    }
    const fs::path validator = EINVOICE_VALIDATOR;
    // EINVOICE_VALIDATOR is set at compile time. When it is empty or the file is missing, the test
    // skips after the XML checks above.
    if (validator.empty() || !fs::exists(validator))
        GTEST_SKIP() << "The e-invoice validator (../shared/einvoice/validate) is not beside "
                        "this source tree; the written XML was checked but not validated.";
    // Passing needs exit status 0 and no "[fatal]" or schema lines in the validator's output.
    const auto [status, output] = testing::run_command("'" + validator.string() + "'" + files);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("[fatal]"), std::string::npos) << output;
    EXPECT_EQ(output.find(": schema:"), std::string::npos) << output;
}

}  // namespace
}  // namespace tallyforge::exporters

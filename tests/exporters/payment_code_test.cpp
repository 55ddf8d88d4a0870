// The EPC payment code: when an invoice carries one, its exact text, and the symbol on the
// rendered page read back by a barcode reader (zbarimg) byte for byte.
#include "exporters/payment_code.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <fstream>
#include <limits>

#include "exporters/pdf_exporter.h"
#include "support/export_samples.h"
#include "support/pdf_reader.h"
#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using testing::sample_invoice;
using testing::sample_items;

// The sample invoice switched to the euro sign and given a payee name with non-ASCII letters, so
// every case that carries a code also carries multi-byte UTF-8 text in the payload.
InvoiceRecord euro_invoice() {
    InvoiceRecord r = sample_invoice();
    r.currency_symbol = "\u20AC";
    r.business_name = "M\u00FCller & S\u00F6hne Werkst\u00E4tten";
    return r;
}

// The defaults form the seller that the accepting cases use; passing an empty IBAN or one with an
// altered check digit gives the refusing cases, with nothing else changed.
EinvoiceSettings seller(const std::string& iban = "DE89 3704 0044 0532 0130 00",
                        const std::string& bic = "COBADEFFXXX") {
    EinvoiceSettings s;
    s.iban = iban;
    s.bic = bic;
    return s;
}

TEST(PaymentCode, OnlyAnOpenEuroInvoiceWithAValidIbanCarriesOne) {
    struct Case {
        const char* what;
        InvoiceRecord invoice;
        EinvoiceSettings seller;
        bool enabled;
        bool carries;
    };
    InvoiceRecord dollars = euro_invoice();
    dollars.currency_symbol = "$";
    InvoiceRecord spelled = euro_invoice();
    // The currency written as the code with blanks around it must be accepted like the sign
    // itself, as the "EUR spelled out" case expects.
    spelled.currency_symbol = " EUR ";
    InvoiceRecord paid = euro_invoice();
    paid.balance_due = 0.004;  // shows as 0.00
    InvoiceRecord huge = euro_invoice();
    // One billion lies above the amount limit that the "above the EPC's limit" case names.
    huge.balance_due = 1e9;
    InvoiceRecord nameless = euro_invoice();
    // A name made only of blanks counts as no payee at all.
    nameless.business_name = "  ";
    const std::vector<Case> cases = {
        {"euro", euro_invoice(), seller(), true, true},
        {"EUR spelled out", spelled, seller(), true, true},
        {"dollars", dollars, seller(), true, false},
        {"nothing open", paid, seller(), true, false},
        {"above the EPC's limit", huge, seller(), true, false},
        {"no payee", nameless, seller(), true, false},
        {"turned off", euro_invoice(), seller(), false, false},
        {"no IBAN", euro_invoice(), seller(""), true, false},
        {"IBAN with a wrong check", euro_invoice(), seller("DE88 3704 0044 0532 0130 00"), true,
         false},
    };
    for (const Case& c : cases) {
        // Labels any failing expectation with the case's description, since all cases share one
        // EXPECT line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(payment_code_for(c.invoice, c.seller, c.enabled).has_value(), c.carries);
    }
}

TEST(PaymentCode, ThePayloadIsTheEpcsVersion002) {
    InvoiceRecord r = euro_invoice();
    // 68 + 3 = 71 characters; the expected payload keeps the 68 letters and two umlauts, which is
    // 70 characters but 72 bytes, so the name is cut by characters, not bytes.
    r.business_name = std::string(68, 'A') + "\u00C4\u00D6\u00DC";  // 71 characters
    r.invoice_number = "RE-2026-0001";
    // The IBAN has a leading blank, lower-case letters and spaces, and the BIC is unusable. The
    // expected payload shows the IBAN upper-cased with its blanks removed and the BIC line left
    // empty, so a bad BIC is dropped rather than refusing the code.
    auto code = payment_code_for(r, seller(" de89 3704 0044 0532 0130 00", "NOT A BIC"), true);
    ASSERT_TRUE(code);
    // Following the EPC layout: an empty BIC line, the name, the IBAN, and "EUR" with the balance
    // due. The purpose and structured-reference lines are empty, and the invoice number is the
    // free text, with no trailing newline.
    EXPECT_EQ(epc_payload(*code), "BCD\n002\n1\nSCT\n\n" + std::string(68, 'A') +
                                      "\u00C4\u00D6\nDE89370400440532013000\nEUR162.38\n\n\n"
                                      "RE-2026-0001");
}

// The page drawn at 150 dpi and read by zbarimg, bytes as they are in the symbol.
std::string decoded(const std::string& pdf, const fs::path& folder) {
    // pdftoppm with -singlefile writes page.png without a page-number suffix. zbarimg with --raw
    // and -Sbinary prints only the symbol's bytes, with no type prefix and no text decoding.
    const fs::path file = folder / "code.pdf";
    std::ofstream(file, std::ios::binary) << pdf;
    QProcess render;
    render.start("pdftoppm",
                 {"-r", "150", "-png", "-singlefile", QString::fromStdString(file.string()),
                  QString::fromStdString((folder / "page").string())});
    // EXPECT rather than ASSERT, so a timeout is reported and the scan still runs on whatever was
    // written.
    EXPECT_TRUE(render.waitForFinished(60000));
    QProcess scan;
    scan.start("zbarimg",
               {"-q", "--raw", "-Sbinary", QString::fromStdString((folder / "page.png").string())});
    EXPECT_TRUE(scan.waitForFinished(60000));
    return scan.readAllStandardOutput().toStdString();
}

TEST(PaymentCode, TheRenderedSymbolDecodesToExactlyThePayload) {
    testing::TempHome home;
    // Both paper sizes are drawn, so the symbol must read back from each page layout.
    for (const PaperSize paper : {PaperSize::letter, PaperSize::a4}) {
        SCOPED_TRACE(paper == PaperSize::a4 ? "a4" : "letter");
        const InvoiceRecord r = euro_invoice();
        const PaymentCode code = *payment_code_for(r, seller(), true);
        // A brand path that names nothing keeps the footer without its logo.
        const std::string pdf = invoice_pdf_bytes(r, sample_items(), "/nonexistent/brand.png",
                                                  pdf::FontSource::standard, paper, &code);
        EXPECT_EQ(decoded(pdf, home.root()), epc_payload(code));
        const std::string text = testing::PdfReader(pdf).text();
        // The caption and the balance row must still be drawn beside the symbol.
        EXPECT_NE(text.find("Scan to pay"), std::string::npos);
        EXPECT_NE(text.find("BALANCE DUE"), std::string::npos);
    }
}

}  // namespace
}  // namespace tallyforge::exporters

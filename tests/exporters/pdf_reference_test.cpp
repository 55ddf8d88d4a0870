// The plain PDF of invoices whose texts all fit the standard fonts' WinAnsi characters, held
// against files kept from before the PDF writer learned other scripts and paper sizes: such an
// invoice must come out byte for byte as it always did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "exporters/pdf_exporter.h"
#include "support/export_samples.h"
#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;

struct ReferenceCase {
    const char* fixture;
    InvoiceRecord invoice;
    std::vector<LineItem> items;
};

std::vector<ReferenceCase> reference_cases() {
    std::vector<ReferenceCase> cases;
    cases.push_back({"sample.pdf", testing::sample_invoice(), testing::sample_items()});

    InvoiceRecord paid = testing::sample_invoice();
    paid.invoice_number = "RE-2025-0001";
    paid.business_name = "M\u00fcller & S\u00f6hne GmbH";
    paid.business_address = "Hauptstra\u00dfe 5\n10115 Berlin";
    paid.customer_name = "Caf\u00e9 \u00ab Le Na\u00eff \u00bb";
    paid.currency_symbol = "\u20ac";
    paid.amount_paid = 162.375;
    paid.balance_due = 0.0;
    paid.status = "Paid";
    paid.notes = "Merci \u2014 \u2018bien re\u00e7u\u2019 \u2022 \u00a9 \u2122";
    cases.push_back({"paid_latin.pdf", paid, testing::sample_items()});

    InvoiceRecord long_one = testing::sample_invoice();
    long_one.status = "Partial";
    long_one.amount_paid = 40;
    cases.push_back({"three_pages.pdf", long_one, testing::many_items(70)});
    return cases;
}

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(PdfReference, WinAnsiInvoicesExportExactlyAsTheKeptFiles) {
    const testing::TempHome home;
    // TALLYFORGE_WRITE_PDF_FIXTURES=1 writes the kept files anew (only ever from a build whose
    // output is known to be right).
    const bool rewrite = std::getenv("TALLYFORGE_WRITE_PDF_FIXTURES") != nullptr;
    for (const ReferenceCase& c : reference_cases()) {
        SCOPED_TRACE(c.fixture);
        const fs::path kept = fs::path(TALLYFORGE_PDF_FIXTURES) / c.fixture;
        const std::string bytes = invoice_pdf_bytes(c.invoice, c.items, "/nonexistent/brand.png");
        if (rewrite) std::ofstream(kept, std::ios::binary) << bytes;
        const std::string expected = read_file(kept);
        ASSERT_FALSE(expected.empty()) << kept;
        EXPECT_TRUE(bytes == expected) << "the PDF differs from " << kept;
    }
}

}  // namespace
}  // namespace tallyforge::exporters

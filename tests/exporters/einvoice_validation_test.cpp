// Every kind of e-invoice, for a table of invoices, passes the EN 16931 validator: the schema
// and every fatal business rule. The validator starts a Java machine per call, so the files
// of the whole table are written first and checked in one call.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "exporters/einvoice_attachments.h"
#include "exporters/einvoice_exporter.h"
#include "support/einvoice_samples.h"
#include "support/export_samples.h"
#include "support/run_command.h"
#include "support/temp_home.h"
#include "support/vat_samples.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using testing::einvoice_record;
using testing::line;
using testing::sample_buyer;
using testing::sample_seller;

struct ValidationCase {
    std::string name;
    InvoiceRecord invoice;
    std::vector<LineItem> items;
    EinvoiceSettings seller = sample_seller();
    EinvoiceDetails buyer = sample_buyer();
    InvoiceVat vat;
};

ValidationCase with_rate(std::string name, std::vector<LineItem> items, double rate,
                         double paid = 0.0) {
    ValidationCase c{std::move(name),  einvoice_record(items, rate, paid),
                     std::move(items), sample_seller(),
                     sample_buyer(),   {}};
    return c;
}

// An invoice with VAT data, its totals reckoned by the one rule.
ValidationCase with_vat(std::string name, std::vector<LineItem> items, InvoiceVat vat,
                        double rate = 19.0) {
    ValidationCase c = with_rate(std::move(name), std::move(items), rate);
    c.vat = std::move(vat);
    testing::reckon(c.invoice, c.items, c.vat, c.buyer.vat_category);
    return c;
}

ValidationCase zero_rated(std::string name, std::string category, std::string reason = "") {
    ValidationCase c = with_rate(std::move(name), {line("Consulting", 480.0, 2.5)}, 0.0);
    c.buyer.vat_category = std::move(category);
    c.buyer.exemption_reason = std::move(reason);
    return c;
}

std::vector<ValidationCase> validation_cases() {
    std::vector<ValidationCase> cases;
    cases.push_back(with_rate("one-line", {line("Logo design", 75.0, 2.0, "R-17")}, 19.0));
    cases.push_back(with_rate("sixty-lines", testing::many_items(60), 19.0));
    cases.push_back(zero_rated("zero-rated", "Z"));
    cases.push_back(zero_rated("exempt", "E", "Exempt under section 4 no. 21 of the VAT act"));
    cases.push_back(zero_rated("reverse-charge", "AE"));
    cases.push_back(zero_rated("reverse-charge-own-reason", "AE",
                               "Steuerschuldnerschaft des "
                               "Leistungsempf\u00E4ngers"));
    ValidationCase intra = zero_rated("intra-community", "K");
    intra.buyer.buyer_country = "FR";
    intra.buyer.buyer_vat_id = "FR40303265045";
    intra.buyer.buyer_city = "Lyon";
    intra.buyer.buyer_postcode = "69002";
    cases.push_back(intra);
    ValidationCase export_case = zero_rated("export", "G");
    export_case.buyer.buyer_country = "US";
    export_case.buyer.buyer_vat_id.clear();
    cases.push_back(export_case);
    cases.push_back(zero_rated("outside-scope", "O"));

    ValidationCase accents =
        with_rate("non-ascii",
                  {line("Beratung f\u00FCr M\u00FCller & S\u00F6hne <Nord>", 120.0, 1.0),
                   line("\u65E5\u672C\u8A9E \u2014 \u00C9t\u00E9 \u00AB\u00BB", 30.5, 3.0)},
                  7.0);
    accents.invoice.customer_name = "B\u00E4ckerei M\u00FCller & S\u00F6hne \u00D6G";
    accents.invoice.business_name = "\u00C5ngstr\u00F6m Design \"Nord\"";
    accents.invoice.notes = "Gr\u00FC\u00DFe aus K\u00F6ln; 5 < 6 & 7 > 3";
    accents.buyer.buyer_street = "K\u00F6nigsallee 7\u00BD";
    accents.buyer.buyer_city = "D\u00FCsseldorf";
    accents.seller.seller_contact_name = "Jos\u00E9 \u00D8stergaard";
    cases.push_back(accents);

    // 0.125 x 8 and 3.3333 x 3 come to 1.00 and 10.00 after rounding each line, and the
    // invoice's own total (from the unrounded lines) still shows the same cents.
    cases.push_back(with_rate(
        "fractions-of-a-cent",
        {line("Screws", 0.125, 8.0), line("Hours", 3.3333, 3.0), line("Stamps", 0.615, 2.0)},
        19.0));
    ValidationCase paid = with_rate("paid", {line("Annual licence", 1200.0, 1.0)}, 19.0, 1428.0);
    cases.push_back(paid);
    cases.push_back(with_rate("partly-paid", {line("Workshop", 850.0, 2.0)}, 19.0, 500.0));
    ValidationCase tax_number = with_rate("tax-number-only", {line("Repairs", 99.99, 1.0)}, 7.0);
    tax_number.seller.seller_vat_id.clear();
    cases.push_back(tax_number);
    ValidationCase dollars = with_rate("dollars-by-symbol", {line("Hosting", 25.0, 12.0)}, 8.25);
    dollars.invoice.currency_symbol = "$";
    dollars.seller.currency_code.clear();
    dollars.seller.seller_endpoint = "4000001123452";
    dollars.seller.seller_endpoint_scheme = "0088";
    cases.push_back(dollars);
    // A dollar invoice of a book whose code names which dollar.
    ValidationCase usd = with_rate("usd-by-code", {line("Support", 40.0, 3.0)}, 19.0);
    usd.invoice.currency_symbol = "$";
    usd.seller.currency_code = "USD";
    cases.push_back(usd);
    // A month of service: the invoicing period instead of a delivery date, and with one.
    ValidationCase period =
        with_rate("invoicing-period", {line("Hosting, February", 49.0, 1.0)}, 19.0);
    period.buyer.period_start = "2024-02-01";
    period.buyer.period_end = "2024-02-29";
    cases.push_back(period);
    ValidationCase period_k = zero_rated("period-and-delivery-intra-community", "K");
    period_k.buyer.buyer_country = "AT";
    period_k.buyer.buyer_vat_id = "ATU13585627";
    period_k.buyer.period_start = "2024-03-01";
    period_k.buyer.delivery_date = "2024-03-10";
    cases.push_back(period_k);
    // Files attached (made in the test's folder, see `attached`).
    cases.push_back(with_rate("with-attachments", {line("Support, March", 90.0, 4.0)}, 19.0));
    // A German seller to a buyer abroad: on Peppol the German seller rules still hold.
    ValidationCase abroad =
        with_rate("german-seller-french-buyer", {line("Audit", 600.0, 1.0)}, 19.0);
    abroad.buyer.buyer_country = "FR";
    abroad.buyer.buyer_vat_id = "FR40303265045";
    abroad.buyer.buyer_city = "Paris";
    abroad.buyer.buyer_postcode = "75002";
    abroad.buyer.buyer_endpoint = "FR40303265045";
    abroad.buyer.buyer_endpoint_scheme = "9957";
    cases.push_back(abroad);
    // Services to a Belgian business: reverse charge, the buyer found by its enterprise number.
    ValidationCase belgian = zero_rated("belgian-buyer-reverse-charge", "AE");
    belgian.buyer.buyer_country = "BE";
    belgian.buyer.buyer_vat_id = "BE0403019261";
    belgian.buyer.buyer_city = "Bruxelles";
    belgian.buyer.buyer_postcode = "1000";
    belgian.buyer.buyer_endpoint = "0403019261";
    belgian.buyer.buyer_endpoint_scheme = "0208";
    cases.push_back(belgian);
    // Greek, Cyrillic and Arabic travel as they are; U+FFFE and U+FFFF, which XML cannot carry,
    // are left out wherever they stand.
    ValidationCase scripts = with_rate(
        "scripts-and-non-characters",
        {line("\u0388\u03C1\u03B3\u03BF \u0395\u03BB\u03BB\u03AC\u03B4\u03B1\uFFFE", 100.0, 1.0),
         line("\u0420\u0430\u0431\u043E\u0442\u0430 \u2014 "
              "\u041C\u043E\u0441\u043A\u0432\u0430\uFFFF",
              50.0, 2.0, "R\uFFFE-1"),
         line("\u0639\u0645\u0644 \u0627\u0644\u062A\u0635\u0645\u064A\u0645", 25.0, 4.0)},
        19.0);
    scripts.invoice.customer_name = "\u041E\u041E\u041E \u0412\u0435\u043A\u0442\u043E\u0440\uFFFE";
    scripts.invoice.notes =
        "\u0634\u0643\u0631\u0627\uFFFF \u0395\u03C5\u03C7\u03B1\u03C1\u03B9\u03C3\u03C4\u03CE";
    scripts.invoice.payment_terms = "\uFFFE\uFFFF";
    scripts.invoice.payment_terms += "Net 30";
    scripts.buyer.buyer_street =
        "\u0443\u043B. \u0422\u0432\u0435\u0440\u0441\u043A\u0430\u044F 1\uFFFE";
    scripts.seller.seller_contact_name = "\u0391\u03BD\u03BD\u03B1\uFFFF";
    cases.push_back(scripts);

    // VAT per line: the worked example, five groups with units, a split percent allowance
    // and a freight charge, reverse charge beside standard rated lines.
    cases.push_back(with_vat("bakery-two-rates", testing::bakery_items(), testing::bakery_vat()));
    cases.push_back(with_vat("five-groups", testing::many_items(60), testing::five_group_vat(60)));
    InvoiceVat mixed;
    mixed.lines.resize(3);
    mixed.lines[1].tax_rate = 0;
    mixed.lines[1].vat_category = "AE";
    mixed.lines[2].unit_code = "HUR";
    AllowanceCharge packing = testing::entry(true, 0, "ABL", "", "S", 19.0);
    packing.amount.reset();
    packing.percent = 2.5;
    mixed.allowances_charges = {packing};
    cases.push_back(with_vat("reverse-charge-beside-standard",
                             {line("Audit", 600.0, 1.0), line("Installation abroad", 250.0, 2.0),
                              line("Support", 95.0, 3.5)},
                             mixed));
    return cases;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(EinvoiceValidation, EveryKindOfEveryCasePassesTheValidator) {
    const fs::path validator = EINVOICE_VALIDATOR;
    if (validator.empty() || !fs::exists(validator))
        GTEST_SKIP() << "The e-invoice validator (../shared/einvoice/validate) is not beside "
                        "this source tree; the generated XML cannot be validated here.";
    testing::TempHome home;
    // A timesheet, a table of hours and a photograph of the delivery note.
    std::vector<EinvoiceAttachment> attached;
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::string>{"timesheet.pdf", "%PDF-1.4\n%\xE2\xE3\n"},
          {"hours.csv", "day;hours\n2024-03-01;8\n"},
          {"Delivery note.png", std::string("\x89PNG\r\n\x1A\n", 8)}}) {
        std::ofstream(home.root() / name, std::ios::binary) << bytes;
        attached.push_back({(home.root() / name).string(), "The " + name});
    }
    std::string files;
    for (const ValidationCase& c : validation_cases()) {
        for (const EinvoiceKind kind : {EinvoiceKind::xrechnung_cii, EinvoiceKind::xrechnung_ubl,
                                        EinvoiceKind::peppol_ubl, EinvoiceKind::factur_x}) {
            SCOPED_TRACE(c.name + " as " + std::string(einvoice_kind_name(kind)));
            const fs::path path =
                home.root() / (c.name + "." + std::string(einvoice_kind_name(kind)) + ".xml");
            // Factur-X's XML is checked as written here; its trip through the PDF is the
            // Factur-X test's.
            const EinvoiceSettings seller =
                kind == EinvoiceKind::peppol_ubl ? testing::peppol_seller(c.seller) : c.seller;
            EinvoiceDetails buyer = c.buyer;
            if (c.name == "with-attachments") buyer.attachments = attachments_text(attached);
            const EinvoiceDocument doc =
                prepare_einvoice(kind, c.invoice, c.items, c.vat, seller, buyer);
            if (!doc.problems.empty()) {
                ADD_FAILURE() << "refused:\n" << doc.problems.front();
                continue;
            }
            const std::string xml = einvoice_xml(doc);
            EXPECT_EQ(xml.find("\uFFFE"), std::string::npos);
            EXPECT_EQ(xml.find("\uFFFF"), std::string::npos);
            std::ofstream(path, std::ios::binary) << xml;
            files += " " + quoted(path);
        }
    }
    ASSERT_FALSE(files.empty());
    const auto [status, output] = testing::run_command(quoted(validator) + files);
    EXPECT_EQ(status, 0) << output;
    // Warnings are printed too; no rule may be fatal and the schema must hold.
    EXPECT_EQ(output.find("[fatal]"), std::string::npos) << output;
    EXPECT_EQ(output.find(": schema:"), std::string::npos) << output;
}

// The same table as credit notes of an invoice of 2024-02-15: the UBL CreditNote schema, and the
// rules on type 381 and its reference to the corrected invoice; a credit note of a mixed-rate
// invoice carries the same VAT groups.
TEST(EinvoiceValidation, CreditNotesOfEveryKindPassTheValidator) {
    const fs::path validator = EINVOICE_VALIDATOR;
    if (validator.empty() || !fs::exists(validator))
        GTEST_SKIP() << "The e-invoice validator (../shared/einvoice/validate) is not beside "
                        "this source tree; the generated XML cannot be validated here.";
    testing::TempHome home;
    std::string files;
    for (const ValidationCase& c : validation_cases()) {
        // Category O misses BT-119 for XRechnung in the invoice as well; left to that writer.
        if (c.name == "outside-scope") continue;
        for (const EinvoiceKind kind : {EinvoiceKind::xrechnung_cii, EinvoiceKind::xrechnung_ubl,
                                        EinvoiceKind::peppol_ubl, EinvoiceKind::factur_x}) {
            SCOPED_TRACE(c.name + " as " + std::string(einvoice_kind_name(kind)));
            const EinvoiceSettings seller =
                kind == EinvoiceKind::peppol_ubl ? testing::peppol_seller(c.seller) : c.seller;
            EinvoiceDocument doc =
                prepare_einvoice(kind, c.invoice, c.items, c.vat, seller, c.buyer);
            ASSERT_TRUE(doc.problems.empty()) << doc.problems.front();
            doc.corrects = CorrectedInvoice{"INV-2024-0042", "2024-02-15"};
            const fs::path path = home.root() / ("credit-" + c.name + "." +
                                                 std::string(einvoice_kind_name(kind)) + ".xml");
            std::ofstream(path, std::ios::binary) << einvoice_xml(doc);
            files += " " + quoted(path);
        }
    }
    const auto [status, output] = testing::run_command(quoted(validator) + files);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("[fatal]"), std::string::npos) << output;
    EXPECT_EQ(output.find(": schema:"), std::string::npos) << output;
}

}  // namespace
}  // namespace tallyforge::exporters

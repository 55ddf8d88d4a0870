// The CII XML that a Factur-X invoice carries, taken back out of the PDF as a receiving
// program takes it (qpdf --show-attachment), passes the EN 16931 validator: byte for byte the
// document that was given, still valid after its trip through the PDF. The validator starts a
// Java machine per call, so every case's XML is extracted first and checked in one call.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>

#include "exporters/facturx_exporter.h"
#include "support/export_samples.h"
#include "support/temp_home.h"

// The CII writer and its samples come with the e-invoice data; without them there is no
// document to carry, and the test says so.
#if __has_include("exporters/einvoice_xml.h") && __has_include("support/einvoice_samples.h")
#define TALLYFORGE_HAS_CII_WRITER 1
#include "exporters/einvoice_xml.h"
#include "support/einvoice_samples.h"
#endif

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;

#ifdef TALLYFORGE_HAS_CII_WRITER

struct CarriedCase {
    std::string name;
    std::vector<LineItem> items;
    double tax_rate = 19.0;
    double paid = 0.0;
    std::string category = "";
    std::string customer_name = "";  // the sample's when empty
};

std::string run(const QString& program, const QStringList& arguments, int* exit_code) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(300'000);
    *exit_code = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAll().toStdString();
}

TEST(FacturxValidation, TheCarriedXmlPassesTheValidator) {
    const fs::path validator = EINVOICE_VALIDATOR;
    if (validator.empty() || !fs::exists(validator))
        GTEST_SKIP() << "The e-invoice validator (../shared/einvoice/validate) is not beside "
                        "this source tree; the carried XML cannot be validated here.";
    testing::TempHome home;
    const std::vector<CarriedCase> cases{
        {"one-line", {testing::line("Logo design", 75.0, 2.0, "R-17")}},
        {"sixty-lines", testing::many_items(60)},
        {"non-ascii", {testing::line("Beratung f\u00FCr M\u00FCller & S\u00F6hne <Nord>", 120.0, 1.0)}, 7.0},
        {"partly-paid", {testing::line("Workshop", 850.0, 2.0)}, 19.0, 500.0},
        {"paid", {testing::line("Annual licence", 1200.0, 1.0)}, 19.0, 1428.0},
        {"outside-scope", {testing::line("Donation receipt", 250.0, 1.0)}, 0.0, 0.0, "O"},
        {"reverse-charge", {testing::line("Consulting", 480.0, 2.5)}, 0.0, 0.0, "AE"},
        // Greek, Cyrillic and Arabic are kept; U+FFFE and U+FFFF cannot be carried by XML.
        {"scripts",
         {testing::line("\u0388\u03C1\u03B3\u03BF \u0420\u0430\u0431\u043E\u0442\u0430\uFFFE "
                        "\u0639\u0645\u0644\uFFFF",
                        90.0, 1.0)},
         19.0,
         0.0,
         "",
         "\u041E\u041E\u041E \u0391\u03B8\u03AE\u03BD\u03B1\uFFFE"},
        // Paid in full, its page drawn with fonts cut to Greek, Cyrillic and Arabic.
        {"paid-other-scripts",
         {testing::line("\u0395\u03c1\u03b3\u03b1\u03c3\u03af\u03b1 / "
                        "\u0420\u0430\u0431\u043e\u0442\u0430 / \u0639\u0645\u0644",
                        100.0, 2.0)},
         19.0, 238.0},
    };
    QStringList extracted;
    for (const CarriedCase& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceRecord invoice = testing::einvoice_record(c.items, c.tax_rate, c.paid);
        if (!c.customer_name.empty()) invoice.customer_name = c.customer_name;
        EinvoiceDetails buyer = testing::sample_buyer();
        buyer.vat_category = c.category;
        const EinvoiceDocument doc = prepare_einvoice(EinvoiceKind::xrechnung_cii, invoice, c.items,
                                                      testing::sample_seller(), buyer);
        ASSERT_TRUE(doc.problems.empty()) << doc.problems.front();
        const std::string xml = cii_invoice_xml(doc);
        const fs::path pdf = home.root() / (c.name + ".pdf");
        export_invoice_facturx(invoice, c.items, xml, pdf, PaperSize::letter);

        int status = 0;
        const std::string carried = run(
            "qpdf", {"--show-attachment=factur-x.xml", QString::fromStdString(pdf.string())}, &status);
        ASSERT_EQ(status, 0) << carried;
        EXPECT_EQ(carried, xml);
        EXPECT_EQ(carried.find("\uFFFE"), std::string::npos);
        const fs::path file = home.root() / (c.name + ".factur-x.xml");
        std::ofstream(file, std::ios::binary) << carried;
        extracted << QString::fromStdString(file.string());
    }
    int status = 0;
    const std::string output = run(QString::fromStdString(validator.string()), extracted, &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("[fatal]"), std::string::npos) << output;
    EXPECT_EQ(output.find(": schema:"), std::string::npos) << output;
}

#else

TEST(FacturxValidation, TheCarriedXmlPassesTheValidator) {
    GTEST_SKIP() << "This build has no CII writer, so there is no e-invoice XML to validate.";
}

#endif

}  // namespace
}  // namespace tallyforge::exporters

// E-invoices through the companion: the e-invoicing settings, the "einvoice" object of
// invoice files, export and render with --einvoice, and the pre-flight's refusal.
#include "cli_runner.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

// The sample invoice with the buyer's and the invoice's e-invoice details beside it.
std::string with_einvoice(const std::string& details) {
    std::string text = SAMPLE_INVOICE;
    text.insert(text.rfind('}'), ",\n  \"einvoice\": " + details + "\n");
    return text;
}

const std::string DETAILS = R"({
    "buyer_street": "Rathausmarkt 1",
    "buyer_postcode": "20095",
    "buyer_city": "Hamburg",
    "buyer_country": "DE",
    "buyer_vat_id": "DE987654321",
    "buyer_endpoint": "991-33333TEST-33",
    "buyer_endpoint_scheme": "0204",
    "buyer_reference": "04011000-1234512345-06",
    "delivery_date": "2025-02-28",
    "vat_category": "",
    "exemption_reason": ""
  })";

class EinvoiceCommands : public CliTest {
protected:
    void set_seller() {
        const CliResult r = run({"settings", "--set", "seller_street=Hafenstraße 12", "--set",
                                 "seller_postcode=20457", "--set", "seller_city=Hamburg", "--set",
                                 "seller_country=DE", "--set", "seller_vat_id=DE123456789", "--set",
                                 "seller_endpoint=invoices@northwind.example", "--set",
                                 "seller_endpoint_scheme=EM", "--set", "seller_contact_name=Jana",
                                 "--set", "seller_contact_phone=040 555 0100", "--set",
                                 "seller_contact_email=jana@northwind.example", "--set",
                                 "iban=DE89 3704 0044 0532 0130 00", "--set", "currency_code=EUR"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
};

TEST_F(EinvoiceCommands, SettingsPrintTheEinvoicingKeysAfterTheEleven) {
    set_seller();
    const CliResult r = run({"settings", "--set", "bic=COBADEFFXXX", "--set", "theme=dark"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  \"theme\": \"dark\",\n  \"seller_street\": \"Hafenstraße 12\",\n"
                         "  \"seller_postcode\": \"20457\",\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  \"iban\": \"DE89 3704 0044 0532 0130 00\",\n  \"bic\": \"COBADEFFXXX\",\n"
                         "  \"currency_code\": \"EUR\",\n"),
              std::string::npos)
        << r.out;
    const CliResult unknown = run({"settings", "--set", "seller_fax=1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("seller_street"), std::string::npos) << unknown.err;
}

TEST_F(EinvoiceCommands, ImportStoresTheDetailsShowPrintsThemExportWritesTheXml) {
    set_seller();
    write_file(file("in.json"), with_einvoice(DETAILS));
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    const CliResult shown = run({"show", "1"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("  ],\n  \"einvoice\": {\n    \"buyer_street\": \"Rathausmarkt 1\",\n"),
              std::string::npos)
        << shown.out;

    const CliResult cii = run({"export", "1", file("out/1.xml"), "--einvoice", "xrechnung-cii"});
    ASSERT_EQ(cii.status, 0) << cii.err;
    const std::string xml = read_file(file("out/1.xml"));
    EXPECT_NE(xml.find("<ram:BuyerReference>04011000-1234512345-06</ram:BuyerReference>"),
              std::string::npos);
    EXPECT_NE(xml.find("<ram:DuePayableAmount>200.00</ram:DuePayableAmount>"), std::string::npos);
    EXPECT_NE(xml.find("<udt:DateTimeString format=\"102\">20250228</udt:DateTimeString>"),
              std::string::npos);

    // render reads the details from the file itself.
    const CliResult ubl = run({"render", file("in.json"), file("out/r.XML"), "--einvoice", "peppol-ubl"});
    ASSERT_EQ(ubl.status, 0) << ubl.err;
    EXPECT_NE(read_file(file("out/r.XML")).find("<cbc:EndpointID schemeID=\"0204\">991-33333TEST-33"),
              std::string::npos);

    // Factur-X: the invoice PDF that carries the CII XML.
    const CliResult facturx = run({"export", "1", file("out/1.pdf"), "--einvoice", "factur-x"});
    ASSERT_EQ(facturx.status, 0) << facturx.err;
    EXPECT_EQ(read_file(file("out/1.pdf")).rfind("%PDF-", 0), 0u);
}

TEST_F(EinvoiceCommands, APreflightRefusalListsEachDatumOnItsOwnLineAndWritesNothing) {
    write_file(file("in.json"), SAMPLE_INVOICE);
    const CliResult r = run({"render", file("in.json"), file("out.xml"), "--einvoice", "xrechnung-ubl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("Seller VAT identifier is missing (Settings → E-invoicing).\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Buyer reference is missing (Bill to → E-invoice details).\n"),
              std::string::npos);
    EXPECT_GE(std::count(r.err.begin(), r.err.end(), '\n'), 15);
    EXPECT_FALSE(fs::exists(file("out.xml")));
}

TEST_F(EinvoiceCommands, TheJsonExportStaysAsItWasWithDetailsBesideTheInvoice) {
    write_file(file("plain.json"), SAMPLE_INVOICE);
    write_file(file("with.json"), with_einvoice(DETAILS));
    ASSERT_EQ(run({"render", file("plain.json"), file("plain-out.json")}).status, 0);
    ASSERT_EQ(run({"render", file("with.json"), file("with-out.json")}).status, 0);
    // Only the time stamp of writing may differ.
    const auto without_stamp = [](std::string text) {
        const std::size_t at = text.find("\"generated_at\"");
        return text.erase(at, text.find('\n', at) - at);
    };
    EXPECT_EQ(without_stamp(read_file(file("with-out.json"))),
              without_stamp(read_file(file("plain-out.json"))));
}

TEST_F(EinvoiceCommands, UsageAndFileErrors) {
    write_file(file("in.json"), SAMPLE_INVOICE);
    const CliResult kind = run({"render", file("in.json"), file("o.xml"), "--einvoice", "zugferd"});
    EXPECT_EQ(kind.status, 2);
    EXPECT_NE(kind.err.find("--einvoice must be xrechnung-cii, xrechnung-ubl, peppol-ubl or "
                            "factur-x, not 'zugferd'."),
              std::string::npos)
        << kind.err;
    const CliResult extension =
        run({"render", file("in.json"), file("o.pdf"), "--einvoice", "xrechnung-cii"});
    EXPECT_EQ(extension.status, 2);
    EXPECT_NE(extension.err.find("OUTPUT of --einvoice xrechnung-cii must end in .xml."),
              std::string::npos);
    const CliResult pdf_kind =
        run({"render", file("in.json"), file("o.xml"), "--einvoice", "factur-x"});
    EXPECT_EQ(pdf_kind.status, 2);
    EXPECT_NE(pdf_kind.err.find("OUTPUT of --einvoice factur-x must end in .pdf."), std::string::npos);
    // Without --einvoice an .xml file is no document kind.
    EXPECT_EQ(run({"render", file("in.json"), file("o.xml")}).status, 2);
    EXPECT_EQ(run({"show", "1", "--einvoice", "xrechnung-cii"}).status, 2);

    write_file(file("bad.json"), with_einvoice("[]"));
    const CliResult bad = run({"import", file("bad.json")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "The invoice file's \"einvoice\" member is not an object.\n");
    write_file(file("bad.json"), with_einvoice("{\"buyer_city\": 5}"));
    EXPECT_EQ(run({"import", file("bad.json")}).err,
              "\"buyer_city\" of the e-invoice details must be text.\n");
}

}  // namespace
}  // namespace tallyforge::testing

// E-invoices through the companion: the e-invoicing settings, the "einvoice" object of
// invoice files, export and render with --einvoice, and the pre-flight's refusal.
#include "cli_runner.h"
#include "support/pdf_reader.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

// The sample invoice with the buyer's and the invoice's e-invoice details beside it.
std::string with_einvoice(const std::string& details) {
    // Copies the sample and inserts `details` just before its last closing brace, so "einvoice"
    // becomes a member of the file's top-level object, beside the invoice. Offsets before that
    // brace stay as they are in SAMPLE_INVOICE, which a later test relies on. `details` is
    // inserted unchecked, so malformed details such as "[]" reach the command as written.
    std::string text = SAMPLE_INVOICE;
    text.insert(text.rfind('}'), ",\n  \"einvoice\": " + details + "\n");
    return text;
}

// Complete buyer details, with the VAT category and exemption reason left empty. The delivery date
// reappears in the CII output as 20250228, and the buyer's scheme 0204 is the one the Peppol
// render writes.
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
    // Fills every seller key the pre-flight asks for in a single settings call. The endpoint
    // scheme EM is the e-mail scheme that the Peppol check refuses. The code USD agrees with the
    // sample's "$"; the contradiction test overrides it with EUR.
    void set_seller() {
        const CliResult r = run({"settings",
                                 "--set",
                                 "seller_street=Hafenstraße 12",
                                 "--set",
                                 "seller_postcode=20457",
                                 "--set",
                                 "seller_city=Hamburg",
                                 "--set",
                                 "seller_country=DE",
                                 "--set",
                                 "seller_vat_id=DE123456789",
                                 "--set",
                                 "seller_endpoint=invoices@northwind.example",
                                 "--set",
                                 "seller_endpoint_scheme=EM",
                                 "--set",
                                 "seller_contact_name=Jana",
                                 "--set",
                                 "seller_contact_phone=040 555 0100",
                                 "--set",
                                 "seller_contact_email=jana@northwind.example",
                                 "--set",
                                 "iban=DE89 3704 0044 0532 0130 00",
                                 "--set",
                                 "currency_code=USD"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
};

// The expected substrings pin the printed order: "theme" directly precedes seller_street, and
// iban, bic, currency_code and paper_size stand together. paper_size prints as "" because it was
// never set.
TEST_F(EinvoiceCommands, SettingsPrintTheEinvoicingKeysAfterTheEleven) {
    set_seller();
    const CliResult r = run({"settings", "--set", "bic=COBADEFFXXX", "--set", "theme=dark"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  \"theme\": \"dark\",\n  \"seller_street\": \"Hafenstraße 12\",\n"
                         "  \"seller_postcode\": \"20457\",\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(
        r.out.find("  \"iban\": \"DE89 3704 0044 0532 0130 00\",\n  \"bic\": \"COBADEFFXXX\",\n"
                   "  \"currency_code\": \"USD\",\n  \"paper_size\": \"\",\n"),
        std::string::npos)
        << r.out;
    // An unknown key is a usage error (status 2), and its message names the known keys;
    // seller_street stands in for all of them.
    const CliResult unknown = run({"settings", "--set", "seller_fax=1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("seller_street"), std::string::npos) << unknown.err;
}

// The "  ],\n" prefix closes the items array, so show prints the "einvoice" object after the
// items, with its members indented one level deeper.
TEST_F(EinvoiceCommands, ImportStoresTheDetailsShowPrintsThemExportWritesTheXml) {
    set_seller();
    write_file(file("in.json"), with_einvoice(DETAILS));
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    const CliResult shown = run({"show", "1"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("  ],\n  \"einvoice\": {\n    \"buyer_street\": \"Rathausmarkt 1\",\n"),
              std::string::npos)
        << shown.out;

    // export reads the stored details, not a file, so the buyer reference, the settings' USD code
    // and the delivery date in format 102 must all have survived the import.
    const CliResult cii = run({"export", "1", file("out/1.xml"), "--einvoice", "xrechnung-cii"});
    ASSERT_EQ(cii.status, 0) << cii.err;
    const std::string xml = read_file(file("out/1.xml"));
    EXPECT_NE(xml.find("<ram:BuyerReference>04011000-1234512345-06</ram:BuyerReference>"),
              std::string::npos);
    EXPECT_NE(xml.find("<ram:DuePayableAmount>200.00</ram:DuePayableAmount>"), std::string::npos);
    EXPECT_NE(xml.find("<ram:InvoiceCurrencyCode>USD</ram:InvoiceCurrencyCode>"),
              std::string::npos);
    EXPECT_NE(xml.find("<udt:DateTimeString format=\"102\">20250228</udt:DateTimeString>"),
              std::string::npos);

    // render reads the details from the file itself. Peppol takes no e-mail address.
    const CliResult email =
        run({"render", file("in.json"), file("out/r.XML"), "--einvoice", "peppol-ubl"});
    // rfind(prefix, 0) == 0 checks only that the message starts with this text; the list of
    // allowed schemes after it is left unchecked.
    EXPECT_EQ(email.status, 1);
    EXPECT_EQ(
        email.err.rfind("Seller electronic address scheme \u201CEM\u201D (e-mail) cannot be used "
                        "on Peppol, which takes only the schemes of its own list, such as 0088 "
                        "(GLN), ",
                        0),
        0u)
        << email.err;
    // Switching the seller to scheme 9930 with the VAT id clears the only Peppol objection, so the
    // same render now succeeds. The ".XML" name also shows that the extension check ignores case.
    ASSERT_EQ(run({"settings", "--set", "seller_endpoint=DE123456789", "--set",
                   "seller_endpoint_scheme=9930"})
                  .status,
              0);
    const CliResult ubl =
        run({"render", file("in.json"), file("out/r.XML"), "--einvoice", "peppol-ubl"});
    ASSERT_EQ(ubl.status, 0) << ubl.err;
    EXPECT_NE(read_file(file("out/r.XML")).find("<cbc:EndpointID schemeID=\"0204\">991-33333TEST-33"),
              std::string::npos);

    // Factur-X: the invoice PDF that carries the CII XML.
    const CliResult facturx = run({"export", "1", file("out/1.pdf"), "--einvoice", "factur-x"});
    // Only the PDF signature at the first byte is checked here; the embedded XML is not inspected.
    ASSERT_EQ(facturx.status, 0) << facturx.err;
    EXPECT_EQ(read_file(file("out/1.pdf")).rfind("%PDF-", 0), 0u);
}

// A credit note's file, as show and the JSON export write it, renders as the credit note:
// the same PDF text and the same e-invoice as the export of the stored credit note.
TEST_F(EinvoiceCommands, RenderOfACreditNotesFileWritesTheCreditNote) {
    set_seller();
    write_file(file("in.json"), with_einvoice(DETAILS));
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    ASSERT_EQ(run({"issue", "1"}).status, 0);
    const CliResult made = run({"credit", "1", "--line", "1=1"});
    ASSERT_EQ(made.out, "2\n") << made.err;
    write_file(file("shown.json"), run({"show", "2"}).out);
    ASSERT_EQ(run({"export", "2", file("exported.json")}).status, 0);

    // The stored credit note is the reference. Its PDF says CREDIT NOTE and names the corrected
    // invoice's number, and its CII carries type code 381.
    ASSERT_EQ(run({"export", "2", file("stored.pdf")}).status, 0);
    const std::string stored_text = PdfReader::from_file(file("stored.pdf")).text();
    EXPECT_NE(stored_text.find("CREDIT NOTE"), std::string::npos) << stored_text;
    EXPECT_NE(stored_text.find("INV-20250301-0001"), std::string::npos) << stored_text;
    ASSERT_EQ(run({"export", "2", file("stored.xml"), "--einvoice", "xrechnung-cii"}).status, 0);
    const std::string stored_xml = read_file(file("stored.xml"));
    EXPECT_NE(stored_xml.find("<ram:TypeCode>381</ram:TypeCode>"), std::string::npos);

    // Each file must render to exactly the stored PDF's text, so nothing of the credit note may be
    // lost between show or export and render.
    for (const char* source : {"shown.json", "exported.json"}) {
        SCOPED_TRACE(source);
        const CliResult pdf = run({"render", file(source), file("rendered.pdf")});
        ASSERT_EQ(pdf.status, 0) << pdf.err;
        EXPECT_EQ(PdfReader::from_file(file("rendered.pdf")).text(), stored_text);
    }
    // show's file also carries the e-invoice details that the e-invoice needs.
    const CliResult xml =
        run({"render", file("shown.json"), file("rendered.xml"), "--einvoice", "xrechnung-cii"});
    ASSERT_EQ(xml.status, 0) << xml.err;
    // Compared byte for byte, so every e-invoice detail must come back from show's file.
    EXPECT_EQ(read_file(file("rendered.xml")), stored_xml);

    // A "document" object that says neither what it is nor what it corrects is refused.
    std::string broken = read_file(file("shown.json"));
    // Ten characters are the quoted key "corrects" with its two quotes. Renaming it leaves a
    // "document" object with no "corrects" member, which render refuses.
    broken.replace(broken.find("\"corrects\""), 10, "\"elsewhere\"");
    write_file(file("broken.json"), broken);
    const CliResult refused = run({"render", file("broken.json"), file("broken.pdf")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("The invoice file's credit note needs a \"corrects\" object"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(file("broken.pdf")));
}

// No settings and no details, so the pre-flight finds many missing data and prints each sentence
// on a line of its own on standard error, with standard output empty.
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
    // At least fifteen lines: every missing seller and buyer datum must be reported, not just the
    // first one found.
    EXPECT_GE(std::count(r.err.begin(), r.err.end(), '\n'), 15);
    EXPECT_FALSE(fs::exists(file("out.xml")));
}

// The invoice's "$" and a book whose code says EUR contradict each other: refused, naming both.
TEST_F(EinvoiceCommands, ACurrencyCodeThatContradictsTheSymbolIsRefused) {
    // The seller is complete and only the code is changed, so the currency contradiction is the
    // sole refusal and the message is matched in full.
    set_seller();
    ASSERT_EQ(run({"settings", "--set", "currency_code=EUR"}).status, 0);
    write_file(file("in.json"), with_einvoice(DETAILS));
    const CliResult r =
        run({"render", file("in.json"), file("out.xml"), "--einvoice", "xrechnung-cii"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "The invoice's currency symbol \u201C$\u201D and the currency code \u201CEUR\u201D "
              "name different currencies; make them agree (Settings \u2192 E-invoicing).\n");
    EXPECT_FALSE(fs::exists(file("out.xml")));
}

// export-all writes e-invoices with the same pre-flight for each invoice: a refused invoice
// is reported with each of its sentences, the others are written, and the run fails.
TEST_F(EinvoiceCommands, ExportAllWritesEinvoicesAndReportsTheRefusedOnes) {
    // The bare invoice gets a number of its own. 17 is the length of "INV-20250301-0001", so the
    // whole number is replaced. It has no e-invoice details, so its pre-flight fails while the
    // good invoice passes.
    set_seller();
    write_file(file("good.json"), with_einvoice(DETAILS));
    std::string bare = SAMPLE_INVOICE;
    bare.replace(bare.find("INV-20250301-0001"), 17, "INV-20250301-0002");
    write_file(file("bare.json"), bare);
    ASSERT_EQ(run({"import", file("good.json")}).status, 0);
    ASSERT_EQ(run({"import", file("bare.json")}).status, 0);

    for (const auto& [kind, name] : {std::pair{"xrechnung-ubl", "INV-20250301-0001.xml"},
                                     std::pair{"factur-x", "INV-20250301-0001.pdf"}}) {
        SCOPED_TRACE(kind);
        const fs::path dir = file(std::string("out-") + kind);
        const CliResult r = run({"export-all", dir.string(), "--format", kind});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(fs::exists(dir / name));
        // Exactly one entry: the refused invoice leaves no partial file behind in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        if (std::string(kind) == "xrechnung-ubl") {
            EXPECT_NE(read_file(dir / name).find("<cbc:BuyerReference>04011000-1234512345-06<"),
                      std::string::npos);
        }
        // Factur-X travels without a buyer reference; XRechnung asks for one.
        EXPECT_EQ(r.err.find("INV-20250301-0002: Buyer reference is missing (Bill to \u2192 "
                             "E-invoice details).\n") != std::string::npos,
                  std::string(kind) == "xrechnung-ubl")
            << r.err;
        // The missing buyer country is reported for both kinds, unlike the buyer reference, and
        // each line is prefixed with the refused invoice's number.
        EXPECT_NE(
            r.err.find("INV-20250301-0002: Buyer country is missing (Bill to \u2192 E-invoice "
                       "details).\n"),
            std::string::npos)
            << r.err;
        // The written invoice's number appears nowhere in the error output; the summary on
        // standard output counts it among the exported ones.
        EXPECT_EQ(r.err.find("INV-20250301-0001"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Exported 1 of 2 invoices to "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("; 1 failed: INV-20250301-0002."), std::string::npos) << r.out;
    }
    // Unknown formats are a usage error (status 2), and the message lists every accepted format.
    const CliResult unknown = run({"export-all", file("x").string(), "--format", "zugferd"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(
        unknown.err.find("--format must be pdf, xlsx, csv, json, xrechnung-cii, xrechnung-ubl, "
                         "peppol-ubl or factur-x, not 'zugferd'."),
        std::string::npos)
        << unknown.err;
}

// Attachments are listed in the invoice file's "einvoice" object, stored with the invoice,
// shown as the same list and embedded in the e-invoice.
TEST_F(EinvoiceCommands, AttachmentsTravelFromTheInvoiceFileIntoTheEinvoice) {
    set_seller();
    write_file(file("hours.csv"), "day;hours\n1;8\n");
    // Inserted before DETAILS' last brace, so "attachments" becomes one more member of the
    // e-invoice details, holding an absolute path to the CSV just written.
    std::string details = DETAILS;
    details.insert(details.rfind('}'), ",  \"attachments\": [{\"path\": \"" +
                                           file("hours.csv").string() +
                                           "\", \"description\": \"Hours in March\"}]\n");
    write_file(file("in.json"), with_einvoice(details));
    const CliResult imported = run({"import", file("in.json")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const CliResult shown = run({"show", "1"});
    EXPECT_NE(shown.out.find("\"attachments\": [\n      {\n        \"path\": \"" +
                             file("hours.csv").string() +
                             "\",\n        \"description\": \"Hours in March\"\n      }\n    ]"),
              std::string::npos)
        << shown.out;
    // The CII carries the description as ram:Name, a text/csv MIME code and the bare file name,
    // with the file's bytes encoded in the element's text.
    ASSERT_EQ(run({"export", "1", file("1.xml"), "--einvoice", "xrechnung-cii"}).status, 0);
    EXPECT_NE(read_file(file("1.xml"))
                  .find("<ram:Name>Hours in March</ram:Name>\n        "
                        "<ram:AttachmentBinaryObject mimeCode=\"text/csv\" "
                        "filename=\"hours.csv\">ZGF5O2hvdXJzCjE7OAo=<"),
              std::string::npos);

    // A file gone since is named, and nothing is written.
    fs::remove(file("hours.csv"));
    // The removal makes the export fail, which shows the attachment is read from disk at export
    // time. The refusal names the path and leaves no file.
    const CliResult gone = run({"export", "1", file("2.xml"), "--einvoice", "xrechnung-cii"});
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.err,
              "Attachment \u201C" + file("hours.csv").string() +
                  "\u201D cannot be read: there is no such file (Bill to \u2192 E-invoice "
                  "details).\n");
    EXPECT_FALSE(fs::exists(file("2.xml")));

    // A list of plain strings fails the shape check at import, and the import's error is the whole
    // message.
    write_file(file("bad.json"), with_einvoice("{\"attachments\": [\"hours.csv\"]}"));
    EXPECT_EQ(run({"import", file("bad.json")}).err,
              "\"attachments\" of the e-invoice details must be a list of objects with \"path\" "
              "and \"description\" as text.\n");
}

// Both renders go to JSON; the e-invoice details must not change that output.
TEST_F(EinvoiceCommands, TheJsonExportStaysAsItWasWithDetailsBesideTheInvoice) {
    write_file(file("plain.json"), SAMPLE_INVOICE);
    write_file(file("with.json"), with_einvoice(DETAILS));
    ASSERT_EQ(run({"render", file("plain.json"), file("plain-out.json")}).status, 0);
    ASSERT_EQ(run({"render", file("with.json"), file("with-out.json")}).status, 0);
    // Only the time stamp of writing may differ.
    const auto without_stamp = [](std::string text) {
        // Erases from the key to the end of its line and keeps the newline. The key must be
        // present: if it is missing, find gives npos and erase throws std::out_of_range.
        const std::size_t at = text.find("\"generated_at\"");
        return text.erase(at, text.find('\n', at) - at);
    };
    EXPECT_EQ(without_stamp(read_file(file("with-out.json"))),
              without_stamp(read_file(file("plain-out.json"))));
}

// The checks from here to the show call are usage errors (status 2). The two imports after them
// are file errors (status 1).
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
    // show takes no --einvoice option, so passing one is a usage error.
    EXPECT_EQ(run({"show", "1", "--einvoice", "xrechnung-cii"}).status, 2);

    write_file(file("bad.json"), with_einvoice("[]"));
    const CliResult bad = run({"import", file("bad.json")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "The invoice file's \"einvoice\" member is not an object.\n");
    write_file(file("bad.json"), with_einvoice("{\"buyer_city\": 5}"));
    EXPECT_EQ(run({"import", file("bad.json")}).err,
              "\"buyer_city\" of the e-invoice details must be text.\n");
}

TEST_F(EinvoiceCommands, AnIssueWithCompleteSettingsKeepsTheEinvoiceAndExportsWriteItAgain) {
    // Without the seller's settings only the PDF is kept: the e-invoice is made afresh.
    write_file(file("in.json"), with_einvoice(DETAILS));
    // No seller settings were made yet, so the issue succeeds but no kept_xrechnung-cii entry is
    // recorded in the audit list.
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    ASSERT_EQ(run({"issue", "1"}).status, 0);
    EXPECT_EQ(run({"audit", "list"}).out.find("kept_xrechnung-cii="), std::string::npos);

    set_seller();
    // The offset is taken from SAMPLE_INVOICE. It still holds in the longer text because
    // with_einvoice only inserts near the end.
    write_file(file("in.json"), with_einvoice(DETAILS).replace(
                                    SAMPLE_INVOICE.find("INV-20250301-0001"), 17, "INV-2"));
    ASSERT_EQ(run({"import", file("in.json")}).out, "2\n");
    const CliResult issued = run({"issue", "2"});
    ASSERT_EQ(issued.status, 0) << issued.err;
    ASSERT_EQ(run({"export", "2", file("kept.xml"), "--einvoice", "xrechnung-cii"}).status, 0);
    const std::string kept = read_file(file("kept.xml"));
    EXPECT_NE(kept.find("<ram:ID>INV-2</ram:ID>"), std::string::npos) << kept;
    // The audit entry for invoice 2 records that its CII e-invoice was kept at issue.
    EXPECT_NE(run({"audit", "list", "--invoice", "2"}).out.find("kept_xrechnung-cii="),
              std::string::npos);

    // The seller moved: a fresh e-invoice says so, the issued one stays as it was issued.
    ASSERT_EQ(run({"settings", "--set", "seller_street=Neuer Wall 5"}).status, 0);
    // After the seller's move, export and export-all of CII both return the kept bytes unchanged.
    // UBL was not kept, so its e-invoice is made afresh and shows the new street.
    ASSERT_EQ(run({"export", "2", file("again.xml"), "--einvoice", "xrechnung-cii"}).status, 0);
    EXPECT_EQ(read_file(file("again.xml")), kept);
    ASSERT_EQ(run({"export-all", file("all").string(), "--format", "xrechnung-cii"}).status, 0);
    EXPECT_EQ(read_file(file("all") / "INV-2.xml"), kept);
    ASSERT_EQ(run({"export", "2", file("ubl.xml"), "--einvoice", "xrechnung-ubl"}).status, 0);
    EXPECT_NE(read_file(file("ubl.xml")).find("Neuer Wall 5"), std::string::npos);
    // audit verify still passes after the later exports.
    EXPECT_EQ(run({"audit", "verify"}).status, 0);
}

TEST_F(EinvoiceCommands, AnInvoiceWhoseEinvoiceCannotBeMadeIsNotIssued) {
    set_seller();
    write_file(file("in.json"), SAMPLE_INVOICE);  // no buyer details
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    // With complete settings but no buyer details, the CII e-invoice that issuing must keep cannot
    // be made. The whole issue is refused, with the pre-flight sentences after the colon.
    const CliResult refused = run({"issue", "1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("1: Invoice INV-20250301-0001 cannot be issued: its e-invoice "
                                "(xrechnung-cii), which is kept with it, cannot be made:\nBuyer ",
                                0),
              0u)
        << refused.err;
    // The refusal leaves the invoice unissued: show prints no "document" object and the audit list
    // records no issue action.
    EXPECT_EQ(run({"show", "1"}).out.find("\"document\""), std::string::npos);
    EXPECT_EQ(run({"audit", "list"}).out.find("\"action\": \"issue\""), std::string::npos);
}

}  // namespace
}  // namespace tallyforge::testing

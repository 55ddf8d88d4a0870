// The document language on the command line: render and export write in the invoice's own
// language or in --language's, import stores the file's, show and customers print it.
#include "cli_runner.h"
#include "exporters/record_json.h"
#include "support/pdf_reader.h"

namespace tallyforge::testing {
namespace {

// SAMPLE_INVOICE with `key_value` ("\"document_language\": \"de\"") added to the invoice
// object, or to an "einvoice" object of its own when `in_einvoice`.
std::string sample_with(const std::string& key_value, bool in_einvoice) {
    std::string text = SAMPLE_INVOICE;
    if (key_value.empty()) return text;
    if (in_einvoice) {
        text.insert(text.rfind('}'),
                    ",\n  \"einvoice\": {\"buyer_reference\": \"PO-7\", " + key_value + "}\n");
    } else {
        const std::string anchor = "\"payment_terms\": \"Net 30\"";
        text.insert(text.find(anchor) + anchor.size(), ",\n    " + key_value);
    }
    return text;
}

std::string language_of(const std::string& json_text) {
    return exporters::parse_invoice_json(json_text).invoice.document_language;
}

class DocumentLanguageCommands : public CliTest {};

TEST_F(DocumentLanguageCommands, RenderWritesInTheFilesLanguageOrInTheOneGiven) {
    struct Case {
        const char* key_value;  // added to the input, "" for none
        bool in_einvoice;
        const char* option;  // --language, "" for none
        const char* written;
    };
    const Case cases[] = {
        {"", false, "", "en"},
        {"", false, "de", "de"},
        {"\"document_language\": \"fr\"", false, "", "fr"},
        {"\"document_language\": \"fr\"", true, "", "fr"},
        {"\"document_language\": \"fr\"", false, "de", "de"},
        {"\"document_language\": \"de\"", true, "en", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key_value) + (c.in_einvoice ? " in einvoice" : "") +
                     " --language " + c.option);
        write_file(file("in.json"), sample_with(c.key_value, c.in_einvoice));
        std::filesystem::remove(file("out.json"));
        const CliResult r =
            *c.option ? run({"render", file("in.json"), file("out.json"), "--language", c.option})
                      : run({"render", file("in.json"), file("out.json")});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string written = read_file(file("out.json"));
        EXPECT_EQ(language_of(written), c.written);
        // English is written as before languages came: without the key.
        EXPECT_EQ(written.find("document_language") == std::string::npos,
                  std::string(c.written) == "en");
    }
}

TEST_F(DocumentLanguageCommands, AnUnknownLanguageIsAUsageErrorOrARefusalAndWritesNothing) {
    write_file(file("in.json"), SAMPLE_INVOICE);
    for (const char* bad : {"es", "DE", ""}) {
        SCOPED_TRACE(bad);
        const CliResult r = run({"render", file("in.json"), file("out.json"), "--language", bad});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("tallyforge-cli: --language must be en, de or fr, not '" +
                                  std::string(bad) + "'.\n",
                              0),
                  0u)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(file("out.json")));
    }
    struct Bad {
        const char* key_value;
        bool in_einvoice;
        const char* sentence;
    };
    const Bad files[] = {
        {"\"document_language\": \"es\"", false,
         "\"document_language\" of the invoice must be en, de or fr."},
        {"\"document_language\": 1", true,
         "\"document_language\" of the e-invoice details must be en, de or fr."},
    };
    for (const Bad& b : files) {
        SCOPED_TRACE(b.key_value);
        write_file(file("bad.json"), sample_with(b.key_value, b.in_einvoice));
        for (const std::string command : {"import", "render"}) {
            const CliResult r = command == "import"
                                    ? run({"import", file("bad.json")})
                                    : run({"render", file("bad.json"), file("out.json")});
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(b.sentence), std::string::npos) << r.err;
        }
        EXPECT_FALSE(std::filesystem::exists(file("out.json")));
    }
    EXPECT_EQ(run({"list"}).out, "[]\n");
}

TEST_F(DocumentLanguageCommands, ImportStoresTheLanguageThatShowExportAndCustomersGiveBack) {
    write_file(file("in.json"), sample_with("\"document_language\": \"fr\"", false));
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    const std::string shown = run({"show", "1"}).out;
    EXPECT_EQ(language_of(shown), "fr");
    // Without e-invoice details the key stands among the invoice's own.
    EXPECT_LT(shown.find("\"document_language\": \"fr\""), shown.find("\"items\""));
    EXPECT_NE(run({"customers"}).out.find("\"document_language\": \"fr\""), std::string::npos);

    ASSERT_EQ(run({"export", "1", file("own.json")}).status, 0);
    EXPECT_EQ(language_of(read_file(file("own.json"))), "fr");
    ASSERT_EQ(run({"export", "1", file("de.json"), "--language", "de"}).status, 0);
    EXPECT_EQ(language_of(read_file(file("de.json"))), "de");
    EXPECT_EQ(language_of(run({"show", "1"}).out), "fr");  // the override stores nothing

    // With e-invoice details it goes into them, and the shown file imports as it was.
    write_file(file("e.json"), sample_with("\"document_language\": \"de\"", true));
    const std::string replaced = run({"import", file("e.json"), "--id", "1"}).err;
    EXPECT_EQ(replaced, "");
    const std::string with_details = run({"show", "1"}).out;
    EXPECT_GT(with_details.find("\"document_language\": \"de\""),
              with_details.find("\"einvoice\""));
    EXPECT_EQ(language_of(with_details), "de");
    write_file(file("again.json"), with_details);
    ASSERT_EQ(run({"import", file("again.json"), "--id", "1"}).status, 0);
    EXPECT_EQ(language_of(run({"show", "1"}).out), "de");
}

TEST_F(DocumentLanguageCommands, AnEnglishInvoicesShowAndCustomersCarryNoLanguage) {
    write_file(file("in.json"), SAMPLE_INVOICE);
    ASSERT_EQ(run({"import", file("in.json")}).status, 0);
    EXPECT_EQ(run({"show", "1"}).out.find("document_language"), std::string::npos);
    EXPECT_EQ(run({"customers"}).out.find("document_language"), std::string::npos);
}

// An issued invoice's PDF is handed out as it was kept at its issue; asked for in another
// language it is written afresh from the same frozen data, in that language.
TEST_F(DocumentLanguageCommands, AnIssuedInvoiceIsKeptInItsLanguageAndWrittenAfreshInAnother) {
    write_file(file("in.json"), sample_with("", false));
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    ASSERT_EQ(run({"issue", "1"}).status, 0);
    struct Case {
        const char* language;  // --language, "" for none
        const char* word;
        const char* absent;
    };
    const Case cases[] = {{"", "INVOICE", "RECHNUNG"},
                          {"en", "INVOICE", "RECHNUNG"},
                          {"de", "RECHNUNG", "INVOICE"},
                          {"fr", "FACTURE", "RECHNUNG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string out = file(std::string("issued-") + c.language + ".pdf");
        const CliResult r = *c.language ? run({"export", "1", out, "--language", c.language})
                                        : run({"export", "1", out});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = PdfReader::from_file(out).text();
        EXPECT_NE(text.find(c.word), std::string::npos) << text;
        EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
    }
    // The override stores nothing: the issued invoice stays English.
    EXPECT_EQ(language_of(run({"show", "1"}).out), "en");
}

}  // namespace
}  // namespace tallyforge::testing

// The invoice's document language in JSON: written only when not English, in the "einvoice"
// object when there is one and else in the invoice's own, read from either place.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "exporters/record_json.h"
#include "exporters/vat_json.h"
#include "support/export_samples.h"

namespace tallyforge::exporters {
namespace {

using testing::sample_invoice;
using testing::sample_items;

// Returns the UserError message that parse_invoice_json throws for text, or "(read)" when the text
// parses. Exceptions of any other type pass through and fail the test.
std::string error_of(std::string_view text) {
    try {
        parse_invoice_json(text);
    } catch (const UserError& e) {
        return e.what();
    }
    return "(read)";
}

// English writes no key, so each translated file must equal the English one once the key is cut
// out. It must also have the key before "items", and it must read back to an equal record,
// language included.
TEST(DocumentLanguageJson, TheInvoiceFileCarriesALanguageOtherThanEnglishOnly) {
    InvoiceRecord english = sample_invoice();
    const std::string before = invoice_file_json(english, sample_items(), "2024-01-01T00:00:00");
    EXPECT_EQ(before.find("document_language"), std::string::npos);
    for (const char* language : {"de", "fr"}) {
        SCOPED_TRACE(language);
        InvoiceRecord r = english;
        r.document_language = language;
        const std::string text = invoice_file_json(r, sample_items(), "2024-01-01T00:00:00");
        // The same file with one key more, last among the invoice's.
        const std::string key = ",\n    \"document_language\": \"" + std::string(language) + "\"";
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_EQ(std::string(text).erase(at, key.size()), before);
        EXPECT_LT(at, text.find("\"items\""));
        EXPECT_EQ(parse_invoice_json(text).invoice, r);
    }
}

TEST(DocumentLanguageJson, TheEinvoiceDetailsCarryItWhenShown) {
    EinvoiceDetails details;
    details.buyer_reference = "PO-7";
    // Writes the details with the given language through the three-argument write_json into a
    // fresh string.
    const auto written = [&](const char* language) {
        std::string out;
        JsonWriter json(out);
        write_json(json, details, language);
        return out;
    };
    // With "en" the output is exactly the details' own JSON, with no key. With "fr" the key is the
    // last member, right before the closing brace.
    EXPECT_EQ(written("en"), to_json_text(details));
    EXPECT_NE(written("fr").find("\"document_language\": \"fr\"\n}"), std::string::npos)
        << written("fr");
}

// Each file is built from pieces: extra invoice members after invoice_number, and an optional
// "einvoice" member. No key anywhere reads as "en". A key in either place is taken. The same
// language in both places is accepted, and an explicit "en" reads back as "en".
TEST(DocumentLanguageJson, ItIsReadFromTheInvoiceOrTheEinvoiceObject) {
    struct Case {
        const char* invoice_members;
        const char* einvoice;  // the "einvoice" member's value, or nothing
        const char* language;
    };
    const Case cases[] = {
        {"", nullptr, "en"},
        {R"(, "document_language": "de")", nullptr, "de"},
        {"", R"({"document_language": "fr"})", "fr"},
        {"", R"({"buyer_reference": "PO-7", "document_language": "de"})", "de"},
        {R"(, "document_language": "fr")", R"({"buyer_reference": "PO-7"})", "fr"},
        {R"(, "document_language": "fr")", R"({"document_language": "fr"})", "fr"},
        {R"(, "document_language": "en")", nullptr, "en"},
    };
    for (const Case& c : cases) {
        // For the second case this gives {"invoice": {"invoice_number": "A-1",
        // "document_language": "de"}, "items": []}.
        std::string text = std::string(R"({"invoice": {"invoice_number": "A-1")") +
                           c.invoice_members + R"(}, "items": [])";
        if (c.einvoice) text += std::string(R"(, "einvoice": )") + c.einvoice;
        text += "}";
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_invoice_json(text).invoice.document_language, c.language);
    }
}

// The check is case-sensitive, so "DE" is refused. Empty, null and array values get the same
// sentence, which names the object the key came from. Two different languages get their own
// sentence, which quotes both and names where each was found.
TEST(DocumentLanguageJson, ABadLanguageIsASentenceNamingTheKeyAndTheLanguages) {
    struct Case {
        const char* text;
        const char* sentence;
    };
    const Case cases[] = {
        {R"({"invoice": {"document_language": "es"}, "items": []})",
         "\"document_language\" of the invoice must be en, de or fr."},
        {R"({"invoice": {"document_language": ""}, "items": []})",
         "\"document_language\" of the invoice must be en, de or fr."},
        {R"({"invoice": {"document_language": null}, "items": []})",
         "\"document_language\" of the invoice must be en, de or fr."},
        {R"({"invoice": {}, "items": [], "einvoice": {"document_language": "DE"}})",
         "\"document_language\" of the e-invoice details must be en, de or fr."},
        {R"({"invoice": {}, "items": [], "einvoice": {"document_language": ["de"]}})",
         "\"document_language\" of the e-invoice details must be en, de or fr."},
        {R"({"invoice": {"document_language": "de"}, "items": [],
             "einvoice": {"document_language": "fr"}})",
         "The invoice file gives two document languages, \"de\" in the invoice and \"fr\" in the "
         "e-invoice details: keep one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case must fail, because error_of's "(read)" never equals a sentence.
        EXPECT_EQ(error_of(c.text), c.sentence);
    }
}

}  // namespace
}  // namespace tallyforge::exporters

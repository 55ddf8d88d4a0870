// The e-invoice pre-flight, arithmetic and XML: what is refused and with which sentence,
// the XRechnung rules (BR-DE) that the EN 16931 validator does not check, how amounts are
// rounded and what each VAT category writes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/errors.h"
#include "exporters/einvoice_attachments.h"
#include "exporters/einvoice_codes.h"
#include "exporters/einvoice_exporter.h"
#include "exporters/xml_writer.h"
#include "read_bytes.h"
#include "support/einvoice_samples.h"
#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using testing::einvoice_record;
using testing::line;
using testing::sample_buyer;
using testing::sample_seller;

// Tests the e-invoice pre-flight in prepare_einvoice, which collects every refusal as one sentence
// naming the field and the screen where it is set, and einvoice_xml, which writes a prepared
// document as CII or UBL. Each test starts from a complete Sample, spoils or changes one input,
// then checks either the exact problem list or fragments of the XML, which is inspected only for
// documents expected to have no problems. Amounts are checked in whole cents on the prepared
// document and again as written. ALL_KINDS holds the three kinds that share the XRechnung rules;
// Factur-X is tested on its own because it asks for less.
constexpr EinvoiceKind ALL_KINDS[] = {EinvoiceKind::xrechnung_cii, EinvoiceKind::xrechnung_ubl,
                                      EinvoiceKind::peppol_ubl};

// A complete sample that passes every kind. The record is derived from the items at 19 %, so items
// must be changed through set_items, or the record's totals no longer match its lines.
struct Sample {
    std::vector<LineItem> items = {line("Logo design", 75.0, 2.0)};
    InvoiceRecord invoice = einvoice_record(items, 19.0);
    EinvoiceSettings seller = sample_seller();
    EinvoiceDetails buyer = sample_buyer();

    // Peppol takes no e-mail address: there the seller's is its German VAT number.
    EinvoiceDocument prepare(EinvoiceKind kind = EinvoiceKind::xrechnung_cii) const {
        return prepare_einvoice(
            kind, invoice, items,
            kind == EinvoiceKind::peppol_ubl ? testing::peppol_seller(seller) : seller, buyer);
    }
    std::string xml(EinvoiceKind kind = EinvoiceKind::xrechnung_cii) const {
        const EinvoiceDocument doc = prepare(kind);
        // EXPECT_TRUE streams its message only on failure, so front() is evaluated only when the
        // list is not empty.
        EXPECT_TRUE(doc.problems.empty()) << doc.problems.front();
        return einvoice_xml(doc);
    }
    // Items changed after the record was made: the record follows them again.
    void set_items(std::vector<LineItem> lines, double rate, double paid = 0.0) {
        items = std::move(lines);
        invoice = einvoice_record(items, rate, paid);
    }
};

bool contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// Puts each problem on its own indented line so that a failed assertion shows the whole list.
std::string listed(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
}

TEST(EinvoicePreflight, ACompleteInvoiceHasNothingToListInAnyKind) {
    const Sample s;
    for (const EinvoiceKind kind : ALL_KINDS) {
        SCOPED_TRACE(std::string(einvoice_kind_name(kind)));
        // The second prepare call runs only when the expectation fails, to print what was listed.
        EXPECT_TRUE(s.prepare(kind).problems.empty()) << listed(s.prepare(kind).problems);
    }
}

// The XRechnung rules: buyer reference (BR-DE-15), seller contact (BR-DE-2, 5, 6, 7),
// payment instructions (BR-DE-1, 23), seller and buyer post code and city (BR-DE-3, 4, 8, 9).
// Peppol asks the same of a German seller (DE-R-1 to 9); of a French seller to a French buyer
// only the buyer reference and the seller's address.
TEST(EinvoicePreflight, XRechnungRulesNameWhatIsMissingAndWhere) {
    // blank empties one field of a complete sample; sentence is the single problem expected;
    // peppol_too says whether a Peppol invoice from a French seller to a French buyer still needs
    // that field.
    struct Case {
        const char* what;
        std::function<void(Sample&)> blank;
        const char* sentence;
        bool peppol_too;
    };
    // The seller post code is set to two spaces rather than cleared: whitespace alone counts as
    // missing.
    const Case cases[] = {
        {"buyer reference", [](Sample& s) { s.buyer.buyer_reference.clear(); },
         "Buyer reference is missing (Bill to \u2192 E-invoice details).", true},
        {"contact name", [](Sample& s) { s.seller.seller_contact_name.clear(); },
         "Seller contact name is missing (Settings \u2192 E-invoicing).", false},
        {"contact phone", [](Sample& s) { s.seller.seller_contact_phone.clear(); },
         "Seller contact phone is missing (Settings \u2192 E-invoicing).", false},
        {"contact e-mail", [](Sample& s) { s.seller.seller_contact_email.clear(); },
         "Seller contact e-mail is missing (Settings \u2192 E-invoicing).", false},
        {"IBAN", [](Sample& s) { s.seller.iban.clear(); },
         "IBAN is missing (Settings \u2192 E-invoicing).", false},
        {"seller post code", [](Sample& s) { s.seller.seller_postcode = "  "; },
         "Seller post code is missing (Settings \u2192 E-invoicing).", true},
        {"seller city", [](Sample& s) { s.seller.seller_city.clear(); },
         "Seller city is missing (Settings \u2192 E-invoicing).", true},
        {"buyer post code", [](Sample& s) { s.buyer.buyer_postcode.clear(); },
         "Buyer post code is missing (Bill to \u2192 E-invoice details).", false},
        {"buyer city", [](Sample& s) { s.buyer.buyer_city.clear(); },
         "Buyer city is missing (Bill to \u2192 E-invoice details).", false},
        {"seller VAT identifier and tax number",
         [](Sample& s) {
             // Both are cleared, yet the single expected sentence names only the VAT identifier.
             s.seller.seller_vat_id.clear();
             s.seller.seller_tax_number.clear();
         },
         "Seller VAT identifier is missing (Settings \u2192 E-invoicing).", true},
        {"buyer electronic address", [](Sample& s) { s.buyer.buyer_endpoint.clear(); },
         "Buyer electronic address is missing (Bill to \u2192 E-invoice details).", true},
    };
    // Each case blanks one field and expects exactly one problem in all three kinds, which also
    // proves that the sample is otherwise complete.
    for (const Case& c : cases) {
        Sample s;
        c.blank(s);
        for (const EinvoiceKind kind : ALL_KINDS) {
            SCOPED_TRACE(std::string(c.what) + " in " + std::string(einvoice_kind_name(kind)));
            const auto problems = s.prepare(kind).problems;
            ASSERT_EQ(problems.size(), 1u) << listed(problems);
            EXPECT_EQ(problems[0], c.sentence);
        }
        // Copied after blanking, so the French variant lacks the same field.
        Sample french = s;
        french.seller.seller_country = "FR";
        french.buyer.buyer_country = "FR";
        SCOPED_TRACE(std::string(c.what) + " of a French seller to a French buyer on Peppol");
        const auto problems = french.prepare(EinvoiceKind::peppol_ubl).problems;
        // For French parties Peppol keeps only the buyer reference, the seller's address, the
        // seller VAT identifier and the buyer's electronic address; contact, IBAN and buyer
        // address are then no longer required.
        if (c.peppol_too) {
            ASSERT_EQ(problems.size(), 1u) << listed(problems);
            EXPECT_EQ(problems[0], c.sentence);
        } else {
            EXPECT_TRUE(problems.empty()) << listed(problems);
        }
    }

    // A German buyer of a seller abroad still needs post code and city on Peppol (DE-R-8, 9).
    Sample to_germany;
    // Only the seller moves abroad; the buyer keeps the sample's country, and its city still has
    // to be there.
    to_germany.seller.seller_country = "AT";
    to_germany.buyer.buyer_city.clear();
    const auto problems = to_germany.prepare(EinvoiceKind::peppol_ubl).problems;
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0], "Buyer city is missing (Bill to \u2192 E-invoice details).");
}

// Peppol's code list has no e-mail scheme (PEPPOL-EN16931-CL008): the pre-flight says which
// schemes it takes, for the seller and the buyer alike, and XRechnung still takes EM.
TEST(EinvoicePreflight, PeppolRefusesAnEmailAddressNamingTheSchemesItTakes) {
    Sample s;
    s.buyer.buyer_endpoint = "ap@buyer.example";
    s.buyer.buyer_endpoint_scheme = "em";
    // Calls prepare_einvoice directly with the sample seller instead of going through
    // Sample::prepare, which would swap in peppol_seller; the seller therefore keeps its e-mail
    // scheme and is refused as well.
    const auto problems =
        prepare_einvoice(EinvoiceKind::peppol_ubl, s.invoice, s.items, s.seller, s.buyer).problems;
    // Shared by the seller and buyer sentences, which differ only in their opening and in the
    // screen they point to.
    const std::string schemes =
        " cannot be used on Peppol, which takes only the schemes of its own list, such as 0088 "
        "(GLN), 0192 (Norway), 0204 (Leitweg-ID), 0208 (Belgium), 9930 (German VAT number), 0009 "
        "(SIRET) or 9925 (Belgian VAT number)";
    // Seller problems come before buyer problems.
    ASSERT_EQ(problems.size(), 2u) << listed(problems);
    EXPECT_EQ(problems[0], "Seller electronic address scheme \u201CEM\u201D (e-mail)" + schemes +
                               " (Settings \u2192 E-invoicing).");
    EXPECT_EQ(problems[1], "Buyer electronic address scheme \u201CEM\u201D (e-mail)" + schemes +
                               " (Bill to \u2192 E-invoice details).");
    // The same e-mail scheme passes under XRechnung UBL.
    EXPECT_TRUE(s.prepare(EinvoiceKind::xrechnung_ubl).problems.empty());

    // An EAS code that Peppol's list leaves out, and a GLN whose check digit is wrong.
    s.buyer.buyer_endpoint_scheme = "AN";
    // Through Sample::prepare the seller is Peppol-ready, so the buyer's unlisted scheme is the
    // first problem.
    EXPECT_EQ(s.prepare(EinvoiceKind::peppol_ubl).problems.at(0),
              "Buyer electronic address scheme \u201CAN\u201D" + schemes +
                  " (Bill to \u2192 E-invoice details).");
    // The two GLNs differ only in their last digit, the check digit, so one is refused and the
    // other accepted.
    s.buyer.buyer_endpoint = "4000001123453";
    s.buyer.buyer_endpoint_scheme = "0088";
    EXPECT_EQ(
        s.prepare(EinvoiceKind::peppol_ubl).problems.at(0),
        "Buyer electronic address \u201C4000001123453\u201D is not a GLN: 13 digits whose last "
        "is the check digit (Bill to \u2192 E-invoice details).");
    s.buyer.buyer_endpoint = "4000001123452";
    EXPECT_TRUE(s.prepare(EinvoiceKind::peppol_ubl).problems.empty());
}

// The invoice's symbol decides the currency when it names one; the code chooses among the
// currencies a symbol may name, or decides alone for a symbol that names none.
TEST(EinvoicePreflight, TheInvoicesSymbolDecidesTheCurrencyAndAContradictionIsRefused) {
    // currency is the code the document must end up with; a code of "" in a case means the seller
    // gives no code.
    struct Case {
        const char* symbol;
        const char* code;
        const char* currency;  // empty: refused
    };
    // Symbols that name one currency decide alone, case aside ("usd" gives USD); "$" gives USD
    // unless the code picks another dollar such as CAD; "Kr" needs a code, here NOK; an empty
    // symbol leaves the choice to the code; a code naming another currency than the symbol is
    // refused.
    const Case cases[] = {
        {"\u20AC", "EUR", "EUR"}, {"\u20AC", "", "EUR"}, {"$", "", "USD"},   {"$", "CAD", "CAD"},
        {"$", "USD", "USD"},      {"Fr.", "CHF", "CHF"}, {"CHF", "", "CHF"}, {"usd", "", "USD"},
        {"\u00A3", "", "GBP"},    {"Kr", "NOK", "NOK"},  {"", "EUR", "EUR"}, {"$", "EUR", ""},
        {"\u20AC", "USD", ""},    {"\u00A3", "EUR", ""}, {"CHF", "EUR", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " with " + c.code);
        Sample s;
        s.invoice.currency_symbol = c.symbol;
        s.seller.currency_code = c.code;
        const EinvoiceDocument doc = s.prepare();
        // A non-empty expected currency means the pair is accepted.
        if (*c.currency) {
            EXPECT_TRUE(doc.problems.empty()) << listed(doc.problems);
            EXPECT_EQ(doc.currency, c.currency);
            // The chosen code must reach the XML, not only the prepared document.
            EXPECT_TRUE(
                contains(einvoice_xml(doc), "<ram:InvoiceCurrencyCode>" + std::string(c.currency)));
        } else {
            ASSERT_EQ(doc.problems.size(), 1u) << listed(doc.problems);
            // The sentence quotes both the symbol and the code as given.
            EXPECT_EQ(doc.problems[0], "The invoice's currency symbol \u201C" +
                                           std::string(c.symbol) +
                                           "\u201D and the currency code \u201C" + c.code +
                                           "\u201D name different currencies; make them "
                                           "agree (Settings \u2192 E-invoicing).");
        }
    }
}

TEST(EinvoicePreflight, InvalidIdentifiersAreNamedWithTheirValue) {
    struct Case {
        std::function<void(Sample&)> spoil;
        const char* sentence;
    };
    // Each case spoils one field; the sentences quote the value as normalised, so the IBAN appears
    // without its spaces and "Germany" upper-cased.
    const Case cases[] = {
        {[](Sample& s) { s.seller.iban = "DE89 3704 0044 0532 0130 01"; },
         "IBAN \u201CDE89370400440532013001\u201D is not a valid IBAN: its check digits do not "
         "match "
         "(Settings \u2192 E-invoicing)."},
        {[](Sample& s) { s.seller.seller_country = "Germany"; },
         "Seller country \u201CGERMANY\u201D is not an ISO 3166-1 alpha-2 country code (Settings "
         "\u2192 E-invoicing)."},
        {[](Sample& s) { s.buyer.buyer_country = "ZZ"; },
         "Buyer country \u201CZZ\u201D is not an ISO 3166-1 alpha-2 country code (Bill to \u2192 "
         "E-invoice details)."},
        {[](Sample& s) { s.seller.currency_code = "EURO"; },
         "Currency code \u201CEURO\u201D is not an ISO 4217 code (Settings \u2192 E-invoicing)."},
        {[](Sample& s) {
             // With no code and a symbol that proposes none, the code is reported missing rather
             // than invalid.
             s.seller.currency_code.clear();
             s.invoice.currency_symbol = "Kr";
         },
         "Currency code is missing: no ISO 4217 code is known for the symbol \u201CKr\u201D "
         "(Settings \u2192 E-invoicing)."},
        {[](Sample& s) { s.seller.seller_vat_id = "123456789"; },
         "Seller VAT identifier \u201C123456789\u201D does not start with a country prefix such as "
         "DE or FR (Settings \u2192 E-invoicing)."},
        {[](Sample& s) { s.buyer.buyer_reference = "04011000-1234512345-07"; },
         "Buyer reference \u201C04011000-1234512345-07\u201D is not a valid Leitweg-ID: its form "
         "or "
         "its check digits are wrong (Bill to \u2192 E-invoice details)."},
        {[](Sample& s) { s.buyer.buyer_endpoint = "991-33333TEST-34"; },
         "Buyer electronic address \u201C991-33333TEST-34\u201D is not a valid Leitweg-ID (Bill to "
         "\u2192 E-invoice details)."},
        {[](Sample& s) { s.seller.seller_endpoint_scheme = "XX"; },
         "Seller electronic address scheme \u201CXX\u201D is neither EM (e-mail) nor a Peppol "
         "scheme code such as 0088 or 9930 (Settings \u2192 E-invoicing)."},
        {[](Sample& s) { s.seller.seller_endpoint = "invoices at example"; },
         "Seller electronic address \u201Cinvoices at example\u201D is not an e-mail address "
         "(Settings \u2192 E-invoicing)."},
        {[](Sample& s) { s.seller.seller_contact_phone = "n/a 1"; },
         "Seller contact phone \u201Cn/a 1\u201D has fewer than three digits (Settings \u2192 "
         "E-invoicing)."},
        {[](Sample& s) { s.buyer.delivery_date = "2025-02-30"; },
         "Delivery date \u201C2025-02-30\u201D is not a date in the form YYYY-MM-DD (Bill to "
         "\u2192 "
         "E-invoice details)."},
    };
    // Exactly one problem each time, so a spoiled value never also triggers a second rule.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        Sample s;
        c.spoil(s);
        const auto problems = s.prepare().problems;
        ASSERT_EQ(problems.size(), 1u) << listed(problems);
        EXPECT_EQ(problems[0], c.sentence);
    }
}

TEST(EinvoicePreflight, EverythingMissingIsListedAtOnceAndNothingIsWritten) {
    testing::TempHome home;
    Sample s;
    // Emptying both parties at once must list every missing datum together rather than stopping at
    // the first.
    s.seller = {};
    s.buyer = {};
    const fs::path out = home.root() / "out.xml";
    try {
        // export_einvoice refuses by throwing EinvoiceRefused; reaching the next line means
        // nothing was refused.
        export_einvoice(EinvoiceKind::xrechnung_cii, s.invoice, s.items, s.seller, s.buyer, out);
        FAIL() << "nothing refused";
    } catch (const EinvoiceRefused& e) {
        // Seventeen or more problems come from emptying the seller and buyer alone.
        EXPECT_GE(e.problems().size(), 17u) << e.what();
        EXPECT_NE(std::find(e.problems().begin(), e.problems().end(),
                            "Seller VAT identifier is missing (Settings \u2192 E-invoicing)."),
                  e.problems().end());
        // One line per datum in the message of the refusal.
        const std::string message = e.what();
        // The refusal's message puts each problem on its own line, so the newline count plus one
        // equals the number of problems.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n') + 1,
                  static_cast<long>(e.problems().size()));
    }
    // A refused export must not leave a file behind.
    EXPECT_FALSE(fs::exists(out));
}

TEST(EinvoicePreflight, ADiscountIsRefusedSayingWhy) {
    Sample s;
    s.invoice.discount = 10.0;
    // The total is lowered with the discount so that the record stays consistent and the discount
    // is the only reason for refusal.
    s.invoice.total = s.invoice.total.value() - 10.0;
    const auto problems = s.prepare().problems;
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0],
              "The discount cannot be carried into an e-invoice: this invoice takes it off after "
              "tax, while an e-invoice can only lower the amount that tax is reckoned on. Give it "
              "as a discount before tax (Allowances and charges) instead, and remove the "
              "discount, to write an e-invoice (Summary and notes).");
}

// Worked numbers: 0.333 + 0.333 + 0.334 = 1.00, and with 19 % the invoice shows 1.19; each line
// rounded to 0.33 gives 0.99, tax 0.1881 rounds to 0.19, total 1.18, which is refused.
TEST(EinvoicePreflight, ATotalThatRoundsDifferentlyIsRefusedNamingBoth) {
    Sample s;
    // Three lines of a third of a cent more than 0.33: the invoice shows 1.19, while the
    // lines rounded to the cent make 0.99 and with tax 1.18.
    s.set_items({line("A", 0.333, 1.0), line("B", 0.333, 1.0), line("C", 0.334, 1.0)}, 19.0);
    auto problems = s.prepare().problems;
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0],
              "The e-invoice total \u20AC1.18 (each line rounded to the cent, then tax) differs "
              "from the invoice's total \u20AC1.19; adjust the prices so that the lines come to "
              "whole cents (Summary and notes).");

    // Paying more than the total would leave a negative amount due.
    Sample over;
    // 100.00 at 19 % makes 119.00, so paying 150.00 would leave a due amount of minus 31.00.
    over.set_items({line("A", 100.0, 1.0)}, 19.0, 150.0);
    problems = over.prepare().problems;
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0],
              "Amount paid \u20AC150.00 is more than the e-invoice total \u20AC119.00 (Summary and "
              "notes).");
}

TEST(EinvoicePreflight, VatCategoriesFollowTheTaxRate) {
    struct Case {
        double rate;
        const char* category;
        const char* reason;
        const char* sentence;  // empty: accepted
    };
    // A rate above 0 needs S; a rate of 0 needs one of Z, E, AE, K, G, O; an unknown code is named
    // as unknown whatever the rate; E needs an exemption reason; a lower-case "e" is accepted.
    const Case cases[] = {
        {19.0, "Z", "",
         "VAT category \u201CZ\u201D applies only to a tax rate of 0 (Bill to \u2192 "
         "E-invoice details)."},
        {0.0, "", "",
         "VAT category for the tax rate of 0 is missing: choose Z, E, AE, K, G or O "
         "(Bill to \u2192 E-invoice details)."},
        {0.0, "S", "",
         "VAT category \u201CS\u201D needs a tax rate above 0; for a tax rate of 0 "
         "choose Z, E, AE, K, G or O (Bill to \u2192 E-invoice details)."},
        {19.0, "Q", "",
         "VAT category \u201CQ\u201D is not one of S, Z, E, AE, K, G, O (Bill to "
         "\u2192 E-invoice details)."},
        {0.0, "Q", "",
         "VAT category \u201CQ\u201D is not one of S, Z, E, AE, K, G, O (Bill to "
         "\u2192 E-invoice details)."},
        {0.0, "E", "",
         "Exemption reason is missing for the VAT category E (Bill to \u2192 "
         "E-invoice details)."},
        {0.0, "e", "Exempt under section 4", ""},
        {0.0, "Z", "", ""},
        {0.0, "AE", "", ""},
        {19.0, "S", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " at " + std::to_string(c.rate));
        Sample s;
        // Rebuilds the record at the case's rate; set_items takes its argument by value, so
        // passing the sample's own items is a copy before the move.
        s.set_items(s.items, c.rate);
        s.buyer.vat_category = c.category;
        s.buyer.exemption_reason = c.reason;
        const auto problems = s.prepare().problems;
        // An empty expected sentence means no problem at all.
        if (*c.sentence == '\0') {
            EXPECT_TRUE(problems.empty()) << listed(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << listed(problems);
            EXPECT_EQ(problems[0], c.sentence);
        }
    }

    // Reverse charge and intra-community supply need the buyer's VAT identifier.
    for (const char* category : {"AE", "K"}) {
        Sample s;
        s.set_items(s.items, 0.0);
        s.buyer.vat_category = category;
        // AE and K are accepted at 0 in the table above, where the buyer VAT identifier is
        // present; cleared, it becomes the only problem.
        s.buyer.buyer_vat_id.clear();
        const auto problems = s.prepare().problems;
        ASSERT_EQ(problems.size(), 1u) << listed(problems);
        EXPECT_EQ(problems[0], "Buyer VAT identifier (needed for the VAT category " +
                                   std::string(category) +
                                   ") is missing (Bill to \u2192 E-invoice details).");
    }
}

// Each line is rounded to the cent before summing, and tax is reckoned once on the rounded sum,
// not per line.
TEST(EinvoiceXml, LinesAreRoundedToTheCentAndTaxIsReckonedOnTheirSum) {
    Sample s;
    s.set_items({line("Screws", 0.125, 8.0), line("Hours", 3.3333, 3.0), line("Fee", 1.005, 1.0)},
                19.0, 5.0);
    const EinvoiceDocument doc = s.prepare();
    ASSERT_TRUE(doc.problems.empty()) << listed(doc.problems);
    ASSERT_EQ(doc.lines.size(), 3u);
    // 0.125 x 8 = 1.00 exactly.
    EXPECT_EQ(doc.lines[0].net_cents, 100);
    EXPECT_EQ(doc.lines[1].net_cents, 1000);   // 9.9999
    // Rounding works on the decimal text, so 1.005 rounds up to 1.01 rather than down.
    EXPECT_EQ(doc.lines[2].net_cents, 101);    // 1.005 as typed, not its double's 1.00499...
    EXPECT_EQ(doc.line_total_cents, 1201);
    // 1201 + 228 = 1429 grand total; minus 500 prepaid leaves 929 due.
    EXPECT_EQ(doc.tax_cents, 228);             // 12.01 x 19 % = 2.2819
    EXPECT_EQ(doc.grand_total_cents, 1429);
    EXPECT_EQ(doc.paid_cents, 500);
    EXPECT_EQ(doc.due_cents, 929);
    const std::string cii = einvoice_xml(doc);
    // Unit prices are written unrounded; only line and document amounts are in cents.
    EXPECT_TRUE(contains(cii, "<ram:ChargeAmount>3.3333</ram:ChargeAmount>"));
    EXPECT_TRUE(contains(cii, "<ram:LineTotalAmount>10.00</ram:LineTotalAmount>"));
    EXPECT_TRUE(contains(cii, "<ram:TotalPrepaidAmount>5.00</ram:TotalPrepaidAmount>"));
    EXPECT_TRUE(contains(cii, "<ram:DuePayableAmount>9.29</ram:DuePayableAmount>"));
    const std::string ubl = s.xml(EinvoiceKind::peppol_ubl);
    EXPECT_TRUE(contains(ubl, "<cbc:PayableAmount currencyID=\"EUR\">9.29</cbc:PayableAmount>"));
    EXPECT_TRUE(contains(ubl, "<cbc:PriceAmount currencyID=\"EUR\">0.125</cbc:PriceAmount>"));
}

// The invoicing period (BG-14) is written in both syntaxes; with a period and no delivery
// date the invoice date no longer stands in for one.
TEST(EinvoiceXml, TheInvoicingPeriodIsWrittenAndChecked) {
    // With a period and no delivery date, neither syntax writes a delivery element.
    Sample s;
    s.buyer.period_start = "2024-02-01";
    s.buyer.period_end = "2024-02-29";
    // In UBL the period must come right after the buyer reference.
    const std::string ubl = s.xml(EinvoiceKind::xrechnung_ubl);
    EXPECT_TRUE(contains(ubl,
                         "</cbc:BuyerReference>\n  <cac:InvoicePeriod>\n    <cbc:StartDate>"
                         "2024-02-01</cbc:StartDate>\n    <cbc:EndDate>2024-02-29</cbc:EndDate>\n"
                         "  </cac:InvoicePeriod>\n"));
    EXPECT_FALSE(contains(ubl, "<cac:Delivery>"));
    const std::string cii = s.xml(EinvoiceKind::xrechnung_cii);
    // CII dates are written as digits only under format 102.
    EXPECT_TRUE(contains(cii,
                         "<ram:BillingSpecifiedPeriod>\n        <ram:StartDateTime>\n          "
                         "<udt:DateTimeString format=\"102\">20240201</udt:DateTimeString>"));
    EXPECT_TRUE(contains(cii,
                         "<ram:EndDateTime>\n          <udt:DateTimeString format=\"102\">"
                         "20240229</udt:DateTimeString>"));
    EXPECT_FALSE(contains(cii, "ActualDeliverySupplyChainEvent"));
    // Once a delivery date is set, it is written next to the period.
    s.buyer.delivery_date = "2024-02-15";
    EXPECT_TRUE(contains(s.xml(EinvoiceKind::peppol_ubl),
                         "<cac:Delivery>\n    <cbc:ActualDeliveryDate>2024-02-15<"));

    // An invoice without a period writes none.
    EXPECT_FALSE(contains(Sample().xml(EinvoiceKind::xrechnung_cii), "BillingSpecifiedPeriod"));
    EXPECT_FALSE(contains(Sample().xml(EinvoiceKind::xrechnung_ubl), "InvoicePeriod"));

    // A day that does not exist in its month is refused as not being a date, before the order of
    // start and end is checked.
    s.buyer.period_start = "2024-03-01";
    s.buyer.period_end = "2024-02-30";
    auto problems = s.prepare().problems;
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0],
              "Invoicing period end \u201C2024-02-30\u201D is not a date in the form "
              "YYYY-MM-DD (Bill to \u2192 E-invoice details).");
    // With both dates valid, an end before its start is refused, quoting both dates.
    s.buyer.period_end = "2024-02-29";
    problems = s.prepare().problems;
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0],
              "Invoicing period end 2024-02-29 is before its start 2024-03-01 (Bill "
              "to \u2192 E-invoice details).");
}

// Attached files travel inside the XML as base64 under their file names, with their MIME
// type; what an e-invoice cannot carry is named before anything is written.
TEST(EinvoiceXml, AttachmentsAreEmbeddedAndWhatCannotBeCarriedIsNamed) {
    testing::TempHome home;
    // Writes the given bytes in binary mode into the temporary home and returns the path as text,
    // as the attachment list takes it.
    const auto make = [&](const std::string& name, const std::string& bytes) {
        const fs::path path = home.root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    };
    // The explicit length keeps the embedded NUL and the byte after it, which a C-string
    // constructor would cut off.
    const std::string sheet = make("Timesheet March.PDF", std::string("%PDF-1.4\n\0\xFF", 11));
    const std::string csv = make("hours.csv", "day;hours\n1;8\n");
    Sample s;
    // The PDF's description contains <, > and &, which must be escaped; the CSV has no
    // description. An upper-case extension still gives a PDF MIME type.
    s.buyer.attachments = attachments_text({{sheet, "Timesheet <March> & more"}, {csv, ""}});
    const std::string ubl = s.xml(EinvoiceKind::peppol_ubl);
    EXPECT_TRUE(
        contains(ubl,
                 "<cac:AdditionalDocumentReference>\n    <cbc:ID>Timesheet March.PDF</cbc:ID>\n"
                 "    <cbc:DocumentDescription>Timesheet &lt;March&gt; &amp; more"
                 "</cbc:DocumentDescription>\n    <cac:Attachment>\n"
                 "      <cbc:EmbeddedDocumentBinaryObject mimeCode=\"application/pdf\" "
                 "filename=\"Timesheet March.PDF\">JVBERi0xLjQKAP8=<"));
    EXPECT_TRUE(
        contains(ubl, "mimeCode=\"text/csv\" filename=\"hours.csv\">ZGF5O2hvdXJzCjE7OAo=<"));
    const std::string cii = s.xml(EinvoiceKind::xrechnung_cii);
    // CII carries the same file and bytes under its own element names.
    EXPECT_TRUE(contains(cii,
                         "<ram:IssuerAssignedID>hours.csv</ram:IssuerAssignedID>\n        "
                         "<ram:TypeCode>916</ram:TypeCode>\n        <ram:AttachmentBinaryObject "
                         "mimeCode=\"text/csv\" filename=\"hours.csv\">ZGF5O2hvdXJzCjE7OAo=<"));

    const std::string docx = make("letter.docx", "x");
    const std::string big = make("big.pdf", "");
    // One byte over the limit is enough to be refused.
    fs::resize_file(big, ATTACHMENT_SIZE_LIMIT + 1);
    // Differs from hours.csv only in case, and is still refused as a duplicate file name.
    const std::string same = make("HOURS.CSV", "y");
    // Never created, so reading it fails.
    const std::string gone = (home.root() / "gone.png").string();
    s.buyer.attachments =
        attachments_text({{csv, ""}, {docx, ""}, {big, ""}, {same, ""}, {gone, ""}});
    const auto problems = s.prepare().problems;
    const std::string where = " (Bill to \u2192 E-invoice details).";
    // The valid CSV adds no problem; the other four are reported in the order they were listed.
    ASSERT_EQ(problems.size(), 4u) << listed(problems);
    EXPECT_EQ(problems[0], "Attachment \u201C" + docx +
                               "\u201D is not a PDF, PNG, JPEG, CSV, XLSX or ODS file" + where);
    EXPECT_EQ(problems[1], "Attachment \u201C" + big +
                               "\u201D is larger than 10 MB, more than an e-invoice may carry" +
                               where);
    EXPECT_EQ(problems[2], "Attachment \u201C" + same +
                               "\u201D has the file name of another attachment; rename one" +
                               where);
    EXPECT_EQ(problems[3],
              "Attachment \u201C" + gone + "\u201D cannot be read: there is no such file" + where);

    // The list's own form, and what is not one.
    EXPECT_EQ(attachment_list(attachments_text({{csv, "d"}})),
              (std::vector<EinvoiceAttachment>{{csv, "d"}}));
    EXPECT_TRUE(attachment_list("").empty());
    // Each text parses but is not a list of entries with a text path, and each is refused with
    // UserError.
    for (const char* wrong : {"{}", "[1]", "[{\"description\": \"x\"}]", "[{\"path\": 5}]"}) {
        SCOPED_TRACE(wrong);
        EXPECT_THROW(attachment_list(wrong), UserError);
    }
}

// Factur-X accepts a document without either electronic address or a buyer reference, and writes
// neither.
TEST(EinvoicePreflight, FacturXNeedsNoElectronicAddressesOrBuyerReference) {
    Sample s;
    s.buyer.buyer_endpoint.clear();
    s.buyer.buyer_endpoint_scheme.clear();
    s.buyer.buyer_reference.clear();
    s.seller.seller_endpoint.clear();
    EXPECT_TRUE(s.prepare(EinvoiceKind::factur_x).problems.empty());
    const std::string xml = s.xml(EinvoiceKind::factur_x);
    EXPECT_FALSE(contains(xml, "<ram:URIUniversalCommunication>"));
    EXPECT_FALSE(contains(xml, "BuyerReference"));
    // The same four cleared fields give four problems under XRechnung CII.
    EXPECT_EQ(s.prepare(EinvoiceKind::xrechnung_cii).problems.size(), 4u);
}

// The XRechnung and Peppol identifiers extend the base EN 16931 identifier that Factur-X writes
// alone.
TEST(EinvoiceXml, EachKindNamesItsCustomizationIdentifier) {
    const Sample s;
    EXPECT_TRUE(contains(s.xml(EinvoiceKind::factur_x), "<ram:ID>urn:cen.eu:en16931:2017</ram:ID>"));
    EXPECT_TRUE(contains(s.xml(EinvoiceKind::xrechnung_cii),
                         "<ram:ID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:"
                         "xrechnung_3.0</ram:ID>"));
    EXPECT_TRUE(contains(s.xml(EinvoiceKind::xrechnung_ubl),
                         "<cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:"
                         "kosit:xrechnung_3.0</cbc:CustomizationID>"));
    EXPECT_TRUE(contains(s.xml(EinvoiceKind::peppol_ubl),
                         "<cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:"
                         "2017:poacc:billing:3.0</cbc:CustomizationID>"));
}

TEST(EinvoiceXml, OutsideTheScopeCarriesNoVatIdentifierAndAnIntraCommunitySupplyItsDestination) {
    // Outside the scope of VAT, neither party's VAT identifier is written, and the reason text is
    // supplied even though none was given.
    Sample outside;
    outside.set_items(outside.items, 0.0);
    outside.buyer.vat_category = "O";
    const std::string o = outside.xml(EinvoiceKind::xrechnung_ubl);
    EXPECT_FALSE(contains(o, "DE123456789"));
    EXPECT_FALSE(contains(o, "DE987654321"));
    // The lines carry no rate; the breakdown carries 0 (BR-DE-14, DE-R-014), in both syntaxes.
    EXPECT_EQ(o.find("<cbc:Percent>"), o.rfind("<cbc:Percent>"));
    EXPECT_TRUE(contains(o,
                         "<cbc:ID>O</cbc:ID>\n        <cbc:Percent>0</cbc:Percent>\n"
                         "        <cbc:TaxExemptionReason>"));
    const std::string o_cii = outside.xml(EinvoiceKind::xrechnung_cii);
    EXPECT_EQ(o_cii.find("<ram:RateApplicablePercent>"),
              o_cii.rfind("<ram:RateApplicablePercent>"));
    EXPECT_TRUE(contains(o_cii,
                         "<ram:CategoryCode>O</ram:CategoryCode>\n        "
                         "<ram:RateApplicablePercent>0</ram:RateApplicablePercent>"));
    EXPECT_TRUE(contains(o, "<cbc:TaxExemptionReason>Not subject to VAT</cbc:TaxExemptionReason>"));
    // The seller is identified by its tax number instead of its VAT identifier.
    EXPECT_TRUE(contains(o, "<cac:PartyIdentification>\n        <cbc:ID>22/815/08150</cbc:ID>"));

    Sample intra;
    intra.set_items(intra.items, 0.0);
    intra.buyer.vat_category = "K";
    // An intra-community supply writes a ship-to party, its fixed exemption reason and the buyer's
    // VAT identifier under scheme VA.
    const std::string k = intra.xml(EinvoiceKind::xrechnung_cii);
    EXPECT_TRUE(contains(k, "<ram:ShipToTradeParty>"));
    EXPECT_TRUE(contains(k, "<ram:ExemptionReason>Intra-community supply</ram:ExemptionReason>"));
    EXPECT_TRUE(contains(k, "<ram:ID schemeID=\"VA\">DE987654321</ram:ID>"));

    Sample zero;
    zero.set_items(zero.items, 0.0);
    zero.buyer.vat_category = "Z";
    // A Z category writes no exemption reason even when one is given.
    zero.buyer.exemption_reason = "ignored: zero rated carries no reason";
    EXPECT_FALSE(contains(zero.xml(), "ExemptionReason"));
}

TEST(EinvoiceXml, TextIsEscapedAndCharactersXmlCannotCarryAreLeftOut) {
    Sample s;
    s.invoice.customer_name = "M\u00FCller & S\u00F6hne <GmbH> \"Nord\"";
    // Control characters and the two noncharacters are dropped; the stray byte becomes U+FFFD; the
    // existing U+FFFD and the character outside the BMP are kept.
    s.invoice.notes = std::string("Bell\x07 and \xFF byte, \uFFFEreversed\uFFFF \uFFFD\U0001F600");
    // An encoded surrogate is malformed UTF-8.
    s.invoice.payment_terms = std::string("Net \xED\xA0\x80 30");
    for (const EinvoiceKind kind : {EinvoiceKind::xrechnung_cii, EinvoiceKind::xrechnung_ubl}) {
        const std::string xml = s.xml(kind);
        EXPECT_TRUE(contains(xml, "M\u00FCller &amp; S\u00F6hne &lt;GmbH&gt; &quot;Nord&quot;<"));
        EXPECT_TRUE(contains(xml, ">Bell and \uFFFD byte, reversed \uFFFD\U0001F600<"));
        EXPECT_FALSE(contains(xml, "\xED\xA0\x80"));
    }
    // Tab, carriage return and newline survive, other control characters and noncharacters are
    // dropped, and U+FFFD is kept.
    EXPECT_EQ(xml_text("a\uFFFF\uFFFE\uFFFDb\tc\x01\r\n"), "a\uFFFDb\tc\r\n");

    // A text of nothing but such characters is no text: a required one is missing, an
    // optional one is left out rather than written empty (PEPPOL-EN16931-R008).
    s.invoice.customer_name = "\uFFFE\x01";
    // Whitespace and a noncharacter only: the optional payment terms are then left out of the XML
    // rather than written empty.
    s.invoice.payment_terms = " \uFFFF ";
    auto problems = s.prepare(EinvoiceKind::peppol_ubl).problems;
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0], "Customer name is missing (Bill to).");
    s.invoice.customer_name = "Stadt Hamburg";
    EXPECT_FALSE(contains(s.xml(EinvoiceKind::peppol_ubl), "<cac:PaymentTerms>"));
}

// Negative totals belong to credit notes, and an unknown category is named as such.
TEST(EinvoicePreflight, ANegativeTotalIsRefusedPointingToACreditNote) {
    Sample s;
    // One line at quantity -1 makes the whole total negative.
    s.set_items({line("Returned goods", 240.0, -1.0)}, 19.0);
    const auto problems = s.prepare().problems;
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0],
              "An e-invoice cannot have a negative total; correct an invoice with a credit note.");
    // A credit line inside an invoice that still comes to more than 0 is fine.
    s.set_items({line("Work", 300.0, 1.0), line("Credit", 60.0, -1.0)}, 19.0);
    EXPECT_TRUE(s.prepare().problems.empty()) << listed(s.prepare().problems);
}

// Every sum and product stays within what an e-invoice carries (99,999,999,999.99); beyond it
// the invoice is refused with a sentence, never written with a wrapped figure.
TEST(EinvoicePreflight, AmountsBeyondWhatAnEinvoiceCarriesAreRefused) {
    struct Case {
        const char* what;
        std::vector<LineItem> items;
        double rate;
        std::string sentence;  // empty: accepted
    };
    // Sums: ten lines of 99,999,999,999 pass the line check each but add up to about ten times the
    // limit; 93 lines of 1,000,000,000 stay under the limit until tax doubles them.
    const std::vector<LineItem> ten_huge(10, line("Tanker", 99'999'999'999.0, 1.0));
    const std::vector<LineItem> many_large(93, line("Ship", 1'000'000'000.0, 1.0));
    const std::vector<LineItem> largest(1, line("Fleet", 99'999'999'999.99, 1.0));
    const std::string beyond = " more than an e-invoice can carry (99,999,999,999.99) ";
    // Each case trips a different check in order: line sum, then VAT (one line at the limit times
    // 9.99), then total (93e9 plus 93e9 VAT, or the limit plus 19 %); a single unit price of 1e12
    // is refused on its own line.
    const Case cases[] = {
        {"ten lines at the limit at 999 %", ten_huge, 999.0,
         "The lines add up to" + beyond + "(Items and services)."},
        {"one line at the limit at 999 %", largest, 999.0,
         "The VAT comes to" + beyond + "(Summary and notes)."},
        {"93 lines at 100 %", many_large, 100.0,
         "The total comes to" + beyond + "(Summary and notes)."},
        {"one line at the limit at 19 %", largest, 19.0,
         "The total comes to" + beyond + "(Summary and notes)."},
        {"the largest line without VAT", largest, 0.0, ""},
        {"a line beyond the limit",
         {line("Planet", 1e12, 1.0)},
         19.0,
         "Line 1 has a unit price or quantity that an e-invoice cannot carry (Items and "
         "services)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample s;
        s.set_items(c.items, c.rate);
        // A rate of 0 needs a category, or a second problem would appear.
        if (c.rate == 0) s.buyer.vat_category = "Z";
        const EinvoiceDocument doc = s.prepare();
        if (!c.sentence.empty()) {
            ASSERT_FALSE(doc.problems.empty());
            EXPECT_EQ(doc.problems[0], c.sentence) << listed(doc.problems);
        } else {
            EXPECT_TRUE(doc.problems.empty()) << listed(doc.problems);
            // Without VAT the largest line is accepted and totals exactly the limit.
            EXPECT_EQ(doc.grand_total_cents, EINVOICE_AMOUNT_LIMIT_CENTS);
        }
    }
    // A million lines at the limit: the sum is refused and never leaves 64 bits on the way.
    Sample s;
    // One million lines of 9,999,999,999,900 cents would come to about 1e19 cents, beyond the
    // signed 64-bit range of about 9.2e18, so the sum must be refused before it gets that far.
    s.set_items(std::vector<LineItem>(1'000'000, line("Part", 99'999'999'999.0, 1.0)), 19.0);
    const auto problems = s.prepare().problems;
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0],
              "The lines add up to more than an e-invoice can carry "
              "(99,999,999,999.99) (Items and services).");
}

TEST(EinvoiceCodes, ChecksumsAndForms) {
    struct Case {
        const char* text;
        bool (*check)(std::string_view);
        bool valid;
    };
    // A change to an IBAN's last digit breaks its check digits; BICs of 8 or 11 characters pass;
    // VAT identifiers need a known prefix and more than the prefix, and EL passes; Leitweg-IDs
    // need every part in its form and correct check digits; XI passes as a country and UK does
    // not; EM is an endpoint scheme but not a Peppol one.
    const Case cases[] = {
        {"DE89370400440532013000", is_valid_iban, true},
        {"GB82WEST12345698765432", is_valid_iban, true},
        {"DE89370400440532013001", is_valid_iban, false},
        {"DE8937040044", is_valid_iban, false},
        {"ZZ89370400440532013000", is_valid_iban, false},
        {"COBADEFFXXX", is_valid_bic, true},
        {"COBADEFF", is_valid_bic, true},
        {"COBAZZFF", is_valid_bic, false},
        {"DE123456789", is_valid_vat_id, true},
        {"EL123456789", is_valid_vat_id, true},
        {"XX123456789", is_valid_vat_id, false},
        {"DE", is_valid_vat_id, false},
        {"04011000-1234512345-06", is_valid_leitweg_id, true},
        {"991-33333TEST-33", is_valid_leitweg_id, true},
        {"04011000-06", is_valid_leitweg_id, false},
        {"04011000-1234512345-6", is_valid_leitweg_id, false},
        {"1-1234512345-06", is_valid_leitweg_id, false},
        {"04011000--06", is_valid_leitweg_id, false},
        {"EUR", is_currency_code, true},
        {"EURO", is_currency_code, false},
        {"XI", is_country_code, true},
        {"UK", is_country_code, false},
        {"0204", is_endpoint_scheme, true},
        {"EM", is_endpoint_scheme, true},
        {"EM", is_peppol_endpoint_scheme, false},
        {"AN", is_peppol_endpoint_scheme, false},
        {"9930", is_peppol_endpoint_scheme, true},
        {"0208", is_peppol_endpoint_scheme, true},
        {"4000001123452", is_valid_gln, true},
        {"4000001123453", is_valid_gln, false},
        {"400000112345", is_valid_gln, false},
        {"0403019261", is_valid_belgian_enterprise_number, true},
        {"0403019262", is_valid_belgian_enterprise_number, false},
        {"403019261", is_valid_belgian_enterprise_number, false},
        {"974760673", is_valid_norwegian_organisation_number, true},
        {"974760674", is_valid_norwegian_organisation_number, false},
        {"97476067", is_valid_norwegian_organisation_number, false},
        {"04", is_endpoint_scheme, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.check(c.text), c.valid);
    }
    // compact_identifier removes spaces and upper-cases.
    EXPECT_EQ(compact_identifier(" de 89 3704 "), "DE893704");
    EXPECT_EQ(proposed_currency_code("\u20AC"), "EUR");
    EXPECT_EQ(proposed_currency_code(" CHF "), "CHF");
    // No code is proposed for "Kr", which is why a code is required with it in the tests above.
    EXPECT_EQ(proposed_currency_code("Kr"), "");
}

}  // namespace
}  // namespace tallyforge::exporters

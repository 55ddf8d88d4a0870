// E-invoices of invoices with VAT per line: one VAT breakdown per group whose VAT is its taxable
// amount times its rate rounded once, the allowances and charges, each line's category, rate
// and unit; what the pre-flight refuses; and a one-rate invoice written as it always was.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "exporters/einvoice_exporter.h"
#include "exporters/record_json.h"
#include "read_bytes.h"
#include "support/einvoice_samples.h"
#include "support/export_samples.h"
#include "support/vat_samples.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using testing::line;

constexpr EinvoiceKind ALL_KINDS[] = {EinvoiceKind::xrechnung_cii, EinvoiceKind::xrechnung_ubl,
                                      EinvoiceKind::peppol_ubl, EinvoiceKind::factur_x};

struct Invoice {
    std::vector<LineItem> items;
    InvoiceVat vat;
    InvoiceRecord record;
    EinvoiceDetails buyer = testing::sample_buyer();

    // Members are initialised before the body runs, so einvoice_record reads the member items, not
    // the moved-from parameter; reckon then recomputes the record's totals from the lines and VAT
    // data. A test that changes vat after construction must call reckon again, as
    // WhatThePreflightRefuses does.
    Invoice(std::vector<LineItem> lines, InvoiceVat data)
        : items(std::move(lines)), vat(std::move(data)) {
        record = testing::einvoice_record(items, 19.0);
        testing::reckon(record, items, vat);
    }
    // Peppol gets the sample seller adjusted by peppol_seller; the other kinds get it unchanged.
    EinvoiceDocument prepare(EinvoiceKind kind) const {
        const EinvoiceSettings seller = kind == EinvoiceKind::peppol_ubl
                                            ? testing::peppol_seller(testing::sample_seller())
                                            : testing::sample_seller();
        return prepare_einvoice(kind, record, items, vat, seller, buyer);
    }
    std::string xml(EinvoiceKind kind) const {
        const EinvoiceDocument doc = prepare(kind);
        // The streamed message is only evaluated when the expectation fails, so front() is read
        // only when problems is non-empty; the XML is still written and returned after a failure.
        EXPECT_TRUE(doc.problems.empty()) << doc.problems.front();
        return einvoice_xml(doc);
    }
};

// What the XML says, read back as a reader of either syntax reads it.
struct Written {
    // One VAT breakdown entry, kept as the text written, so tests can compare exact spellings such
    // as "17.10".
    struct Group {
        std::string category, rate, taxable, tax;
    };
    std::vector<Group> groups;
    // Filled in document order: one category and rate per line's tax element, and one unit per
    // quantity element.
    std::vector<std::string> line_categories, line_rates, units;
    // The amount of every allowance or charge element the reader meets, in document order.
    std::vector<std::string> entry_amounts;
    // Each holds the last value seen for its element.
    std::string tax_basis, tax_total, grand_total;
};

// A single pass keeps a stack of open element names. text is cleared at each start and collects
// characters, so at a leaf's end it holds that leaf's content. Both syntaxes map to the same
// fields by pairing the CII and UBL element names.
Written read_back(const std::string& xml) {
    Written w;
    QXmlStreamReader r(QByteArray::fromStdString(xml));
    std::vector<std::string> path;  // the open elements around the current one
    std::string text;
    Written::Group group;
    // On an end element the closing name has already been popped, so this tests ancestors only.
    const auto in = [&](const char* name) {
        for (const std::string& p : path)
            if (p == name) return true;
        return false;
    };
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const std::string name = r.qualifiedName().toString().toStdString();
            // The unit is taken at the start tag, because the reader offers attributes there and
            // not at the end.
            if (name == "ram:BilledQuantity" || name == "cbc:InvoicedQuantity")
                w.units.push_back(r.attributes().value("unitCode").toString().toStdString());
            path.push_back(name);
            text.clear();
            continue;
        }
        if (r.isCharacters()) {
            text += r.text().toString().toStdString();
            continue;
        }
        if (!r.isEndElement()) continue;
        const std::string name = path.back();
        path.pop_back();
        // A group ends with a UBL TaxSubtotal or a header-level CII ApplicableTradeTax. A line's
        // ApplicableTradeTax sits outside the header settlement, so it does not end a group; the
        // group is reset after each push.
        if (name == "cac:TaxSubtotal" ||
            (name == "ram:ApplicableTradeTax" && in("ram:ApplicableHeaderTradeSettlement"))) {
            w.groups.push_back(group);
            group = {};
        } else if (in("cac:TaxSubtotal") ||
                   (in("ram:ApplicableHeaderTradeSettlement") && in("ram:ApplicableTradeTax"))) {
            // A UBL TaxCategory holds the category's cbc:ID and a TaxScheme with its own cbc:ID.
            // Excluding the scheme keeps its ID from overwriting the category.
            if (name == "ram:CategoryCode" ||
                (name == "cbc:ID" && in("cac:TaxCategory") && !in("cac:TaxScheme")))
                group.category = text;
            if (name == "ram:RateApplicablePercent" || name == "cbc:Percent") group.rate = text;
            if (name == "ram:BasisAmount" || name == "cbc:TaxableAmount") group.taxable = text;
            if (name == "ram:CalculatedAmount" || name == "cbc:TaxAmount") group.tax = text;
        } else if (in("ram:SpecifiedLineTradeSettlement") || in("cac:ClassifiedTaxCategory")) {
            if (name == "ram:CategoryCode" || (name == "cbc:ID" && !in("cac:TaxScheme")))
                w.line_categories.push_back(text);
            if (name == "ram:RateApplicablePercent" || name == "cbc:Percent")
                w.line_rates.push_back(text);
        } else if ((in("ram:SpecifiedTradeAllowanceCharge") || in("cac:AllowanceCharge")) &&
                   (name == "ram:ActualAmount" || name == "cbc:Amount")) {
            w.entry_amounts.push_back(text);
        }
        // These checks stand outside the else-if chain, so they run for every end element.
        if (name == "ram:TaxBasisTotalAmount" || name == "cbc:TaxExclusiveAmount")
            w.tax_basis = text;
        // cbc:TaxAmount inside a TaxSubtotal is a group's tax; only the one outside is the total.
        if (name == "ram:TaxTotalAmount" || (name == "cbc:TaxAmount" && !in("cac:TaxSubtotal")))
            w.tax_total = text;
        if (name == "ram:GrandTotalAmount" || name == "cbc:TaxInclusiveAmount")
            w.grand_total = text;
    }
    // atEnd also turns true when parsing aborts on an error, so a malformed document ends the loop
    // and fails here.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return w;
}

std::int64_t cents(const std::string& amount) {
    return std::llround(std::strtod(amount.c_str(), nullptr) * 100);
}

// Traced: 89.98 at 19 % is 17.0962, which rounds to 17.10; 37.05 at 7 % is 2.5935, which rounds to
// 2.59. The tax is 17.10 plus 2.59, 19.69, and the grand total is 127.03 plus 19.69, 146.72.
TEST(EinvoiceVat, TheWorkedExampleInEveryKind) {
    const Invoice bakery(testing::bakery_items(), testing::bakery_vat());
    for (const EinvoiceKind kind : ALL_KINDS) {
        SCOPED_TRACE(std::string(einvoice_kind_name(kind)));
        const Written w = read_back(bakery.xml(kind));
        ASSERT_EQ(w.groups.size(), 2u);
        EXPECT_EQ(w.groups[0].category, "S");
        EXPECT_EQ(w.groups[0].rate, "19");
        EXPECT_EQ(w.groups[0].taxable, "89.98");
        EXPECT_EQ(w.groups[0].tax, "17.10");
        EXPECT_EQ(w.groups[1].rate, "7");
        EXPECT_EQ(w.groups[1].taxable, "37.05");
        EXPECT_EQ(w.groups[1].tax, "2.59");
        EXPECT_EQ(w.entry_amounts, std::vector<std::string>{"10.00"});
        EXPECT_EQ(w.tax_basis, "127.03");
        EXPECT_EQ(w.tax_total, "19.69");
        EXPECT_EQ(w.grand_total, "146.72");
        EXPECT_EQ(w.line_categories, (std::vector<std::string>{"S", "S"}));
        EXPECT_EQ(w.line_rates, (std::vector<std::string>{"19", "7"}));
        EXPECT_EQ(w.units, (std::vector<std::string>{"KGM", "C62"}));
    }
    // Exact double equality: reckon's total must come out as the same double as the literal
    // 146.72.
    EXPECT_EQ(bakery.record.total.value(), 146.72);
}

// Sixty lines in five groups, a percent allowance split across them and a freight charge:
// each group's VAT is round(taxable x rate / 100), and the groups add up to the totals.
TEST(EinvoiceVat, EachGroupsVatIsItsTaxableAmountTimesItsRateRoundedOnce) {
    const Invoice invoice(testing::many_items(60), testing::five_group_vat(60));
    for (const EinvoiceKind kind : ALL_KINDS) {
        SCOPED_TRACE(std::string(einvoice_kind_name(kind)));
        const Written w = read_back(invoice.xml(kind));
        ASSERT_EQ(w.groups.size(), 5u);
        std::int64_t taxable = 0, tax = 0;
        for (const Written::Group& g : w.groups) {
            SCOPED_TRACE(g.category + " " + g.rate);
            const std::int64_t base = cents(g.taxable);
            const std::int64_t rate = std::atoll(g.rate.c_str());
            // Integer half-up rounding on cents. For example, a base of 8998 at rate 19 gives
            // (170962 + 50) / 100 = 1710. atoll reads only the integer part of the rate text.
            EXPECT_EQ(cents(g.tax), (base * rate + 50) / 100);
            taxable += base;
            tax += cents(g.tax);
        }
        EXPECT_EQ(cents(w.tax_basis), taxable);
        EXPECT_EQ(cents(w.tax_total), tax);
        // The grand total must equal the groups' taxable amounts plus their tax, with nothing else
        // added.
        EXPECT_EQ(cents(w.grand_total), taxable + tax);
        // The 3 % allowance is one entry per group it lands in, the freight charge one.
        EXPECT_EQ(w.entry_amounts.size(), 6u);
        // One unit per line; the first two lines carry HUR and C62.
        EXPECT_EQ(w.units.size(), 60u);
        EXPECT_EQ(w.units[0], "HUR");
        EXPECT_EQ(w.units[1], "C62");
    }
}

// The same one-rate invoice, once without data and once with each line's rate and category
// spelled out: the same document, byte for byte.
TEST(EinvoiceVat, OneRateSpelledOutPerLineWritesTheSameDocument) {
    // 0.125 times 8 makes the second line exactly 1.00.
    const std::vector<LineItem> items = {line("Logo design", 75.0, 2.0),
                                         line("Screws", 0.125, 8.0, "R-1")};
    InvoiceVat spelled;
    spelled.lines.resize(2);
    // The comma operator sets both fields in one statement.
    for (LineVat& l : spelled.lines) l.tax_rate = 19, l.vat_category = "S";
    const Invoice plain(items, InvoiceVat{});
    const Invoice per_line(items, spelled);
    for (const EinvoiceKind kind : ALL_KINDS) {
        SCOPED_TRACE(std::string(einvoice_kind_name(kind)));
        const std::string xml = plain.xml(kind);
        // Byte-for-byte comparison: per-line data that restates the single rate must change
        // nothing in the output.
        EXPECT_EQ(per_line.xml(kind), xml);
        // And the overload without VAT data is that document too.
        const EinvoiceDocument doc = prepare_einvoice(
            kind, plain.record, items,
            kind == EinvoiceKind::peppol_ubl ? testing::peppol_seller(testing::sample_seller())
                                             : testing::sample_seller(),
            plain.buyer);
        // This overload takes no InvoiceVat argument, yet must yield the same bytes.
        EXPECT_EQ(einvoice_xml(doc), xml);
        // A one-rate invoice without allowances writes no allowance total element.
        EXPECT_EQ(xml.find("AllowanceTotalAmount"), std::string::npos);
    }
}

// Invoices without VAT data, as files of the companion: their e-invoices are the files that
// the program wrote before VAT per line came, kept as fixtures, byte for byte.
TEST(EinvoiceVat, InvoicesWithoutVatDataWriteTheKeptFilesByteForByte) {
    const fs::path kept = TALLYFORGE_EINVOICE_FIXTURES;
    // The Peppol-adjusted seller serves all three kinds here, so every comparison uses output made
    // with it.
    EinvoiceSettings seller = testing::peppol_seller(testing::sample_seller());
    for (const char* name : {"one-line", "fractions", "sixty", "paid", "exempt", "reverse"}) {
        const InvoiceDocument doc =
            parse_invoice_json(testing::read_bytes(kept / (std::string(name) + ".json")));
        // Guards that the fixture carries no new VAT data, so the path without it is the one
        // exercised.
        ASSERT_FALSE(doc.vat.uses_new_data());
        for (const EinvoiceKind kind :
             {EinvoiceKind::xrechnung_cii, EinvoiceKind::xrechnung_ubl, EinvoiceKind::peppol_ubl}) {
            const std::string file =
                std::string(name) + "." + std::string(einvoice_kind_name(kind)) + ".xml";
            SCOPED_TRACE(file);
            const EinvoiceDocument prepared =
                prepare_einvoice(kind, doc.invoice, doc.items, doc.vat, seller, *doc.einvoice);
            ASSERT_TRUE(prepared.problems.empty()) << prepared.problems.front();
            EXPECT_EQ(einvoice_xml(prepared), testing::read_bytes(kept / file));
        }
    }
}

// Each case starts from the bakery invoice, breaks one thing and re-reckons. It then expects the
// first problem the pre-flight reports to be exactly the given sentence.
TEST(EinvoiceVat, WhatThePreflightRefuses) {
    struct Case {
        const char* name;
        std::function<void(Invoice&)> change;
        const char* sentence;
    };
    const std::vector<Case> cases = {
        {"an exempt line without a reason",
         [](Invoice& i) {
             i.vat.lines[1].tax_rate = 0;
             i.vat.lines[1].vat_category = "E";
         },
         "Exemption reason is missing for the VAT category E (Items and services)."},
        {"outside the scope beside standard rated lines",
         [](Invoice& i) {
             i.vat.lines[1].tax_rate = 0;
             i.vat.lines[1].vat_category = "O";
         },
         "VAT category O (outside the scope of VAT) cannot stand beside other VAT categories in "
         "one e-invoice (Items and services)."},
        {"an allowance without reason or code",
         [](Invoice& i) {
             i.vat.allowances_charges[0].reason.clear();
             i.vat.allowances_charges[0].reason_code.clear();
         },
         "Allowance 1 needs a reason or a reason code (Summary and notes)."},
        {"a unit that is no code", [](Invoice& i) { i.vat.lines[0].unit_code = "kg"; },
         "Unit \u201Ckg\u201D of line 1 is not a UN/ECE unit code (such as C62, HUR or KGM)."},
        {"a line at 0 % without a category",
         [](Invoice& i) { i.vat.lines[1].tax_rate = 0, i.vat.lines[1].vat_category.clear(); },
         "VAT category for the tax rate of 0 is missing: choose Z, E, AE, K, G or O (Bill to "
         "\u2192 E-invoice details)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Invoice invoice(testing::bakery_items(), testing::bakery_vat());
        // With the buyer's category cleared, the details cannot supply a category or reason that
        // would cover the broken line.
        invoice.buyer.vat_category.clear();
        c.change(invoice);
        // Needed because change alters the VAT data after the constructor has already reckoned the
        // totals.
        testing::reckon(invoice.record, invoice.items, invoice.vat);
        const auto problems = invoice.prepare(EinvoiceKind::xrechnung_cii).problems;
        ASSERT_FALSE(problems.empty());
        // Only the first problem is compared, so the broken item must be the first one the
        // pre-flight reports.
        EXPECT_EQ(problems.front(), c.sentence);
    }
    // The category's own reason, or the details' reason for the details' category, is enough.
    Invoice exempt(testing::bakery_items(), testing::bakery_vat());
    exempt.vat.lines[1].tax_rate = 0;
    exempt.vat.lines[1].vat_category = "E";
    // The details' reason counts here because the details' category matches the line's category,
    // E.
    exempt.buyer.vat_category = "E";
    exempt.buyer.exemption_reason = "Exempt under section 4 of the VAT act";
    testing::reckon(exempt.record, exempt.items, exempt.vat);
    // The change also passes in the UBL syntax, not just in the CII syntax the failing cases use.
    EXPECT_TRUE(exempt.prepare(EinvoiceKind::xrechnung_ubl).problems.empty());
}

}  // namespace
}  // namespace tallyforge::exporters

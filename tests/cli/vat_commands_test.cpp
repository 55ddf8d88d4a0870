// Invoices with VAT per line through the companion: import and show with the items' VAT keys,
// the allowances and charges and the breakdown; --recompute of import and render; bad VAT data
// refused with a sentence and nothing stored; an invoice without the data shown as before.
#include "cli_runner.h"
#include "exporters/record_json.h"

namespace tallyforge::testing {
namespace {

// The worked example as an invoice file: coffee at 19 %, bread at 7 % by the kilogram, ten
// off the coffee before tax. The totals are wrong on purpose (as another system might send).
const std::string BAKERY = R"({
  "invoice": {
    "invoice_number": "B-1", "invoice_date": "2026-03-01", "customer_name": "Caf\u00e9 Nord",
    "tax_rate": 19, "subtotal": 137.03, "tax_amount": 26.04, "total": 999.0,
    "amount_paid": 46.72, "balance_due": 999.0, "status": "Unpaid"
  },
  "items": [
    {"description": "Coffee", "unit_price": 49.99, "quantity": 2, "line_total": 1,
     "tax_rate": 19, "vat_category": "S"},
    {"description": "Bread", "unit_price": 12.35, "quantity": 3, "line_total": 1,
     "tax_rate": 7, "unit_code": "KGM"}
  ],
  "allowances_charges": [
    {"charge": false, "amount": 10.0, "percent": null, "base": null, "reason": "Discount",
     "reason_code": "95", "vat_category": "S", "tax_rate": 19}
  ]
})";

class VatCommands : public CliTest {
protected:
    void SetUp() override { write_file(file("bakery.json"), BAKERY); }

    std::string with(const std::string& from, const std::string& to) const {
        std::string text = BAKERY;
        text.replace(text.find(from), from.size(), to);
        return text;
    }
};

TEST_F(VatCommands, ImportRecomputesAndShowPrintsTheBreakdown) {
    const CliResult imported = run({"import", file("bakery.json"), "--recompute"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const CliResult shown = run({"show", "1"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const std::string& out = shown.out;
    for (const char* piece :
         {"\"subtotal\": 137.03,", "\"tax_amount\": 19.69,", "\"total\": 146.72,",
          "\"balance_due\": 100.0,", "\"status\": \"Partial\",", "\"line_total\": 99.98,",
          "\"unit_code\": \"KGM\"", "\"allowances_charges\": [", "\"reason_code\": \"95\",",
          "\"vat_breakdown\": [",
          "\"vat_category\": \"S\",\n      \"tax_rate\": 19.0,\n      \"taxable\": 89.98,\n"
          "      \"tax\": 17.1\n",
          "\"tax_rate\": 7.0,\n      \"taxable\": 37.05,\n      \"tax\": 2.59\n"}) {
        SCOPED_TRACE(piece);
        EXPECT_NE(out.find(piece), std::string::npos) << out;
    }

    // What show prints is an invoice file: imported over the invoice, it keeps the data.
    write_file(file("shown.json"), out);
    ASSERT_EQ(run({"import", file("shown.json"), "--id", "1"}).status, 0);
    EXPECT_EQ(run({"show", "1"}).out.find("\"vat_breakdown\""), out.find("\"vat_breakdown\""));
    const exporters::InvoiceDocument again = exporters::parse_invoice_json(run({"show", "1"}).out);
    EXPECT_EQ(again.vat, exporters::parse_invoice_json(out).vat);
    EXPECT_EQ(again.vat.allowances_charges.size(), 1u);

    // The JSON export carries the same keys; the book's figures were stored as reckoned.
    ASSERT_EQ(run({"export", "1", file("out.json")}).status, 0);
    const exporters::InvoiceDocument file_doc =
        exporters::parse_invoice_json(read_file(file("out.json")));
    EXPECT_EQ(file_doc.vat, again.vat);
    EXPECT_EQ(file_doc.invoice.total.value(), 146.72);

    // export-all reads the data of each batch with its invoices.
    ASSERT_EQ(run({"export-all", file("all"), "--format", "json"}).status, 0);
    std::size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file("all"))) {
        EXPECT_EQ(exporters::parse_invoice_json(read_file(entry.path())).vat, again.vat);
        ++written;
    }
    EXPECT_EQ(written, 1u);
}

TEST_F(VatCommands, WithoutRecomputeTheTotalsAreStoredAsGiven) {
    ASSERT_EQ(run({"import", file("bakery.json")}).status, 0);
    const exporters::InvoiceDocument stored = exporters::parse_invoice_json(run({"show", "1"}).out);
    EXPECT_EQ(stored.invoice.total.value(), 999.0);
    EXPECT_EQ(stored.items[0].line_total, 1.0);

    // render --recompute writes what the lines come to, and stores nothing.
    ASSERT_EQ(run({"render", file("bakery.json"), file("r.json"), "--recompute"}).status, 0);
    const exporters::InvoiceDocument rendered =
        exporters::parse_invoice_json(read_file(file("r.json")));
    EXPECT_EQ(rendered.invoice.total.value(), 146.72);
    EXPECT_EQ(rendered.invoice.tax_amount, 19.69);
    EXPECT_EQ(rendered.items[1].line_total, 37.05);
    EXPECT_EQ(rendered.vat.lines[1].unit_code, "KGM");
    EXPECT_EQ(run({"list", "--search", "B-2"}).out, "[]\n");
}

TEST_F(VatCommands, BadVatDataIsRefusedWithASentenceAndNothingIsStored) {
    const struct {
        const char* name;
        std::string json;
        const char* sentence;
    } cases[] = {
        {"unknown category", with("\"vat_category\": \"S\"}", "\"vat_category\": \"X\"}"),
         "VAT category \u201CX\u201D of line 1 is not one of S, Z, E, AE, K, G, O.\n"},
        {"negative rate", with("\"tax_rate\": 7,", "\"tax_rate\": -7,"),
         "Tax rate of line 2 cannot be negative.\n"},
        {"rate above 100", with("\"tax_rate\": 7,", "\"tax_rate\": 107,"),
         "Tax rate of line 2 cannot be above 100.\n"},
        {"S at 0 %",
         with("\"tax_rate\": 19, \"vat_category\": \"S\"}",
              "\"tax_rate\": 0, \"vat_category\": \"S\"}"),
         "VAT category S of line 1 needs a tax rate above 0.\n"},
        {"Z at 19 %", with("\"vat_category\": \"S\"}", "\"vat_category\": \"Z\"}"),
         "VAT category Z of line 1 needs a tax rate of 0.\n"},
        {"neither amount nor percent", with("\"amount\": 10.0,", "\"amount\": null,"),
         "Allowance 1 has neither an amount nor a percent.\n"},
        {"rate as a word", with("\"tax_rate\": 7,", "\"tax_rate\": \"seven\","),
         "\"tax_rate\" of item 2 must be a number.\n"},
        {"entries not a list",
         with("\"allowances_charges\": [", "\"allowances_charges\": 5, \"x\": ["),
         "The invoice file's \"allowances_charges\" member is not a list.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(file("bad.json"), c.json);
        for (const char* command : {"import", "render"}) {
            SCOPED_TRACE(command);
            const CliResult r = command == std::string("import")
                                    ? run({"import", file("bad.json")})
                                    : run({"render", file("bad.json"), file("bad-out.json")});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, c.sentence);
        }
    }
    // A percent of the lines of a group that no line is in.
    std::string no_group =
        with("\"amount\": 10.0, \"percent\": null", "\"amount\": null, \"percent\": 5");
    const std::string group = "\"vat_category\": \"S\", \"tax_rate\": 19}";
    no_group.replace(no_group.find(group), group.size(),
                     "\"vat_category\": \"E\", \"tax_rate\": 0}");
    write_file(file("bad.json"), no_group);
    const CliResult r = run({"import", file("bad.json")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "Allowance 1 is a percent of the lines of VAT category E at 0 %, but no line is in "
              "that group.\n");
    EXPECT_EQ(run({"list"}).out, "[]\n");
    EXPECT_FALSE(std::filesystem::exists(file("bad-out.json")));
}

TEST_F(VatCommands, AnInvoiceWithoutTheDataShowsNoNewKeys) {
    write_file(file("plain.json"), SAMPLE_INVOICE);
    ASSERT_EQ(run({"import", file("plain.json"), "--recompute"}).status, 0);
    const std::string out = run({"show", "1"}).out;
    for (const char* key : {"vat_breakdown", "allowances_charges", "unit_code", "vat_category"})
        EXPECT_EQ(out.find(key), std::string::npos) << key;
    // Recomputed by today's rule: 250 + 10 % = 275, less 75 paid.
    EXPECT_NE(out.find("\"total\": 275.0,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"balance_due\": 200.0,"), std::string::npos);
    EXPECT_NE(out.find("\"status\": \"Partial\","), std::string::npos);
}

}  // namespace
}  // namespace tallyforge::testing

// The JSON invoice file, byte for byte.
#include "exporters/json_exporter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/export_samples.h"
#include "read_bytes.h"
#include "exporters/record_json.h"
#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

using testing::sample_invoice;
using testing::read_bytes;
using testing::sample_items;

// The timestamp is passed in, so the text is fixed; tax 12.375 is 150 at 8.25 percent, and total
// 162.375 is 150 plus 12.375 minus a discount of 0.
TEST(JsonInvoice, WholeTextOfOneLineInvoice) {
    const std::string expected = R"({
  "generated_by": "Zelvio Tallyforge",
  "generated_at": "2024-03-15T09:30:05",
  "invoice": {
    "invoice_number": "INV-20240315-0001",
    "invoice_date": "2024-03-15",
    "due_date": "2024-04-14",
    "business_name": "Harbor Lights Studio",
    "business_address": "12 Quay Road\nPortside",
    "business_phone": "555-0100",
    "business_email": "hello@harborlights.example",
    "business_website": "harborlights.example",
    "logo_path": "",
    "customer_name": "Ada Fenwick",
    "customer_address": "4 Mill Lane\nEastbrook",
    "customer_phone": "555-0199",
    "customer_email": "ada@example.com",
    "currency_symbol": "$",
    "subtotal": 150.0,
    "tax_rate": 8.25,
    "tax_amount": 12.375,
    "discount": 0.0,
    "total": 162.375,
    "amount_paid": 0.0,
    "balance_due": 162.375,
    "status": "Unpaid",
    "notes": "Thanks for the quick turnaround.",
    "payment_terms": "Net 30"
  },
  "items": [
    {
      "description": "Logo design",
      "unit_price": 75.0,
      "quantity": 2.0,
      "line_total": 150.0,
      "receipt_number": "R-17"
    }
  ]
})";
    // Whole amounts keep ".0" (150.0, 0.0), so numbers are always written as decimals unless
    // clamped.
    EXPECT_EQ(invoice_file_json(sample_invoice(), sample_items(), "2024-03-15T09:30:05"), expected);
}

TEST(JsonInvoice, StringEscapesAndNonAsciiKept) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\path", R"("C:\\path")"},
        {"a/b", R"("a/b")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"del\x7f", "\"del\x7f\""},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"", R"("")"},
        // Malformed UTF-8 (a stray byte, a cut sequence) becomes U+FFFD; a byte-order mark stays.
        {"a\xFF b\xC3", "\"a\xEF\xBF\xBD b\xEF\xBF\xBD\""},
        {"\xEF\xBB\xBFx", "\"\xEF\xBB\xBFx\""},
    };
    for (const auto& c : cases) {
        // Starts empty, so out holds exactly what one append_json_string call added, including the
        // surrounding quotes.
        std::string out;
        append_json_string(out, c.text);
        EXPECT_EQ(out, c.written) << c.text;
    }
}

TEST(JsonInvoice, ClampedZeroAndEmptyReceipt) {
    auto r = sample_invoice();
    r.amount_paid = 150.0;
    r.total = ClampedAmount::whole_zero();
    r.balance_due = ClampedAmount::whole_zero();
    auto items = sample_items();
    items[0].receipt_number = "";
    const std::string text = invoice_file_json(r, items, "2024-03-15T09:30:05");
    // A whole_zero amount is written as a bare 0 rather than 0.0, while an ordinary 150.0 keeps
    // its decimal.
    EXPECT_NE(text.find("\n    \"total\": 0,\n"), std::string::npos);
    EXPECT_NE(text.find("\n    \"balance_due\": 0,\n"), std::string::npos);
    EXPECT_NE(text.find("\n    \"amount_paid\": 150.0,\n"), std::string::npos);
    // An empty receipt number is still written as "", and as the last key of the item it has no
    // trailing comma.
    EXPECT_NE(text.find("\n      \"receipt_number\": \"\"\n"), std::string::npos);
}

TEST(JsonInvoice, EmptyItemListIsBracketPair) {
    const std::string text = invoice_file_json(sample_invoice(), {}, "2024-03-15T09:30:05");
    // With no items the array is written as [] on one line, directly before the closing brace.
    EXPECT_TRUE(text.ends_with("\n  \"items\": []\n}")) << text.substr(text.size() - 40);
}

TEST(JsonInvoice, FileHasNoFinalLineEndAndCurrentTime) {
    testing::TempHome home;
    // The "new folder" directory does not exist beforehand, so export_invoice_json must create the
    // parent directories itself.
    const auto path = home.root() / "new folder" / "invoice.json";
    export_invoice_json(sample_invoice(), sample_items(), path);
    const std::string text = read_bytes(path);
    EXPECT_TRUE(text.starts_with("{\n  \"generated_by\": \"Zelvio Tallyforge\",\n"));
    EXPECT_TRUE(text.ends_with("\n}"));
    // No carriage return anywhere, so line ends are plain LF on every platform.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"re("generated_at": "([^"]*)")re")));
    // The captured time must have the local ISO form YYYY-MM-DDTHH:MM:SS, with no fraction and no
    // zone.
    EXPECT_TRUE(std::regex_match(m[1].str(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")))
        << m[1];
    // Apart from the time of writing, the file is the rendered payload.
    EXPECT_EQ(text, invoice_file_json(sample_invoice(), sample_items(), m[1].str()));
}

TEST(JsonInvoice, UnwritablePathRaises) {
    testing::TempHome home;
    // A directory occupies the target path, so opening it as a file fails and the writer reports
    // this as std::system_error.
    std::filesystem::create_directories(home.root() / "dir.json");
    EXPECT_THROW(export_invoice_json(sample_invoice(), sample_items(), home.root() / "dir.json"),
                 std::system_error);
}

}  // namespace
}  // namespace tallyforge::exporters

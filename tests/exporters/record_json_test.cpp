// Records to JSON and the JSON invoice file back to records.
#include "exporters/record_json.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

#include "core/errors.h"
#include "support/export_samples.h"
#include "exporters/json_reader.h"

namespace tallyforge::exporters {
namespace {

using testing::sample_invoice;
using testing::sample_items;

TEST(RecordJsonRead, RoundTripOfWrittenFile) {
    auto r = sample_invoice();
    // The notes hold a quote, a newline, a euro sign, a tab and U+0001. The writer must escape all
    // of them and the reader must restore them.
    r.notes = "Line \"one\"\nline two \xE2\x82\xAC\t\x01";
    // The record only compares equal after the trip if each amount keeps which kind of zero it
    // was.
    r.balance_due = ClampedAmount::whole_zero();
    r.total = ClampedAmount(0.0);  // a double zero stays a double zero
    r.tax_rate = 33.3;
    auto items = testing::many_items(5);
    // 0.1 has no exact binary form. The item comparison needs the written number to read back as
    // the very same double.
    items[2].unit_price = 0.1;
    items[2].line_total = 0.1 * items[2].quantity;
    const auto doc = parse_invoice_json(invoice_file_json(r, items, "2024-01-01T00:00:00"));
    EXPECT_EQ(doc.invoice, r);
    EXPECT_TRUE(doc.invoice.balance_due.is_whole_zero());
    EXPECT_FALSE(doc.invoice.total.is_whole_zero());
    EXPECT_EQ(doc.items, items);
}

TEST(RecordJsonRead, MissingKeysAreEmptyOrZero) {
    const auto doc = parse_invoice_json(
        R"({"invoice": {"invoice_number": "A-1", "total": 5}, "items": [{"description": "x"}, {}]})");
    EXPECT_EQ(doc.invoice.invoice_number, "A-1");
    // Missing text keys read as empty, except the status.
    EXPECT_EQ(doc.invoice.currency_symbol, "");
    // Every invoice starts "Unpaid", so a file without a status is one.
    EXPECT_EQ(doc.invoice.status, "Unpaid");
    EXPECT_EQ(doc.invoice.customer_name, "");
    EXPECT_EQ(doc.invoice.tax_rate, 0.0);
    EXPECT_EQ(doc.invoice.total.value(), 5.0);
    EXPECT_FALSE(doc.invoice.total.is_whole_zero());
    // A missing total or balance reads as 0, the whole number.
    EXPECT_TRUE(doc.invoice.balance_due.is_whole_zero());
    ASSERT_EQ(doc.items.size(), 2u);
    // The description given is kept. The missing numbers read as 0 and the missing last text field
    // as empty.
    EXPECT_EQ(doc.items[0], (LineItem{"x", 0.0, 0.0, 0.0, ""}));
    // An empty object reads as a default LineItem.
    EXPECT_EQ(doc.items[1], LineItem{});
}

TEST(RecordJsonRead, WholeZeroAndNumbersAsText) {
    const struct {
        const char* json_value;
        double value;
        bool whole_zero;
    } cases[] = {
        {"0", 0.0, true},      {"-0", 0.0, true},      {"0.0", 0.0, false},   {"0e0", 0.0, false},
        {"\"0\"", 0.0, true},  {"\" 0.0 \"", 0.0, false}, {"12.5", 12.5, false}, {"\"1e3\"", 1000.0, false},
        {"7", 7.0, false},
        // An empty amount is 0, as an empty amount field of the form is.
        {"\"\"", 0.0, false}, {"\"  \"", 0.0, false},
    };
    for (const auto& c : cases) {
        // The same value goes into total and subtotal. subtotal is a plain double, so only its
        // value can be compared.
        const std::string text = std::string(R"({"invoice": {"total": )") + c.json_value +
                                 R"(, "subtotal": )" + c.json_value + R"(}, "items": []})";
        const auto doc = parse_invoice_json(text);
        EXPECT_EQ(doc.invoice.total.value(), c.value) << c.json_value;
        EXPECT_EQ(doc.invoice.total.is_whole_zero(), c.whole_zero) << c.json_value;
        EXPECT_EQ(doc.invoice.subtotal, c.value) << c.json_value;
    }
}

TEST(RecordJsonRead, StatusAsGivenAndAByteOrderMarkSkipped) {
    EXPECT_EQ(parse_invoice_json(R"({"invoice": {"status": "Void"}, "items": []})").invoice.status, "Void");
    // An empty status is kept as given. Only a missing status becomes "Unpaid".
    EXPECT_EQ(parse_invoice_json(R"({"invoice": {"status": ""}, "items": []})").invoice.status, "");
    // A UTF-8 byte order mark (EF BB BF) before the object is skipped.
    const auto doc = parse_invoice_json("\xEF\xBB\xBF{\"invoice\": {\"invoice_number\": \"B-1\"}, \"items\": []}");
    EXPECT_EQ(doc.invoice.invoice_number, "B-1");
    // Only at the very start: a mark anywhere else is no JSON.
    EXPECT_THROW(parse_invoice_json(" \xEF\xBB\xBF{\"invoice\": {}, \"items\": []}"), UserError);
}

TEST(RecordJsonRead, MalformedInputNamesTheFault) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "The invoice file is not valid JSON: "},
        {"{\"invoice\": {}, \"items\": [],}", "The invoice file is not valid JSON: "},
        {"{\"invoice\": {\"total\": NaN}, \"items\": []}", "The invoice file is not valid JSON: "},
        {"[1, 2]", "The invoice file must hold one JSON object with \"invoice\" and \"items\"."},
        {"{\"items\": []}", "The invoice file has no \"invoice\" object."},
        {"{\"invoice\": [], \"items\": []}", "The invoice file has no \"invoice\" object."},
        {"{\"invoice\": {}}", "The invoice file has no \"items\" list."},
        {"{\"invoice\": {}, \"items\": {}}", "The invoice file has no \"items\" list."},
        {"{\"invoice\": {}, \"items\": [{}, 3]}", "Item 2 of the invoice file is not an object."},
        {"{\"invoice\": {\"invoice_number\": 17}, \"items\": []}",
         "\"invoice_number\" of the invoice must be text."},
        {"{\"invoice\": {\"status\": null}, \"items\": []}", "\"status\" of the invoice must be text."},
        {"{\"invoice\": {\"discount\": \"ten\"}, \"items\": []}",
         "\"discount\" of the invoice must be a number."},
        {"{\"invoice\": {\"tax_rate\": true}, \"items\": []}",
         "\"tax_rate\" of the invoice must be a number."},
        {"{\"invoice\": {}, \"items\": [{}, {\"quantity\": \"2 hours\"}]}",
         "\"quantity\" of item 2 must be a number."},
        {"{\"invoice\": {}, \"items\": [{\"description\": [\"a\"]}]}",
         "\"description\" of item 1 must be text."},
    };
    // Any exception other than UserError escapes the try and fails the test.
    for (const auto& c : cases) {
        try {
            parse_invoice_json(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const UserError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << c.text << " -> " << e.what();
        }
    }
}

TEST(RecordJsonRead, InvalidJsonMessageSaysWhere) {
    try {
        // Column 21 is the opening quote of "b", counting from 1: the twenty characters
        // {"invoice": {"a": 1 and a blank come before it.
        parse_invoice_json("{\"invoice\": {\"a\": 1 \"b\": 2}, \"items\": []}");
        FAIL();
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The invoice file is not valid JSON: a comma or closing brace is missing at "
                  "line 1, column 21.");
    }
}

TEST(JsonReader, StringsAndStrictSyntax) {
    const JsonValue v = parse_json(
        "{\"s\": \"a\\u00e9\\u20AC\\ud83d\\ude00\\/\\n\xC3\xA9\", \"n\": -1.5E+3, \"k\": [true, false, null], "
        "\"k\": 2}");
    ASSERT_EQ(v.kind, JsonValue::Kind::Object);
    EXPECT_EQ(v.find("s")->text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80/\n\xC3\xA9");
    // Numbers keep their source text, not a converted double.
    EXPECT_EQ(v.find("n")->text, "-1.5E+3");
    EXPECT_EQ(v.find("k")->text, "2");  // a later duplicate wins
    // Both "k" members are kept in order, so there are four members even though find returns the
    // later one.
    EXPECT_EQ(v.members.size(), 4u);

    // Each is refused: non-standard numbers, NaN and Infinity, single quotes, trailing commas and
    // bare keys. Also refused are raw control characters in strings, unknown escapes, lone
    // surrogates, malformed or overlong UTF-8 and encoded surrogates, text after the value,
    // comments and empty input.
    const char* refused[] = {
        "01", "1.", ".5", "+1", "-", "1e", "NaN", "Infinity", "'a'", "[1,]", "{\"a\":1,}",
        "{a: 1}", "\"tab\there\"", "\"\\x41\"", "\"\\ud800\"", "\"\\udc00\"", "\"\xC3\"",
        "\"\xED\xA0\x80\"", "\"\xC0\xAF\"", "[1] [2]", "tru", "// c\n1", "",
    };
    for (const char* text : refused) EXPECT_THROW(parse_json(text), JsonSyntaxError) << text;
    // Nesting 300 deep is refused and 200 deep is accepted, so the depth limit lies between the
    // two.
    EXPECT_THROW(parse_json(std::string(300, '[') + std::string(300, ']')), JsonSyntaxError);
    EXPECT_NO_THROW(parse_json(std::string(200, '[') + std::string(200, ']')));
}

TEST(RecordJsonWrite, InfiniteOrUndefinedStoredAmountsStayValidJson) {
    StoredInvoice stored;
    stored.id = 4;
    stored.record.total = HUGE_VAL;
    stored.record.balance_due = std::nan("");
    stored.record.amount_paid = -HUGE_VAL;
    InvoiceSummary summary;
    summary.total = HUGE_VAL;
    summary.amount_paid = std::nan("");
    // Covers three writers: a stored invoice, a summary list and a line item.
    const std::string texts[] = {to_json_text(stored), to_json_text(std::vector{summary}),
                                 to_json_text(LineItem{"x", HUGE_VAL, 1.0, HUGE_VAL, ""})};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        QJsonParseError error;
        // Qt's own parser serves as an independent check that the text is JSON.
        QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(text.find("inf"), std::string::npos);
        EXPECT_EQ(text.find("nan"), std::string::npos);
    }
    // Non-finite amounts are written as null. The comma after each shows that the key keeps its
    // place among the others.
    EXPECT_NE(texts[0].find("\"total\": null,"), std::string::npos);
    EXPECT_NE(texts[0].find("\"balance_due\": null,"), std::string::npos);
}

TEST(RecordJsonWrite, StoredInvoiceWrapsTheRecordKeys) {
    // An id and two timestamps wrap the record.
    StoredInvoice s{42, sample_invoice(), "2024-03-15T09:00:00", "2024-03-16T10:00:00"};
    const std::string text = to_json_text(s);
    // The id comes first, then the record's keys, with two-space indentation.
    EXPECT_TRUE(text.starts_with("{\n  \"id\": 42,\n  \"invoice_number\": \"INV-20240315-0001\",\n"));
    EXPECT_TRUE(text.ends_with("  \"payment_terms\": \"Net 30\",\n  \"created_at\": "
                               "\"2024-03-15T09:00:00\",\n  \"updated_at\": \"2024-03-16T10:00:00\"\n}"));
    // A stored invoice fed back in reads as its record.
    EXPECT_EQ(parse_invoice_json("{\"invoice\": " + text + ", \"items\": []}").invoice, s.record);
}

TEST(RecordJsonWrite, SummaryFullAndShortForm) {
    // Every optional field is given. due_date is an empty string, which is still written.
    InvoiceSummary full{7, "INV-7", "2024-03-01", std::string(""), "Bea", 100.0, 40.0, 60.0,
                        "Partial", std::string("2024-03-02T08:00:00")};
    // Whole-number amounts are written with ".0", marking them as doubles.
    EXPECT_EQ(to_json_text(full), R"({
  "id": 7,
  "invoice_number": "INV-7",
  "invoice_date": "2024-03-01",
  "due_date": "",
  "customer_name": "Bea",
  "total": 100.0,
  "amount_paid": 40.0,
  "balance_due": 60.0,
  "status": "Partial",
  "updated_at": "2024-03-02T08:00:00"
})");
    // Fields left as std::nullopt are omitted from the output rather than written as null.
    InvoiceSummary brief{7, "INV-7", "2024-03-01", std::nullopt, "Bea", 100.0, std::nullopt,
                         60.0, "Partial", std::nullopt};
    EXPECT_EQ(to_json_text(std::vector<InvoiceSummary>{brief}), R"([
  {
    "id": 7,
    "invoice_number": "INV-7",
    "invoice_date": "2024-03-01",
    "customer_name": "Bea",
    "total": 100.0,
    "balance_due": 60.0,
    "status": "Partial"
  }
])");
    // An empty list is written as "[]" with no line break.
    EXPECT_EQ(to_json_text(std::vector<InvoiceSummary>{}), "[]");
}

TEST(RecordJsonWrite, SettingsCustomersAndMetrics) {
    // Only four settings are set. The output shows the defaults for the rest: id 1, 30 due days,
    // "$" and the "system" theme.
    SettingsRecord s;
    s.business_name = "Harbor";
    s.website = "h.example";
    s.default_tax_rate = 7.5;
    s.payment_terms = "Thank you for your business.";
    EXPECT_EQ(to_json_text(s), R"({
  "id": 1,
  "business_name": "Harbor",
  "business_address": "",
  "business_phone": "",
  "business_email": "",
  "website": "h.example",
  "logo_path": "",
  "default_tax_rate": 7.5,
  "default_due_days": 30,
  "currency_symbol": "$",
  "payment_terms": "Thank you for your business.",
  "theme": "system"
})");
    // The newline in the address is written as the escape \n.
    EXPECT_EQ(to_json_text(std::vector<CustomerRecord>{{3, "Ada", "4 Mill\nLane", "", "a@x"}}), R"([
  {
    "id": 3,
    "name": "Ada",
    "address": "4 Mill\nLane",
    "phone": "",
    "email": "a@x"
  }
])");
    // The invoice count is written as an integer, and the sums as doubles with ".0".
    EXPECT_EQ(to_json_text(DashboardMetrics{2, 250.0, 100.5, 149.5}), R"({
  "invoice_count": 2,
  "total_invoiced": 250.0,
  "total_received": 100.5,
  "outstanding": 149.5
})");
    // Sums beyond the largest double are infinite, which JSON cannot hold: null stands in
    // and the text stays JSON that any reader takes.
    const std::string huge = to_json_text(DashboardMetrics{2, HUGE_VAL, 1.5, -HUGE_VAL});
    EXPECT_NE(huge.find("\"total_invoiced\": null,"), std::string::npos) << huge;
    // The last key is followed by a line end, not a comma.
    EXPECT_NE(huge.find("\"outstanding\": null\n"), std::string::npos) << huge;
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(huge), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << huge;
    // The finite sum beside the nulls keeps its value.
    EXPECT_DOUBLE_EQ(parsed.object().value("total_received").toDouble(), 1.5);
    // No invoice counted: the sums are the whole-number 0 of a sum over no rows.
    EXPECT_EQ(to_json_text(DashboardMetrics{}), R"({
  "invoice_count": 0,
  "total_invoiced": 0,
  "total_received": 0,
  "outstanding": 0
})");
}

}  // namespace
}  // namespace tallyforge::exporters

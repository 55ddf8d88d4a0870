// Numbers in and out of the companion's invoice JSON: amounts beyond a double, empty
// amounts, a byte-order mark, a file without a status.
#include <sqlite3.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include "cli_runner.h"
#include "support/xlsx_reader.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* TOO_LARGE = "The amounts are too large to add up.\n";

// `SAMPLE_INVOICE` with each pair's first text replaced by its second.
std::string sample_with(std::initializer_list<std::pair<std::string, std::string>> changes) {
    std::string text = SAMPLE_INVOICE;
    for (const auto& [from, to] : changes) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

// Empty when `text` is one JSON document as a standard reader takes it.
std::string json_problem(const std::string& text) {
    QJsonParseError error;
    QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    return error.error == QJsonParseError::NoError ? std::string() : error.errorString().toStdString();
}

class InvoiceNumbers : public CliTest {};

// Sums and stored values beyond the largest double are written as null, JSON's own
// form for a number it cannot hold, so every output stays readable.
TEST_F(InvoiceNumbers, OutputStaysValidJsonWhenAmountsAreBeyondADouble) {
    for (const char* number : {"0001", "0002"}) {
        write_file(file("big.json"),
                   sample_with({{"INV-20250301-0001", std::string("INV-20250301-") + number},
                                {"\"total\": 275.0", "\"total\": 1.7e308"},
                                {"\"balance_due\": 200.0", "\"balance_due\": 1.7e308"}}));
        ASSERT_EQ(run({"import", file("big.json")}).status, 0);
    }
    const CliResult metrics = run({"metrics"});
    ASSERT_EQ(metrics.status, 0) << metrics.err;
    EXPECT_EQ(json_problem(metrics.out), "") << metrics.out;
    EXPECT_NE(metrics.out.find("\"total_invoiced\": null,"), std::string::npos) << metrics.out;

    // A book restored from elsewhere may hold an infinite amount.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(own_database().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE invoices SET total = 9e999, amount_paid = -9e999 WHERE id = 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    for (const auto& args : {std::vector<std::string>{"list"}, {"show", "1"}, {"recent"}, {"metrics"}}) {
        SCOPED_TRACE(args[0]);
        const CliResult r = run_cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(json_problem(r.out), "") << r.out;
        EXPECT_EQ(r.out.find("inf"), std::string::npos);
    }
    EXPECT_NE(run({"show", "1"}).out.find("\"total\": null,"), std::string::npos);

    // No document shows infinity: each refuses with the window's sentence.
    for (const char* name : {"out.pdf", "out.xlsx", "out.csv", "out.json"}) {
        SCOPED_TRACE(name);
        const CliResult r = run({"export", "1", file(name)});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, TOO_LARGE);
        EXPECT_FALSE(fs::exists(file(name)));
    }
    const CliResult reg = run({"register", file("register.xlsx")});
    EXPECT_EQ(reg.status, 1);
    EXPECT_EQ(reg.err, TOO_LARGE);
}

// As the window refuses them at collection: amounts whose products or sums overflow.
TEST_F(InvoiceNumbers, ImportAndRenderRefuseAmountsThatCannotBeAddedUp) {
    const std::string files[] = {
        sample_with({{"\"unit_price\": 100.0", "\"unit_price\": 1e300"},
                     {"\"quantity\": 2.0", "\"quantity\": 1e300"}}),
        sample_with({{"\"unit_price\": 100.0", "\"unit_price\": 1.7e308"},
                     {"\"unit_price\": 50.0", "\"unit_price\": 1.7e308"}}),
        sample_with({{"\"unit_price\": 100.0", "\"unit_price\": 1e300"},
                     {"\"tax_rate\": 10.0", "\"tax_rate\": 1e300"}}),
    };
    for (const std::string& text : files) {
        write_file(file("huge.json"), text);
        const CliResult imported = run({"import", file("huge.json")});
        EXPECT_EQ(imported.status, 1);
        EXPECT_EQ(imported.err, TOO_LARGE);
        for (const char* name : {"r.xlsx", "r.pdf", "r.csv", "r.json"}) {
            SCOPED_TRACE(name);
            const CliResult rendered = run({"render", file("huge.json"), file(name)});
            EXPECT_EQ(rendered.status, 1);
            EXPECT_EQ(rendered.err, TOO_LARGE);
            EXPECT_FALSE(fs::exists(file(name)));
        }
    }
    EXPECT_EQ(run({"list"}).out, "[]\n");
}

// A file saved by an editor that starts it with a byte-order mark, with amounts left empty
// and no status: read as the form would read it, "Unpaid" in every document.
TEST_F(InvoiceNumbers, ByteOrderMarkEmptyAmountsAndMissingStatus) {
    write_file(file("loose.json"),
               "\xEF\xBB\xBF" + sample_with({{"\"discount\": 0.0", "\"discount\": \"\""},
                                            {"\"unit_price\": 50.0", "\"unit_price\": \" \""},
                                            {"\n    \"status\": \"Partial\",", ""}}));
    ASSERT_EQ(run({"render", file("loose.json"), file("r.csv")}).status, 0);
    const std::string csv = read_file(file("r.csv"));
    EXPECT_NE(csv.find("\r\nStatus,Unpaid\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nDiscount,0.0\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\nTravel,0.0,1.0,50.0,\r\n"), std::string::npos);
    ASSERT_EQ(run({"render", file("loose.json"), file("r.xlsx")}).status, 0);
    EXPECT_EQ(XlsxSheet(XlsxFile(file("r.xlsx"))).text("E6"), "Unpaid");
    ASSERT_EQ(run({"render", file("loose.json"), file("r.json")}).status, 0);
    EXPECT_NE(read_file(file("r.json")).find("\"status\": \"Unpaid\","), std::string::npos);

    const CliResult imported = run({"import", file("loose.json")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(run({"show", "1"}).out.find("\"status\": \"Unpaid\","), std::string::npos);
}

}  // namespace
}  // namespace tallyforge::testing

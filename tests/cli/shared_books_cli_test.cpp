// The companion on shared books: --db with a server location, its failures, the stale-save
// rule of `import --id`, and several companions writing one server book at once.
#include <QProcess>
#include <chrono>
#include <set>

#include "cli_runner.h"
#include "exporters/record_json.h"
#include "../core/store_fixtures.h"
#include "support/einvoice_samples.h"
#include "support/live_book.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

class StaleImport : public CliTest {
protected:
    void SetUp() override { write_file(file("in.json"), SAMPLE_INVOICE); }
};

TEST_F(StaleImport, AFileShownBeforeAnotherChangeIsRefused) {
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    write_file(file("shown.json"), run({"show", "1"}).out);
    // Another program changes the invoice after it was shown.
    raw_exec(own_database().string(),
             "UPDATE invoices SET updated_at = '2031-05-06T07:08:09', notes = 'theirs'");
    const CliResult stale = run({"import", file("shown.json"), "--id", "1"});
    EXPECT_EQ(stale.status, 1);
    EXPECT_EQ(stale.err,
              "This invoice was changed elsewhere at 2031-05-06 07:08:09. Reopen it to see the "
              "changes, or save it as a new invoice.\n");
    EXPECT_NE(run({"show", "1"}).out.find("\"notes\": \"theirs\""), std::string::npos);

    // Shown afresh, it saves; a file without updated_at saves as it always did.
    write_file(file("shown.json"), run({"show", "1"}).out);
    EXPECT_EQ(run({"import", file("shown.json"), "--id", "1"}).status, 0);
    EXPECT_EQ(run({"import", file("in.json"), "--id", "1"}).status, 0);
}

// Two companions show the invoice and import it back within one second: the revision that
// `show` prints beside the invoice tells the second import that it is stale.
TEST_F(StaleImport, TheSecondImportWithinTheSameSecondIsRefused) {
    ASSERT_EQ(run({"import", file("in.json")}).out, "1\n");
    const std::string shown = run({"show", "1"}).out;
    EXPECT_NE(shown.find("\n  \"revision\": {\n    \"number\": 1\n  }\n}"), std::string::npos)
        << shown;
    write_file(file("first.json"), shown);
    write_file(file("second.json"), shown);
    ASSERT_EQ(run({"import", file("first.json"), "--id", "1"}).status, 0);
    const auto stamp = exporters::parse_invoice_json(shown).updated_at.value();
    raw_exec(own_database().string(), "UPDATE invoices SET updated_at = '" + stamp + "'");
    const CliResult stale = run({"import", file("second.json"), "--id", "1"});
    EXPECT_EQ(stale.status, 1);
    EXPECT_EQ(stale.err.rfind("This invoice was changed elsewhere at ", 0), 0u) << stale.err;
    EXPECT_NE(run({"show", "1"}).out.find("\"number\": 2\n"), std::string::npos);

    // A revision that is no whole number is said, not passed over.
    std::string bad = shown;
    bad.replace(bad.find("\"number\": 1"), 12, "\"number\": \"2\"");
    write_file(file("bad.json"), bad);
    const CliResult refused = run({"import", file("bad.json"), "--id", "1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "The invoice file's \"revision\" member must be an object whose \"number\" is a "
              "whole number, as show prints it.\n");
}

// "\u0000" in a file is refused with a sentence, and nothing is stored.
TEST_F(StaleImport, ANulCharacterInAnImportedTextIsRefused) {
    std::string text = read_file(file("in.json"));
    const std::string key = "\"customer_name\": \"";
    const std::size_t name = text.find(key) + key.size();
    text.insert(name, "A\\u0000B");
    write_file(file("nul.json"), text);
    const CliResult r = run({"import", file("nul.json")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "The customer name holds a NUL character (\\u0000), which the books cannot "
              "keep. Remove it and save again.\n");
    EXPECT_EQ(run({"list"}).out, "[]\n");
}

TEST_F(CliTest, AnUnreachableServerIsNamed) {
    const CliResult r = run({"--db", "postgresql://127.0.0.1:1/books", "list"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("The server 127.0.0.1/books cannot be reached: ", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
}

// Tests that need the throwaway server; they run in the suite's server pass.
class SharedBooksCli : public CliTest {
protected:
    void SetUp() override {
        if (!test_server_location()) GTEST_SKIP() << "needs the suite's throwaway server";
        location_ = *test_server_location();
        write_file(file("in.json"), SAMPLE_INVOICE);
    }
    CliResult on_server(std::initializer_list<std::string> args) {
        std::vector<std::string> all{"--db", location_};
        all.insert(all.end(), args);
        return run_cli(all);
    }
    std::string location_;
};

TEST_F(SharedBooksCli, EveryCommandWorksOnTheServerBook) {
    ASSERT_EQ(on_server({"import", file("in.json")}).out, "1\n");
    EXPECT_EQ(on_server({"import", file("in.json")}).err, "That invoice number already exists.\n");
    EXPECT_NE(on_server({"list", "--search", "ada"}).out.find("INV-20250301-0001"),
              std::string::npos);
    EXPECT_EQ(on_server({"next-number", "2025-03-01"}).out, "INV-20250301-0002\n");
    EXPECT_EQ(on_server({"mark-paid", "1"}).status, 0);
    EXPECT_NE(on_server({"show", "1"}).out.find("\"status\": \"Paid\""), std::string::npos);
    // The program's own file was never made: everything went to the server.
    EXPECT_FALSE(fs::exists(own_database()));

    const fs::path copy = file("copy.db");
    ASSERT_EQ(on_server({"backup", copy.string()}).status, 0);
    EXPECT_EQ(run({"--db", copy.string(), "show", "1"}).status, 0);
    EXPECT_EQ(on_server({"delete", "1"}).status, 0);
    EXPECT_EQ(on_server({"delete", "1"}).err, "Invoice not found.\n");
    ASSERT_EQ(on_server({"restore", copy.string()}).status, 0);
    EXPECT_NE(on_server({"show", "1"}).out.find("\"status\": \"Paid\""), std::string::npos);
}

// The e-invoice data lives in the server book: the seller's settings and an imported invoice's
// details, shown again and written into an XRechnung, with nothing in the program's own file.
TEST_F(SharedBooksCli, EinvoiceDataIsKeptInTheServerBook) {
    std::vector<std::string> settings{"--db", location_, "settings"};
    EinvoiceSettings seller = sample_seller();
    seller.currency_code = "USD";  // the sample invoice is written in dollars
    for (const auto& key : EINVOICE_SETTING_KEYS) {
        settings.push_back("--set");
        settings.push_back(std::string(key.name) + "=" + seller.*(key.field));
    }
    const CliResult set = run_cli(settings);
    ASSERT_EQ(set.status, 0) << set.err;

    std::string details;
    const EinvoiceDetails buyer = sample_buyer();
    for (const auto& key : EINVOICE_DETAIL_KEYS)
        details += (details.empty() ? "{" : ", ") + ("\"" + std::string(key.name) + "\": \"") +
                   buyer.*(key.field) + "\"";
    std::string json = SAMPLE_INVOICE;
    json.insert(json.rfind('}'), ",\n  \"einvoice\": " + details + "}\n");
    write_file(file("with.json"), json);
    ASSERT_EQ(on_server({"import", file("with.json")}).out, "1\n");
    EXPECT_EQ(live_number("SELECT count(*) FROM invoice_einvoice"), 1);
    EXPECT_EQ(live_number("SELECT count(*) FROM customer_einvoice"), 1);
    EXPECT_NE(on_server({"show", "1"}).out.find("\"buyer_reference\": \"04011000-1234512345-06\""),
              std::string::npos);

    const CliResult xml = on_server({"export", "1", file("1.xml"), "--einvoice", "xrechnung-cii"});
    ASSERT_EQ(xml.status, 0) << xml.err;
    const std::string written = read_file(file("1.xml"));
    EXPECT_NE(written.find("<ram:BuyerReference>04011000-1234512345-06</ram:BuyerReference>"),
              std::string::npos);
    EXPECT_NE(written.find("<ram:LineOne>Hafenstra\u00DFe 12</ram:LineOne>"), std::string::npos);
    EXPECT_FALSE(fs::exists(own_database()));
}

// Eight companions at once on one server book: imports with numbers of their own and one
// number they all try, lists and marks paid. Each import lands once or is refused with the
// duplicate sentence, and the dashboard's sums are what landed.
TEST_F(SharedBooksCli, EightCompanionsAtOnce) {
    constexpr int PROCESSES = 8;
    constexpr int PER_PROCESS = 6;
    // Invoice 1 is there before the crowd starts, which every process then tries again.
    std::string contested = SAMPLE_INVOICE;
    contested.replace(contested.find("INV-20250301-0001"), 17, "INV-CONTESTED-001");
    write_file(file("contested.json"), contested);
    ASSERT_EQ(on_server({"import", file("contested.json")}).out, "1\n");
    for (int p = 0; p < PROCESSES; ++p)
        for (int i = 0; i < PER_PROCESS; ++i) {
            std::string mine = SAMPLE_INVOICE;
            mine.replace(mine.find("INV-20250301-0001"), 17,
                         "INV-P" + std::to_string(p) + "-N" + std::to_string(i) + "-XXXXX");
            write_file(file("p" + std::to_string(p) + "-" + std::to_string(i) + ".json"), mine);
        }
    // Each process runs a shell loop of companion calls; its output is one line per call.
    std::vector<std::unique_ptr<QProcess>> crowd;
    const auto start = std::chrono::steady_clock::now();
    for (int p = 0; p < PROCESSES; ++p) {
        std::string script = "cli=\"$1\"; db=\"$2\"; dir=\"$3\"; p=\"$4\";"
                             "\"$cli\" --db \"$db\" import \"$dir/contested.json\" 2>&1;"
                             "for i in $(seq 0 " + std::to_string(PER_PROCESS - 1) + "); do"
                             "  \"$cli\" --db \"$db\" import \"$dir/p$p-$i.json\" 2>&1;"
                             "  \"$cli\" --db \"$db\" list --search \"P$p-\" >/dev/null 2>&1 || echo LISTFAIL;"
                             "done;"
                             "\"$cli\" --db \"$db\" mark-paid 1 2>&1 || true";
        auto proc = std::make_unique<QProcess>();
        proc->start("sh", {"-c", QString::fromStdString(script), "sh", TALLYFORGE_CLI,
                           QString::fromStdString(location_),
                           QString::fromStdString(home_.root().string()), QString::number(p)});
        crowd.push_back(std::move(proc));
    }
    std::string all;
    for (auto& proc : crowd) {
        ASSERT_TRUE(proc->waitForFinished(240000));
        all += proc->readAllStandardOutput().toStdString();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(240));

    int landed = 0, refused = 0;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) {
        if (line == "That invoice number already exists.") ++refused;
        else if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) ++landed;
        else ADD_FAILURE() << "unexpected: " << line;
    }
    EXPECT_EQ(refused, PROCESSES);
    EXPECT_EQ(landed, PROCESSES * PER_PROCESS);
    ++landed;  // invoice 1
    EXPECT_EQ(live_number("SELECT COUNT(*) FROM invoices"), landed);
    EXPECT_EQ(live_number("SELECT COUNT(DISTINCT invoice_number) FROM invoices"), landed);
    EXPECT_EQ(live_number("SELECT COUNT(*) FROM invoice_items"), 2 * landed);
    const std::string metrics = on_server({"metrics"}).out;
    EXPECT_NE(metrics.find("\"invoice_count\": " + std::to_string(landed)), std::string::npos)
        << metrics;
    // Every sample totals 275; the first invoice was marked paid in full.
    EXPECT_NE(metrics.find("\"total_invoiced\": " + std::to_string(275 * landed) + ".0"),
              std::string::npos)
        << metrics;
    EXPECT_NE(metrics.find("\"total_received\": " + std::to_string(75 * (landed - 1) + 275) + ".0"),
              std::string::npos)
        << metrics;

    // A file shown before the crowd's mark-paid is now stale.
    // (Refused imports leave gaps in the ids, as a sequence does after a rollback.)
    const std::string id = std::to_string(live_number("SELECT MAX(id) FROM invoices"));
    write_file(file("shown.json"), on_server({"show", id}).out);
    ASSERT_EQ(on_server({"mark-paid", id}).status, 0);
    live_exec("UPDATE invoices SET updated_at = '2031-01-01T00:00:00' WHERE id = " + id);
    EXPECT_EQ(on_server({"import", file("shown.json"), "--id", id}).err.rfind(
                  "This invoice was changed elsewhere at 2031-01-01 00:00:00.", 0),
              0u);
}

}  // namespace
}  // namespace tallyforge::testing

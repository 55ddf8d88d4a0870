// export-all: one file per listed invoice, named after its number, collisions numbered,
// failures reported one by one while the others are still written, and the summary line.
#include <algorithm>
#include <fstream>
#include <set>

#include "cli/export_names.h"
#include "cli/progress_bar.h"
#include "cli_runner.h"
#include "core/database.h"
#include "core/vat_store.h"
#include "exporters/record_json.h"
#include "support/pdf_reader.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

TEST(ExportNames, UnfitCharactersBecomeDashes) {
    const struct {
        std::string number, stem;
    } cases[] = {
        {"INV-20250301-0001", "INV-20250301-0001"},
        {"INV/2025/7", "INV-2025-7"},
        {"A\\B:C*D?E\"F<G>H|I", "A-B-C-D-E-F-G-H-I"},
        {"tab\there\nline", "tab-here-line"},
        {"Café №5", "Café №5"},
        {"", "-"},
        {".", "-"},
        {"..", "-"},
        {"...", "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(cli::file_name_stem(c.number), c.stem);
    }
}

TEST(ExportNames, ANameUsedBeforeInTheRunGetsANumberedSuffix) {
    cli::ExportNames names("pdf");
    EXPECT_EQ(names.next("INV/1"), "INV-1.pdf");
    EXPECT_EQ(names.next("INV:1"), "INV-1 (2).pdf");
    EXPECT_EQ(names.next("inv-1"), "inv-1 (3).pdf");  // one file on a case-blind disk
    EXPECT_EQ(names.next("INV-1 (2)"), "INV-1 (2) (2).pdf");
    EXPECT_EQ(names.next("INV-2"), "INV-2.pdf");
}

TEST(ExportNames, CountsHaveThousandsSeparators) {
    const struct {
        std::size_t count;
        std::string text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {9998, "9,998"}, {1234567, "1,234,567"}};
    for (const auto& c : cases) EXPECT_EQ(cli::grouped_count(c.count), c.text);
}

class ExportAll : public CliTest {
protected:
    void SetUp() override { database::initialize_database(); }

    // Stores the sample invoice under another number and date; returns its id.
    std::int64_t store(const std::string& number, const std::string& date,
                       const std::string& status = "Partial", const std::string& logo = "") {
        exporters::InvoiceDocument doc = exporters::parse_invoice_json(SAMPLE_INVOICE);
        doc.invoice.invoice_number = number;
        doc.invoice.invoice_date = date;
        doc.invoice.status = status;
        doc.invoice.logo_path = logo;
        return database::save_invoice(doc.invoice, doc.items);
    }

    std::set<std::string> files_in(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(ExportAll, WritesOneFilePerInvoiceNamedAfterItsNumber) {
    store("INV/1", "2025-03-03");
    store("INV:1", "2025-03-02");  // the same name once made safe: numbered
    store("INV-3", "2025-03-01");
    for (const char* jobs : {"1", "2", "5"}) {
        SCOPED_TRACE(jobs);
        const fs::path out = file(std::string("out-") + jobs + "/nested");
        const CliResult r = run({"export-all", out.string(), "--jobs", jobs});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Exported 3 of 3 invoices to " + out.string() + ".\n");
        EXPECT_EQ(r.err, "");  // no progress bar when standard error is no terminal
        EXPECT_EQ(files_in(out), (std::set<std::string>{"INV-1.pdf", "INV-1 (2).pdf", "INV-3.pdf"}));
        // The list is newest first, so the first name goes to the newest invoice.
        EXPECT_NE(PdfReader::from_file(out / "INV-1.pdf").text().find("INV/1"), std::string::npos);
        EXPECT_NE(PdfReader::from_file(out / "INV-1 (2).pdf").text().find("INV:1"),
                  std::string::npos);
    }
}

TEST_F(ExportAll, FormatSearchAndStatusChooseWhatIsWritten) {
    store("INV-1", "2025-03-01", "Paid");
    store("INV-2", "2025-03-02", "Draft");
    store("QUO-3", "2025-03-03", "Draft");
    const struct {
        std::vector<std::string> options;
        std::set<std::string> files;
    } cases[] = {
        {{"--format", "csv"}, {"INV-1.csv", "INV-2.csv", "QUO-3.csv"}},
        {{"--format", "JSON", "--status", "Draft"}, {"INV-2.json", "QUO-3.json"}},
        {{"--format", "xlsx", "--search", "inv"}, {"INV-1.xlsx", "INV-2.xlsx"}},
        {{"--status", "Paid"}, {"INV-1.pdf"}},
        {{"--status", "Void"}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path out = file("out" + std::to_string(++n));
        std::vector<std::string> args{"export-all", out.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.options.front() + " " + c.options.back());
        const CliResult r = run_cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(files_in(out), c.files);
        const std::size_t count = c.files.size();
        EXPECT_EQ(r.out, "Exported " + std::to_string(count) + " of " + std::to_string(count) +
                             (count == 1 ? " invoice" : " invoices") + " to " + out.string() + ".\n");
    }
    EXPECT_NE(read_file(file("out1/INV-1.csv")).find("Invoice Number,INV-1\r\n"), std::string::npos);
}

// An invoice whose file cannot be written does not stop the others; each failure is named
// with its reason, the summary counts them, and the exit status is 1.
TEST_F(ExportAll, FailuresAreReportedAndTheOthersStillWritten) {
    write_file(file("broken.png"), "not an image");
    store("INV-1", "2025-03-04");
    store("INV-2", "2025-03-03", "Partial", file("broken.png").string());
    store("INV-3", "2025-03-02");
    store("INV-4", "2025-03-01");
    const fs::path out = file("out");
    fs::create_directories(out / "INV-3.pdf");  // a folder where the file should go

    const CliResult r = run({"export-all", out.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Exported 2 of 4 invoices to " + out.string() + "; 2 failed: INV-2, INV-3.\n");
    const std::size_t second_line = r.err.find('\n') + 1;
    EXPECT_EQ(r.err.rfind("INV-2: The business logo \"" + file("broken.png").string() + "\"", 0), 0u)
        << r.err;
    EXPECT_EQ(r.err.substr(second_line).rfind("INV-3: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2);
    EXPECT_TRUE(fs::is_regular_file(out / "INV-1.pdf"));
    EXPECT_TRUE(fs::is_regular_file(out / "INV-4.pdf"));
    EXPECT_FALSE(fs::exists(out / "INV-2.pdf"));
}

TEST_F(ExportAll, AFolderThatCannotBeMadeFailsBeforeAnythingIsWritten) {
    store("INV-1", "2025-03-01");
    write_file(file("taken"), "a file, not a folder");
    const CliResult r = run({"export-all", file("taken/out").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(file("taken").string()), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tallyforge::testing

namespace tallyforge::testing {
namespace {

// An invoice whose lines carry rates of their own is exported with them, by `export` and by
// `export-all` alike; the others come out as before.
TEST_F(ExportAll, StoredVatDataReachEveryExportedDocument) {
    const std::int64_t mixed = store("INV-1", "2025-03-01");
    store("INV-2", "2025-03-02");
    InvoiceVat vat;
    vat.lines = {LineVat{}, LineVat{7.0, "S", "", "DAY"}};
    database::save_invoice_vat(mixed, vat);

    ASSERT_EQ(run({"export", std::to_string(mixed), file("one.csv").string()}).status, 0);
    ASSERT_EQ(run({"export-all", file("all").string(), "--format", "csv"}).status, 0);
    for (const fs::path& path : {file("one.csv"), file("all") / "INV-1.csv"}) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        const std::string csv((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        EXPECT_NE(csv.find("Travel,50.0,1.0,50.0,,S,7.0,,DAY\r\n"), std::string::npos) << csv;
        // 200 at 10 % and 50 at 7 %, each group's VAT rounded once.
        EXPECT_NE(csv.find("S,10.0,200.0,20.0,\r\nS,7.0,50.0,3.5,\r\n"), std::string::npos) << csv;
    }
    std::ifstream plain(file("all") / "INV-2.csv", std::ios::binary);
    const std::string other((std::istreambuf_iterator<char>(plain)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(other.find("VAT Category"), std::string::npos);
}

}  // namespace
}  // namespace tallyforge::testing

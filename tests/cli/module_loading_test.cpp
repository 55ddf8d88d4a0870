// Which libraries a run of the companion maps: the dynamic loader's own report
// (LD_DEBUG=files names every library it loads, at start and through dlopen) shows that
// commands writing no PDF, XLSX or Factur-X and working on a file load neither the document
// writers nor the server engine, and that the work needing them does load them.
#include <cstdlib>

#include "cli_runner.h"

namespace tallyforge::testing {
namespace {

// Libraries that only the writers' and the server engine's modules bring, and Qt's image
// side that only the picture decoder brings.
const std::vector<std::string> HEAVY_LIBRARIES = {"libpq.so",
                                                  "libssl.so",
                                                  "libcrypto.so",
                                                  "libgssapi",
                                                  "libhpdf",
                                                  "libpng",
                                                  "libxlsxwriter",
                                                  "libqpdf",
                                                  "libharfbuzz",
                                                  "liblcms2",
                                                  "libQt6Gui",
                                                  "tallyforge-server-engine.so",
                                                  "tallyforge-document-writers.so",
                                                  "tallyforge-image-codec.so"};

// The loader's report goes to standard error with the program's own.
class LoaderReport {
public:
    LoaderReport() { ::setenv("LD_DEBUG", "files", 1); }
    ~LoaderReport() { ::unsetenv("LD_DEBUG"); }
    LoaderReport(const LoaderReport&) = delete;
    LoaderReport& operator=(const LoaderReport&) = delete;
};

std::vector<std::string> loaded_among(const std::string& report,
                                      const std::vector<std::string>& libraries) {
    std::vector<std::string> found;
    for (const std::string& library : libraries)
        if (report.find("file=" + library) != std::string::npos ||
            report.find("/" + library) != std::string::npos)
            found.push_back(library);
    return found;
}

class ModuleLoading : public CliTest {
protected:
    void SetUp() override {
        write_file(file("invoice.json"), SAMPLE_INVOICE);
        ASSERT_EQ(run({"--db", db(), "import", file("invoice.json")}).status, 0);
        std::string second = SAMPLE_INVOICE;
        second.replace(second.find("INV-20250301-0001"), 17, "INV-20250301-0002");
        write_file(file("second.json"), second);
    }
    std::string db() const { return file("books.db").string(); }

    CliResult run_reported(std::vector<std::string> args) {
        const LoaderReport report;
        return run_cli(args);
    }
};

TEST_F(ModuleLoading, CommandsWithoutWritersOrServerLoadNoneOfTheirLibraries) {
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"--db", db(), "next-number", "2026-01-02"},
        {"--db", db(), "list"},
        {"--db", db(), "show", "1"},
        {"--db", db(), "metrics"},
        {"--db", db(), "export", "1", file("out.csv").string()},
        {"--db", db(), "export", "1", file("out.json").string()},
        {"--db", db(), "import", file("second.json").string()},
        {"--db", db(), "export-all", file("all").string(), "--format", "csv"},
        // A file whose name holds "=" but does not open with a keyword is a file at once.
        {"--db", file("a=b.db").string(), "next-number", "2026-01-02"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.back());
        const CliResult r = run_reported(command);
        EXPECT_EQ(r.status, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
        // The report is there at all: the Qt Core library is named in it.
        EXPECT_NE(r.err.find("libQt6Core"), std::string::npos);
        EXPECT_EQ(loaded_among(r.err, HEAVY_LIBRARIES), std::vector<std::string>{});
    }
}

TEST_F(ModuleLoading, TheWorkThatNeedsAModuleLoadsItAndItsLibraries) {
    struct Case {
        std::vector<std::string> command;
        std::vector<std::string> loaded;
    };
    const std::vector<Case> cases = {
        {{"--db", db(), "export", "1", file("out.pdf").string()},
         {"libhpdf", "tallyforge-document-writers.so"}},
        {{"--db", db(), "export", "1", file("out.xlsx").string()},
         {"libxlsxwriter", "tallyforge-document-writers.so"}},
        // A keyword/value location is recognised by the engine, which then tries the server.
        {{"--db", "host=/nonexistent dbname=books connect_timeout=2", "next-number", "2026-01-02"},
         {"libpq.so", "tallyforge-server-engine.so"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded.front());
        const CliResult r = run_reported(c.command);
        EXPECT_EQ(loaded_among(r.err, c.loaded), c.loaded);
    }
}

// The program alone, without its modules beside it or an installed module folder: what needs
// no module works, and the work that needs one says which module is missing.
TEST_F(ModuleLoading, AMissingModuleFailsOnlyTheWorkThatNeedsIt) {
    const std::filesystem::path program = file("alone/bin/tallyforge-cli");
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(TALLYFORGE_CLI, program);
    const auto run_alone = [&](const std::vector<std::string>& args) {
        return run_cli(args, {.working_folder = {}, .output_file = {}, .unprivileged = false,
                              .program = program});
    };
    for (const std::vector<std::string>& works :
         {std::vector<std::string>{"--db", db(), "show", "1"},
          {"--db", db(), "export", "1", file("alone.csv").string()}}) {
        SCOPED_TRACE(works[2]);
        const CliResult r = run_alone(works);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    struct Case {
        std::vector<std::string> command;
        std::string sentence;
    };
    const std::vector<Case> cases = {
        {{"--db", db(), "export", "1", file("alone.pdf").string()},
         "The document writers tallyforge-document-writers.so could not be loaded, so PDF, XLSX "
         "and Factur-X files cannot be written."},
        {{"--db", "host=/nonexistent dbname=books", "list"},
         "The server engine tallyforge-server-engine.so could not be loaded, so shared books "
         "cannot be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        const CliResult r = run_alone(c.command);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.sentence), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(file("alone.pdf")));
}

}  // namespace
}  // namespace tallyforge::testing

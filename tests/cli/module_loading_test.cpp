// Which libraries a run of the companion maps: the dynamic loader's own report
// (LD_DEBUG=files names every library it loads, at start and through dlopen) shows that
// commands writing no PDF, XLSX or Factur-X and working on a file load neither the document
// writers nor the server engine, and that the work needing them does load them.
#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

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
                                                  "tallyforge-pdf-writer.so",
                                                  "tallyforge-xlsx-writer.so",
                                                  "tallyforge-facturx-writer.so",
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

TEST_F(ModuleLoading, TheWorkThatNeedsAModuleLoadsItAndItsLibrariesOnly) {
    struct Case {
        std::vector<std::string> command;
        std::vector<std::string> loaded;
        std::vector<std::string> not_loaded;
    };
    const std::vector<Case> cases = {
        // Every PDF shows the brand mark, so its writer brings the picture decoder too.
        {{"--db", db(), "export", "1", file("out.pdf").string()},
         {"libhpdf", "libharfbuzz", "tallyforge-pdf-writer.so", "tallyforge-image-codec.so"},
         {"libxlsxwriter", "libcrypto.so", "libqpdf", "liblcms2", "tallyforge-xlsx-writer.so",
          "tallyforge-facturx-writer.so"}},
        // An invoice without a logo: no picture, no image library.
        {{"--db", db(), "export", "1", file("out.xlsx").string()},
         {"libxlsxwriter", "tallyforge-xlsx-writer.so"},
         {"libhpdf", "libharfbuzz", "libqpdf", "libQt6Gui", "tallyforge-pdf-writer.so",
          "tallyforge-image-codec.so"}},
        {{"--db", db(), "register", file("register.xlsx").string()},
         {"libxlsxwriter", "tallyforge-xlsx-writer.so"},
         {"libhpdf", "libQt6Gui", "tallyforge-pdf-writer.so"}},
        // A keyword/value location is recognised by the engine, which then tries the server.
        {{"--db", "host=/nonexistent dbname=books connect_timeout=2", "next-number", "2026-01-02"},
         {"libpq.so", "tallyforge-server-engine.so"},
         {"libhpdf", "libxlsxwriter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded.back());
        const CliResult r = run_reported(c.command);
        EXPECT_EQ(loaded_among(r.err, c.loaded), c.loaded);
        EXPECT_EQ(loaded_among(r.err, c.not_loaded), std::vector<std::string>{});
    }
}

// Reading a picture in a format that Qt decodes itself (PNG: the brand mark, the usual logo)
// loads no image plugin; a picture in another format is found among the plugins.
TEST_F(ModuleLoading, APngPictureLoadsNoImagePluginAndAJpegOneLoadsItsOwn) {
    const std::vector<std::string> plugins = {"libqjpeg.so", "libqwebp.so", "libqtiff.so",
                                              "libqgif.so",  "libqmng.so",  "libqico.so"};
    const auto export_with_logo = [&](const std::string& logo, const std::string& output) {
        std::string invoice = SAMPLE_INVOICE;
        invoice.replace(invoice.find("\"logo_path\": \"\""), 15,
                        "\"logo_path\": \"" + file(logo).string() + "\"");
        write_file(file(output + ".json"), invoice);
        const CliResult r =
            run_reported({"render", file(output + ".json").string(), file(output).string()});
        EXPECT_EQ(r.status, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
        return loaded_among(r.err, plugins);
    };
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 120, 120));
    ASSERT_TRUE(picture.save(QString::fromStdString(file("logo.png").string()), "PNG"));
    ASSERT_TRUE(picture.save(QString::fromStdString(file("logo.jpg").string()), "JPEG"));
    // The same PNG under a JPEG name is still read by its content.
    std::filesystem::copy_file(file("logo.png"), file("png-named.jpg"));

    EXPECT_EQ(export_with_logo("logo.png", "png.pdf"), std::vector<std::string>{});
    EXPECT_EQ(export_with_logo("png-named.jpg", "png-named.pdf"), std::vector<std::string>{});
    const std::vector<std::string> for_jpeg = export_with_logo("logo.jpg", "jpeg.pdf");
    EXPECT_NE(std::find(for_jpeg.begin(), for_jpeg.end(), "libqjpeg.so"), for_jpeg.end());
}

// The program alone, without its modules beside it or an installed module folder: what needs
// no module works, and the work that needs one says which module is missing.
TEST_F(ModuleLoading, AMissingModuleFailsOnlyTheWorkThatNeedsIt) {
    const std::filesystem::path program = file("alone/bin/tallyforge-cli");
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(TALLYFORGE_CLI, program);
    const auto run_alone = [&](const std::vector<std::string>& args) {
        return run_cli(
            args,
            {.working_folder = {}, .output_file = {}, .unprivileged = false, .program = program});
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
         "The PDF writer tallyforge-pdf-writer.so could not be loaded, so PDF files cannot be "
         "written."},
        {{"--db", db(), "export", "1", file("alone.xlsx").string()},
         "The XLSX writer tallyforge-xlsx-writer.so could not be loaded, so XLSX files cannot be "
         "written."},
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
    EXPECT_FALSE(std::filesystem::exists(file("alone.xlsx")));
}

}  // namespace
}  // namespace tallyforge::testing

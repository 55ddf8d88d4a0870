// Usage errors, help and exit statuses: nothing is opened or written before the command
// line is known to be right.
#include <algorithm>
#include <regex>

#include "cli_runner.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

class Arguments : public CliTest {};

// Each case is a malformed command line. It must exit with 2 and print nothing on standard output.
// Standard error must be exactly two lines: a reason starting "tallyforge-cli: ", whose wording is
// not checked, then the usage line. The usage line is the named command's own, or the program's
// when no valid command is reached: no arguments, an unknown command, --db without a value or with
// an empty one, or an unknown global option.
TEST_F(Arguments, UsageErrorsExitWithTwoAndTheCommandsUsageLine) {
    struct Case {
        std::vector<std::string> args;
        std::string usage;  // the usage line printed after the reason
    };
    // Shared by every case where the failure comes before a known command is reached.
    const std::string program = "usage: tallyforge-cli [--db LOCATION] COMMAND [ARGS]";
    const std::string EXPORT_ALL =
        "usage: tallyforge-cli [--db LOCATION] export-all DIR [--format KIND] "
        "[--search TEXT] [--status STATUS] [--jobs N]";
    // Several cases pass an option that belongs to another command: --limit is accepted by recent
    // but is a usage error for list and export-all. The three settings cases cover an unknown key,
    // a pair without '=', and "id", which settings prints but does not accept.
    const Case cases[] = {
        {{}, program},
        {{"frobnicate"}, program},
        {{"--db"}, program},
        {{"--db", "", "list"}, program},
        {{"--verbose", "list"}, program},
        {{"show"}, "usage: tallyforge-cli [--db LOCATION] show ID"},
        {{"show", "1", "2"}, "usage: tallyforge-cli [--db LOCATION] show ID"},
        {{"show", "one"}, "usage: tallyforge-cli [--db LOCATION] show ID"},
        {{"delete", "1.5"}, "usage: tallyforge-cli [--db LOCATION] delete ID"},
        {{"import", "x.json", "--id", "x"},
         "usage: tallyforge-cli [--db LOCATION] import INPUT.json [--id ID] [--recompute]"},
        {{"list", "--status"},
         "usage: tallyforge-cli [--db LOCATION] list [--search TEXT] [--status STATUS] [--state "
         "STATE] [--type TYPE]"},
        {{"list", "--limit", "3"},
         "usage: tallyforge-cli [--db LOCATION] list [--search TEXT] [--status STATUS] [--state "
         "STATE] [--type TYPE]"},
        {{"recent", "--limit", "many"}, "usage: tallyforge-cli [--db LOCATION] recent [--limit N]"},
        {{"recent", "--limit", "-2"}, "usage: tallyforge-cli [--db LOCATION] recent [--limit N]"},
        {{"settings", "--set", "colour=red"},
         "usage: tallyforge-cli [--db LOCATION] settings [--set KEY=VALUE]..."},
        {{"settings", "--set", "theme"},
         "usage: tallyforge-cli [--db LOCATION] settings [--set KEY=VALUE]..."},
        {{"settings", "--set", "id=2"},
         "usage: tallyforge-cli [--db LOCATION] settings [--set KEY=VALUE]..."},
        {{"register", "r.csv"},
         "usage: tallyforge-cli [--db LOCATION] register OUTPUT.xlsx [--search TEXT] [--status "
         "STATUS]"},
        {{"next-number", "2025-01-01", "2025-01-02"},
         "usage: tallyforge-cli [--db LOCATION] next-number [DATE]"},
        {{"backup"}, "usage: tallyforge-cli [--db LOCATION] backup FILE"},
        {{"export-all"}, EXPORT_ALL},
        {{"export-all", "out", "--format", "doc"}, EXPORT_ALL},
        {{"export-all", "out", "--format", ""}, EXPORT_ALL},
        {{"export-all", "out", "--jobs", "0"}, EXPORT_ALL},
        {{"export-all", "out", "--jobs", "two"}, EXPORT_ALL},
        {{"export-all", "out", "--limit", "2"}, EXPORT_ALL},
    };
    for (const Case& c : cases) {
        const CliResult r = run_cli(c.args);
        std::string joined;
        // Builds a label of the arguments for the trace only; the trailing space does not matter.
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        // The first newline ends the reason line; everything after it is compared with the usage
        // line.
        const std::size_t line_end = r.err.find('\n');
        // ASSERT returns from the whole test, so a case without any newline also skips the later
        // cases and the final store check.
        ASSERT_NE(line_end, std::string::npos) << r.err;
        // rfind(prefix, 0) can only match at position 0, so comparing it with 0 is a starts-with
        // check.
        EXPECT_EQ(r.err.rfind("tallyforge-cli: ", 0), 0u) << r.err;
        // This must match exactly, so the reason must fit on one line and nothing may follow the
        // usage line.
        EXPECT_EQ(r.err.substr(line_end + 1), c.usage + "\n");
    }
    // None of them opened the store.
    EXPECT_FALSE(fs::exists(own_database()));
}

// Top-level help must exit with 0, keep standard error empty, and name each command at the start
// of a line indented by two spaces.
TEST_F(Arguments, HelpListsEveryCommandAndExitsWithZero) {
    const CliResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty());
    // find only looks for a prefix, so "export" would also be satisfied by an "  export-all" line;
    // each name is checked for presence, not uniqueness.
    for (const char* command :
         {"render", "import", "show", "export", "list", "recent", "customers", "metrics",
          "next-number", "mark-paid", "delete", "register", "export-all", "settings", "backup",
          "restore"})
        EXPECT_NE(help.out.find(std::string("\n  ") + command), std::string::npos) << command;

    // Per-command help starts with that command's usage line and, for export, names the output
    // formats the extension chooses from.
    const CliResult command_help = run({"export", "--help"});
    EXPECT_EQ(command_help.status, 0);
    EXPECT_EQ(command_help.out.rfind("usage: tallyforge-cli [--db LOCATION] export ID OUTPUT [--einvoice KIND] [--language LANGUAGE]\n", 0),
              0u);
    EXPECT_NE(command_help.out.find(".pdf, .xlsx, .csv or .json"), std::string::npos);
    // --help placed before the command name gives the same per-command help.
    EXPECT_EQ(
        run({"--help", "settings"}).out.rfind("usage: tallyforge-cli [--db LOCATION] settings", 0), 0u);
    // No help form creates the program's own database.
    EXPECT_FALSE(fs::exists(own_database()));
}

// The version comes from the build's one definition; asking for it opens nothing, and after
// a command it is no option of that command.
TEST_F(Arguments, VersionPrintsTheBuildsVersionAndOpensNothing) {
    // The second list shows that a global --version wins even after --db; the file named there is
    // not created (checked below).
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--version"}, {"--db", file("x.db"), "--version"}}) {
        SCOPED_TRACE(args.back());
        const CliResult r = run_cli(args);
        EXPECT_EQ(r.status, 0);
        // The whole output is the program name, one space, the build's version macro and a
        // newline.
        EXPECT_EQ(r.out, std::string("tallyforge-cli ") + TALLYFORGE_VERSION + "\n");
        EXPECT_TRUE(r.err.empty());
    }
    // Help lists --version as a global option.
    EXPECT_NE(run({"--help"}).out.find("\n  --version"), std::string::npos);
    EXPECT_EQ(run({"list", "--version"}).status, 2);
    EXPECT_FALSE(fs::exists(own_database()));
    EXPECT_FALSE(fs::exists(file("x.db")));
}

// A negative id would otherwise reach the option parser as an unknown option.
TEST_F(Arguments, IdsArePositiveWholeNumbers) {
    // Negative, zero and fractional values, as positional IDs and as the value of import's --id,
    // all get the same message.
    const std::vector<std::string> cases[] = {
        {"show", "-5"},   {"delete", "0"},          {"mark-paid", "-1"},
        {"export", "-5", "out.pdf"}, {"import", "x.json", "--id", "-5"}, {"show", "-0.5"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const CliResult r = run_cli(args);
        EXPECT_EQ(r.status, 2);
        // For import the offending text is the --id value at index 3; otherwise it is the first
        // argument. For example, {"export", "-5", "out.pdf"} gives "-5". The message quotes that
        // text exactly as given.
        const std::string& value = args[0] == "import" ? args[3] : args[1];
        EXPECT_EQ(r.err.rfind("tallyforge-cli: ID must be a positive whole number (ids are 1, 2, "
                              "3 and so on), not '" + value + "'.\n",
                              0),
                  0u)
            << r.err;
    }
    EXPECT_FALSE(fs::exists(own_database()));
}

// The keys, wherever they are listed, stand in the order in which `settings` prints them.
TEST_F(Arguments, SettingsKeysAreListedInTheOrderSettingsPrints) {
    // The regex picks keys only from lines indented by exactly two spaces, that is the top-level
    // members of the printed settings. "id" is printed but dropped, because it is not a settable
    // key.
    const std::string printed = run({"settings"}).out;
    std::string keys;
    const std::regex key("\n  \"([a-z_]+)\": ");
    for (auto it = std::sregex_iterator(printed.begin(), printed.end(), key);
         it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "id") keys += (keys.empty() ? "" : ", ") + (*it)[1].str();
    // The eleven settings, the fourteen e-invoicing settings, the paper size, then the
    // numbering patterns of invoices and of credit notes, and the window's language; the
    // payment code's switch is set but not printed.
    ASSERT_EQ(std::count(keys.begin(), keys.end(), ','), 28) << printed;
    // payment_code is settable but never printed, so both lists end with it.
    keys += ", payment_code";

    // The help must hold the whole comma-separated list followed by a full stop and a newline.
    EXPECT_NE(run({"settings", "--help"}).out.find("KEY is one of: " + keys + ".\n"),
              std::string::npos);
    // An unknown key's error names the same list in the same order; the usage line follows it, as
    // tested above.
    const CliResult unknown = run({"settings", "--set", "colour=red"});
    EXPECT_EQ(unknown.err.rfind("tallyforge-cli: unknown setting 'colour'; the settings are " +
                                    keys + ".\n",
                                0),
              0u)
        << unknown.err;
}

// "--" ends option parsing, so "-odd.json" is taken as INPUT rather than an unknown option. The
// import prints the new invoice's id, 1 in an empty store.
TEST_F(Arguments, DoubleDashEndsOptionsSoFileNamesMayStartWithADash) {
    write_file(file("-odd.json"), SAMPLE_INVOICE);
    // The relative name is resolved against the given working folder.
    const CliResult r =
        run_cli({"import", "--", "-odd.json"}, {.working_folder = home_.root(), .output_file = {}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1\n");
}

// Non-ASCII text in an input path, an output path inside a new folder, a search term and a setting
// value must all pass through unchanged.
TEST_F(Arguments, FileNamesAndValuesKeepTheirCharacters) {
    write_file(file("Café €.json"), SAMPLE_INVOICE);
    ASSERT_EQ(run({"import", file("Café €.json")}).status, 0);
    ASSERT_EQ(run({"export", "1", file("Façade/Überblick.csv")}).status, 0);
    EXPECT_TRUE(fs::exists(file("Façade/Überblick.csv")));
    // An empty result prints "[]", so any other output means the search found the imported
    // invoice.
    EXPECT_NE(run({"list", "--search", "Ada Lovelace"}).out, "[]\n");
    EXPECT_NE(run({"settings", "--set", "business_name=Zoë & Søn"}).out.find("Zoë & Søn"),
              std::string::npos);
}

// Output that cannot be written is a failure, not a success.
TEST_F(Arguments, UnwritableStandardOutputFails) {
    // Every write to /dev/full fails, so metrics must report the failure with status 1 instead of
    // exiting with 0.
    const CliResult r = run_cli({"metrics"}, {.working_folder = {}, .output_file = "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "The output could not be written.\n");
}

}  // namespace
}  // namespace tallyforge::testing

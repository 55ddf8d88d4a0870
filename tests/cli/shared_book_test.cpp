// The companion beside other programs on one book: read-only books, backups read with --db,
// restores that cannot lock the user out, failures that name the file, and several
// companions at once.
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "cli_runner.h"

namespace tallyforge::testing {
namespace {

namespace fs = std::filesystem;

// The sample under another invoice number.
std::string sample_numbered(const std::string& number) {
    std::string text = SAMPLE_INVOICE;
    text.replace(text.find("INV-20250301-0001"), 17, number);
    return text;
}

std::string integrity_of(const fs::path& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

void exec_on(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

class SharedBook : public CliTest {
protected:
    // A book holding the sample invoice (id 1), at `path`.
    fs::path book_with_sample(const fs::path& path) {
        write_file(file("sample.json"), SAMPLE_INVOICE);
        fs::create_directories(path.parent_path());
        const CliResult r = run({"--db", path, "import", file("sample.json")});
        EXPECT_EQ(r.status, 0) << r.err;
        return path;
    }
};

// A book on read-only media, or without write permission, is listed, shown, exported and
// backed up; a command that would change it says why it cannot.
TEST_F(SharedBook, AReadOnlyBookIsReadAndWritingCommandsSayWhy) {
    const fs::path book = book_with_sample(file("shelf/book.db"));
    const fs::path out = file("out");
    fs::create_directories(out);
    // Tests running as root run the program as "nobody", who may use these folders.
    fs::permissions(home_.root(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(book.parent_path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(out, fs::perms::all);
    fs::permissions(book, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A copy of the program in the test's folder, with the modules it loads beside it, which
    // "nobody" can reach wherever the build lies.
    const fs::path program = home_.root() / "tallyforge-cli";
    fs::copy_file(TALLYFORGE_CLI, program);
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(TALLYFORGE_CLI).parent_path()))
        if (e.path().filename().string().starts_with("tallyforge-") && e.path().extension() == ".so")
            fs::copy_file(e.path(), home_.root() / e.path().filename());
    const std::string bytes = read_file(book);
    const auto run_as_user = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--db", book.string()});
        return run_cli(args, {.working_folder = home_.root(),
                              .output_file = {},
                              .unprivileged = true,
                              .program = program});
    };

    for (const std::vector<std::string>& reading :
         {std::vector<std::string>{"list"}, {"show", "1"}, {"metrics"}, {"customers"},
          {"settings"}, {"export", "1", (out / "one.pdf").string()},
          {"backup", (out / "copy.db").string()}}) {
        SCOPED_TRACE(reading[0]);
        const CliResult r = run_as_user(reading);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    EXPECT_NE(run_as_user({"show", "1"}).out.find("INV-20250301-0001"), std::string::npos);
    EXPECT_TRUE(fs::exists(out / "one.pdf"));
    EXPECT_EQ(integrity_of(out / "copy.db"), "ok");

    write_file(out / "second.json", sample_numbered("INV-2"));
    const std::map<std::string, std::vector<std::string>> writing = {
        {"import", {"import", (out / "second.json").string()}},
        {"mark-paid", {"mark-paid", "1"}},
        {"delete", {"delete", "1"}},
        {"settings", {"settings", "--set", "theme=dark"}},
    };
    for (const auto& [command, args] : writing) {
        SCOPED_TRACE(command);
        const CliResult r = run_as_user(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "The database file " + book.string() +
                             " can only be read (no write permission, or read-only media), so " +
                             command + " cannot change it.\n");
    }
    EXPECT_EQ(read_file(book), bytes);
}

// Reading a backup with --db leaves it byte for byte, even one from a book that lacked what
// a start-up would add.
TEST_F(SharedBook, ReadingABackupLeavesItByteForByte) {
    book_with_sample(own_database());
    const fs::path backup = file("backups/b.db");
    ASSERT_EQ(run({"backup", backup}).status, 0);
    exec_on(backup, "DROP INDEX idx_invoices_list; DROP INDEX idx_customers_name");
    const std::string bytes = read_file(backup);
    const auto mtime = fs::last_write_time(backup);

    for (const std::vector<std::string>& reading :
         {std::vector<std::string>{"list"}, {"show", "1"}, {"recent"}, {"metrics"}, {"customers"},
          {"settings"}, {"next-number", "2025-03-01"}, {"export", "1", file("x.csv").string()},
          {"register", file("r.xlsx").string()}, {"backup", file("again.db").string()}}) {
        SCOPED_TRACE(reading[0]);
        std::vector<std::string> args = {"--db", backup.string()};
        args.insert(args.end(), reading.begin(), reading.end());
        const CliResult r = run_cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    EXPECT_EQ(read_file(backup), bytes);
    EXPECT_EQ(fs::last_write_time(backup), mtime);
    EXPECT_FALSE(fs::exists(backup.string() + "-journal"));
}

// A restore that the programs could not open afterwards is refused; a broken live book never
// stands in the way of restoring a good backup.
TEST_F(SharedBook, RestoreNeverLocksTheUserOut) {
    book_with_sample(own_database());
    ASSERT_EQ(run({"backup", file("good.db")}).status, 0);

    exec_on(file("foreign.db"), "CREATE TABLE invoices (id INTEGER PRIMARY KEY, amount REAL)");
    const CliResult refused = run({"restore", file("foreign.db")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "The selected file is not a valid Zelvio invoice backup. Its table \"invoices\" has "
              "no column \"invoice_number\".\n");
    EXPECT_NE(run({"list"}).out.find("INV-20250301-0001"), std::string::npos);

    // Another program leaves the live book in a form no command can use.
    const struct {
        const char* name;
        std::function<void()> breakage;
    } breakages[] = {
        {"foreign columns",
         [&] {
             exec_on(own_database(), "DROP TABLE invoice_items; DROP TABLE invoices; CREATE TABLE "
                                     "invoices (id INTEGER PRIMARY KEY, amount REAL)");
         }},
        {"no database", [&] { write_file(own_database(), std::string(2048, '#')); }},
    };
    for (const auto& b : breakages) {
        SCOPED_TRACE(b.name);
        b.breakage();
        EXPECT_EQ(run({"list"}).status, 1);
        const CliResult restored = run({"restore", file("good.db")});
        EXPECT_EQ(restored.status, 0) << restored.err;
        const CliResult listed = run({"list"});
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_NE(listed.out.find("INV-20250301-0001"), std::string::npos);
    }
}

TEST_F(SharedBook, FailuresNameTheFileAndWhy) {
    const fs::path missing_folder = file("no such folder");
    const fs::path folder = file("a folder");
    fs::create_directories(folder);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--db", (missing_folder / "book.db").string(), "list"},
         "Cannot open the database file " + (missing_folder / "book.db").string() +
             ": its folder " + missing_folder.string() + " does not exist.\n"},
        {{"--db", (missing_folder / "book.db").string(), "import", "x.json"},
         "Cannot open the database file " + (missing_folder / "book.db").string() +
             ": its folder " + missing_folder.string() + " does not exist.\n"},
        {{"--db", folder.string(), "metrics"},
         "Cannot open the database file " + folder.string() + ": it is a folder.\n"},
        {{"backup", folder.string()},
         "The backup cannot be written to " + folder.string() +
             ": it is a folder. Choose a file name.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const CliResult r = run_cli(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(fs::exists(missing_folder));
}

// Four companions at once on one book, as a cron backup and two import loops beside a
// reader would run: no run fails, every import is stored once, every backup is whole.
TEST_F(SharedBook, FourProgramsAtOnceOnOneBook) {
    const fs::path book = book_with_sample(file("shared.db"));  // invoice 1, which show reads
    constexpr int IMPORTS_EACH = 25;
    // Bounds the test's time on a slow machine; the checks below hold for what was done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (const char* who : {"A", "B"})
        for (int i = 0; i < IMPORTS_EACH; ++i) {
            const std::string number = std::string("INV-") + who + "-" + std::to_string(i);
            write_file(file(number + ".json"), sample_numbered(number));
        }

    std::mutex mutex;
    std::vector<std::string> failures;
    std::vector<std::string> imported;
    std::vector<fs::path> backups;
    std::atomic<int> importers_left = 2;
    const auto record_failure = [&](const std::vector<std::string>& args, const CliResult& r) {
        std::lock_guard lock(mutex);
        failures.push_back(args[2] + ": " + r.err);
    };
    const auto cli = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--db", book.string()});
        const CliResult r = run_cli(args);
        if (r.status != 0) record_failure(args, r);
        return r;
    };
    const auto importer = [&](const std::string& who) {
        for (int i = 0; i < IMPORTS_EACH && std::chrono::steady_clock::now() < deadline; ++i) {
            const std::string number = "INV-" + who + "-" + std::to_string(i);
            if (cli({"import", file(number + ".json").string()}).status == 0) {
                std::lock_guard lock(mutex);
                imported.push_back(number);
            }
        }
        --importers_left;
    };
    const auto reader = [&] {
        while (importers_left > 0) {
            cli({"list"});
            cli({"show", "1"});
        }
    };
    const auto backer = [&] {
        for (int n = 0; importers_left > 0; ++n) {
            const fs::path copy = file("backup-" + std::to_string(n) + ".db");
            if (cli({"backup", copy.string()}).status == 0) {
                std::lock_guard lock(mutex);
                backups.push_back(copy);
            }
        }
    };
    {
        std::jthread a(importer, "A"), b(importer, "B"), r(reader), k(backer);
    }

    EXPECT_TRUE(failures.empty()) << failures.size() << " failed, first: " << failures.front();
    EXPECT_GT(imported.size(), 2u);
    EXPECT_FALSE(backups.empty());
    EXPECT_EQ(integrity_of(book), "ok");
    for (const fs::path& copy : backups) EXPECT_EQ(integrity_of(copy), "ok") << copy;
    const std::string listed = run({"--db", book, "list"}).out;
    for (const std::string& number : imported) {
        std::size_t count = 0;
        for (std::size_t at = listed.find("\"" + number + "\""); at != std::string::npos;
             at = listed.find("\"" + number + "\"", at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << number;
    }
    std::size_t rows = 0;
    for (std::size_t at = listed.find("\"invoice_number\""); at != std::string::npos;
         at = listed.find("\"invoice_number\"", at + 1))
        ++rows;
    EXPECT_EQ(rows, imported.size() + 1);  // and the sample
}

}  // namespace
}  // namespace tallyforge::testing

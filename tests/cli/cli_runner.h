// Runs the built tallyforge-cli in a private home folder and captures what it says.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_home.h"

namespace tallyforge::testing {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

struct CliSetup {
    std::filesystem::path working_folder;  // the test's own when empty
    std::filesystem::path output_file;     // standard output goes here instead of a pipe
    // Run as the unprivileged user "nobody" when the tests run as root, for whom a file
    // without write permission would still be writable.
    bool unprivileged = false;
    std::filesystem::path program = {};  // the built tallyforge-cli when empty
};

inline bool running_as_root() { return ::geteuid() == 0; }

// The child inherits HOME and LOCALAPPDATA, which TempHome points at its own folder.
inline CliResult run_cli(const std::vector<std::string>& args, const CliSetup& setup = {}) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    QProcess process;
    if (!setup.working_folder.empty())
        process.setWorkingDirectory(QString::fromStdString(setup.working_folder.string()));
    if (!setup.output_file.empty())
        process.setStandardOutputFile(QString::fromStdString(setup.output_file.string()));
    if (setup.unprivileged && running_as_root())
        process.setChildProcessModifier([] {
            constexpr gid_t NOBODY = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)
                ::_exit(99);
        });
    process.start(setup.program.empty() ? QString::fromUtf8(TALLYFORGE_CLI)
                                        : QString::fromStdString(setup.program.string()),
                  list);
    process.closeWriteChannel();
    CliResult result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "tallyforge-cli did not finish normally: "
                      << process.errorString().toStdString();
        return result;
    }
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A test with its own home folder; `run` calls the program with the arguments given.
class CliTest : public ::testing::Test {
protected:
    CliResult run(std::initializer_list<std::string> args) { return run_cli(args); }
    std::filesystem::path file(const std::string& name) const { return home_.root() / name; }
    // The program's own database, under LOCALAPPDATA.
    std::filesystem::path own_database() const {
        return home_.local_app_data() / "Zelvio Tallyforge" / "invoices.db";
    }

    TempHome home_;
};

// An invoice file of the form the JSON export writes: two lines, a partial payment.
inline const std::string SAMPLE_INVOICE = R"({
  "generated_by": "Zelvio Tallyforge",
  "generated_at": "2025-03-01T10:00:00",
  "invoice": {
    "invoice_number": "INV-20250301-0001",
    "invoice_date": "2025-03-01",
    "due_date": "2025-03-31",
    "business_name": "  Northwind Café  ",
    "business_address": "1 Harbour Road\nPortsmouth",
    "business_phone": "555-0100",
    "business_email": "hello@northwind.example",
    "business_website": "northwind.example",
    "logo_path": "",
    "customer_name": "Ada Lovelace",
    "customer_address": "12 Analytical Street",
    "customer_phone": "555-0199",
    "customer_email": "ada@example.com",
    "currency_symbol": "$",
    "subtotal": 250.0,
    "tax_rate": 10.0,
    "tax_amount": 25.0,
    "discount": 0.0,
    "total": 275.0,
    "amount_paid": 75.0,
    "balance_due": 200.0,
    "status": "Partial",
    "notes": "Thanks!",
    "payment_terms": "Net 30"
  },
  "items": [
    {
      "description": "Consulting",
      "unit_price": 100.0,
      "quantity": 2.0,
      "line_total": 200.0,
      "receipt_number": "R-1"
    },
    {
      "description": "Travel",
      "unit_price": 50.0,
      "quantity": 1.0,
      "line_total": 50.0,
      "receipt_number": ""
    }
  ]
})";

}  // namespace tallyforge::testing

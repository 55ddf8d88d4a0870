// The command line of tallyforge-cli: which command to run, on which database, with which
// arguments. Everything is checked here, before the store or any file is touched, so a
// usage error never leaves anything written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exporters/einvoice_document.h"
#include "invoice_documents.h"

namespace tallyforge::cli {

// A command line that does not fit the interface; the message says what is wrong, and
// `command` names the command whose usage line applies (empty for the program's own).
class UsageError : public std::runtime_error {
public:
    UsageError(const std::string& message, std::string command)
        : std::runtime_error(message), command_(std::move(command)) {}
    const std::string& command() const { return command_; }

private:
    std::string command_;
};

inline constexpr int MAX_JOBS = 64;

struct Invocation {
    std::string command;                            // empty when only help was asked for
    bool help = false;                              // --help, alone or after a command
    bool version = false;                 // --version
    std::optional<std::string> database;  // --db LOCATION: a file path or a server URI

    // Positional arguments in the order given: input and output files, a date.
    std::vector<std::string> arguments;
    // The invoice an id names: the ID of show, export, mark-paid and delete, --id of import,
    // --invoice of audit list; the PAYMENT_ID of unpay.
    std::optional<std::int64_t> invoice_id;
    // The writer that OUTPUT's extension chooses (render and export), or --format.
    std::optional<DocumentKind> output_kind;
    // --einvoice KIND of render and export: an e-invoice in place of the extension's writer.
    std::optional<exporters::EinvoiceKind> einvoice;
    // --recompute of import and render: the totals reckoned from the lines, not taken as given.
    bool recompute = false;
    // --language of render and export: the one document written in this language (en, de, fr)
    // instead of the invoice's own.
    std::optional<std::string> language;
    // The ids of issue, in the order given.
    std::vector<std::int64_t> invoice_ids;
    // --state of list: draft, issued or cancelled.
    std::optional<std::string> state;
    // --type of list: invoice or credit_note.
    std::optional<std::string> type;
    // --line POSITION=QUANTITY pairs of credit (1-based positions, each once), and its --issue.
    std::vector<std::pair<int, double>> credit_lines;
    bool issue_credit = false;
    std::string search;
    std::string status = "All";
    int limit = 8;
    // --jobs N of export-all; nothing means one per processor core.
    std::optional<int> jobs;
    // --set KEY=VALUE pairs in the order given; keys are settings columns or e-invoicing
    // settings.
    std::vector<std::pair<std::string, std::string>> settings;
    // The options of pay and import-payments as given (name without dashes, value; "" for a
    // flag), checked by the command.
    std::map<std::string, std::string> payment_options;
};

// `args` are the program's arguments without the program name. Throws UsageError.
Invocation parse_arguments(const std::vector<std::string>& args);

// The one-line usage of a command ("usage: tallyforge-cli [--db LOCATION] show ID"), or of the
// program when `command` is empty or unknown.
std::string usage_line(const std::string& command);
// The full help: the program's, or one command's with its options.
std::string help_text(const std::string& command);

}  // namespace tallyforge::cli

// Reading the command line with Qt's parser: the program's own options up to the command
// name, then the command's options and arguments, which are checked and typed here.
#include "arguments.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "core/database.h"
#include "core/document_settings.h"
#include "core/window_language.h"
#include "exporters/einvoice_exporter.h"

namespace tallyforge::cli {
namespace {

// The name placed first in every list handed to QCommandLineParser, which takes that first entry
// as the program's own name and not as an argument; it also heads every usage line.
constexpr const char* PROGRAM = "tallyforge-cli";

// One option of a command, as the parser and the help text both see it. A null or empty value_name
// marks a flag without a value: make_option, takes_value and help_text each test for both cases.
struct OptionSpec {
    const char* name;
    const char* value_name;
    const char* description;
};

// The shared specs below are copied into the per-command arrays, so one option can appear under
// several commands with the same name and text.
constexpr OptionSpec ID_OPTION = {"id", "ID",
                                  "store over the invoice with this id instead of adding one"};
constexpr OptionSpec SEARCH_OPTION = {
    "search", "TEXT", "keep invoices whose number, customer, date or status contains TEXT"};
constexpr OptionSpec STATUS_OPTION = {"status", "STATUS",
                                      "keep invoices with exactly this status (Draft, Unpaid, "
                                      "Partial, Paid, Overdue, Void); All keeps every one"};
constexpr OptionSpec LIMIT_OPTION = {"limit", "N", "at most N invoices (8 unless given)"};
constexpr OptionSpec CUSTOMER_SEARCH_OPTION = {
    "search", "TEXT", "keep customers whose name, e-mail or phone contains TEXT"};
constexpr OptionSpec SET_OPTION = {"set", "KEY=VALUE",
                                   "store VALUE in the setting KEY; may be repeated"};

constexpr OptionSpec EINVOICE_OPTION = {
    "einvoice", "KIND",
    "write an e-invoice instead: xrechnung-cii, xrechnung-ubl or peppol-ubl (OUTPUT ends in "
    ".xml) or factur-x (OUTPUT ends in .pdf)"};

// An empty value name makes this a flag: it is set or not, and read_command stores only whether it
// was given.
constexpr OptionSpec RECOMPUTE_OPTION = {
    "recompute", "",
    "reckon every line total, the subtotal, tax, total, balance and status from the lines, "
    "their VAT rates and the allowances and charges, instead of taking them as given"};
constexpr OptionSpec LANGUAGE_OPTION = {
    "language", "en|de|fr",
    "write the document in this language instead of the invoice's own document language"};
// The option lists of render, export and import; COMMANDS refers to these arrays through spans, so
// their order is also the order in which help_text lists the options.
constexpr OptionSpec RENDER_OPTIONS[] = {EINVOICE_OPTION, RECOMPUTE_OPTION, LANGUAGE_OPTION};
constexpr OptionSpec EXPORT_OPTIONS[] = {EINVOICE_OPTION, LANGUAGE_OPTION};
constexpr OptionSpec IMPORT_OPTIONS[] = {ID_OPTION, RECOMPUTE_OPTION};

constexpr OptionSpec STATE_OPTION = {"state", "STATE",
                                     "keep invoices in this document state: draft, issued or "
                                     "cancelled"};
constexpr OptionSpec INVOICE_OPTION = {"invoice", "ID", "only the events of the invoice ID"};
constexpr OptionSpec TYPE_OPTION = {"type", "TYPE",
                                    "keep documents of this type: invoice or credit_note"};
// line takes a value and may be given several times, since read_command reads all its values.
// issue has a null value name and is therefore a plain flag.
constexpr OptionSpec CREDIT_OPTIONS[] = {
    {"line", "POSITION=QUANTITY",
     "credit QUANTITY of the invoice's line POSITION (1 is its first line); may be repeated; "
     "without it, the whole invoice"},
    {"issue", nullptr, "issue the credit note at once and print its number after its id"}};

constexpr OptionSpec PAY_OPTIONS[] = {
    {"date", "YYYY-MM-DD", "the day the payment came in (today unless given)"},
    {"method", "transfer|cash|card|direct-debit|other", "how it was paid (transfer unless given)"},
    {"reference", "TEXT", "the payment's reference"}};
// apply is a flag; the column options take a value each. read_command stores them by name without
// checking them.
constexpr OptionSpec IMPORT_PAYMENTS_OPTIONS[] = {
    {"apply", "", "record the exact matches as payments, then print what was left"},
    {"date-column", "NAME", "a CSV statement's column of booking dates (YYYY-MM-DD)"},
    {"amount-column", "NAME", "a CSV statement's column of amounts (credits above 0)"},
    {"reference-column", "NAME", "a CSV statement's column of remittance texts"},
    {"counterparty-column", "NAME", "a CSV statement's column of payers' names"},
    {"entry-column", "NAME", "a CSV statement's column of the bank's entry references"}};

constexpr OptionSpec LIST_OPTIONS[] = {SEARCH_OPTION, STATUS_OPTION};
constexpr OptionSpec LIST_STATE_OPTIONS[] = {SEARCH_OPTION, STATUS_OPTION, STATE_OPTION,
                                             TYPE_OPTION};
// format is read in read_command: an e-invoice kind is tried first, and any other text must name a
// plain file kind. jobs is bounded by read_jobs.
constexpr OptionSpec EXPORT_ALL_OPTIONS[] = {
    {"format", "pdf|xlsx|csv|json|xrechnung-cii|xrechnung-ubl|peppol-ubl|factur-x",
     "the kind of file written for each invoice (pdf unless given); an e-invoice kind checks "
     "each invoice first and reports the ones it refuses"},
    SEARCH_OPTION,
    STATUS_OPTION,
    {"jobs", "N", "write N files at a time (one per processor core unless given)"}};

// One command: its name, its help texts, the bounds on the number of positional arguments, and its
// options. The three indices default to -1, meaning none. read_command uses id_argument to read a
// positive id and output_argument to choose the file kind from the extension.
struct CommandSpec {
    const char* name;
    const char* synopsis;
    const char* summary;
    int min_arguments;
    int max_arguments;
    std::span<const OptionSpec> options = {};
    int id_argument = -1;          // which positional argument is an invoice id
    int output_argument = -1;      // which positional argument is an invoice document to write
    bool register_output = false;  // the first argument is an .xlsx register
};

// clang-format off
const CommandSpec COMMANDS[] = {
    {"render", "INPUT.json OUTPUT [--einvoice KIND] [--recompute] [--language LANGUAGE]", "write an invoice file from an invoice JSON file",
     2, 2, RENDER_OPTIONS, -1, 1},
    {"import", "INPUT.json [--id ID] [--recompute]", "store the invoice of INPUT.json; print its id",
     1, 1, IMPORT_OPTIONS},
    {"show", "ID", "print the stored invoice and its items as JSON",
     1, 1, {}, 0},
    {"export", "ID OUTPUT [--einvoice KIND] [--language LANGUAGE]", "write the stored invoice ID to OUTPUT",
     2, 2, EXPORT_OPTIONS, 0, 1},
    {"list", "[--search TEXT] [--status STATUS] [--state STATE] [--type TYPE]", "print the invoice list (full form) as JSON",
     0, 0, LIST_STATE_OPTIONS},
    {"recent", "[--limit N]", "print the recent invoices (short form) as JSON",
     0, 0, std::span(&LIMIT_OPTION, 1)},
    {"customers", "[--search TEXT]", "print the customer lookup as JSON",
     0, 0, std::span(&CUSTOMER_SEARCH_OPTION, 1)},
    {"metrics", "", "print the dashboard figures as JSON",
     0, 0},
    {"next-number", "[DATE]", "print the proposed invoice number for DATE (YYYY-MM-DD, default today)",
     0, 1},
    {"mark-paid", "ID", "mark the stored invoice ID as paid in full",
     1, 1, {}, 0},
    {"pay", "ID AMOUNT [--date YYYY-MM-DD] [--method METHOD] [--reference TEXT]",
     "record a payment of AMOUNT on the stored invoice ID; print the payment's id",
     2, 2, PAY_OPTIONS, 0},
    {"payments", "ID", "print the payments of the stored invoice ID as JSON",
     1, 1, {}, 0},
    {"unpay", "PAYMENT_ID", "remove the payment PAYMENT_ID recorded by mistake",
     1, 1},
    {"import-payments", "STATEMENT [--apply]",
     "match the credits of a bank statement (camt.053, camt.054 or CSV) to open invoices; print the proposals as JSON",
     1, 1, IMPORT_PAYMENTS_OPTIONS},
    {"delete", "ID", "delete the stored invoice ID with its items",
     1, 1, {}, 0},
    {"issue", "ID...", "issue the drafts ID... in order: assign each its final number and make it final; print ID NUMBER per invoice",
     1, 100000, {}, 0},
    {"credit", "ID [--line POSITION=QUANTITY]... [--issue]", "make a credit note for the issued invoice ID (the whole invoice, or the lines given); print its id, and its number with --issue",
     1, 1, CREDIT_OPTIONS, 0},
    {"audit", "verify | list [--invoice ID]", "check the trail's hash chain and the issued invoices against it, or print the trail as JSON",
     1, 1, std::span(&INVOICE_OPTION, 1)},
    {"register", "OUTPUT.xlsx [--search TEXT] [--status STATUS]", "write the invoice list as an Excel register",
     1, 1, LIST_OPTIONS, -1, -1, true},
    {"export-all", "DIR [--format KIND] [--search TEXT] [--status STATUS] [--jobs N]",
     "write every listed invoice into DIR, one file each, named after its number",
     1, 1, EXPORT_ALL_OPTIONS},
    {"settings", "[--set KEY=VALUE]...", "store the given settings, then print the settings row as JSON",
     0, 0, std::span(&SET_OPTION, 1)},
    {"backup", "FILE", "copy the database into FILE",
     1, 1},
    {"restore", "FILE", "replace the database with the backup FILE",
     1, 1},
};
// clang-format on

const CommandSpec* find_command(const std::string& name) {
    // A linear search by exact name, with null for an unknown name. parse_arguments refuses an
    // unknown name first, so its later dereference always finds a spec.
    const auto it = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                 [&](const CommandSpec& c) { return name == c.name; });
    return it == std::end(COMMANDS) ? nullptr : &*it;
}

bool looks_like_negative_number(const QString& arg) {
    bool ok = false;
    return arg.size() > 1 && arg.front() == u'-' && (arg.toDouble(&ok), ok);
}

// The option parser reads "-5" as an unknown option "5". A negative number that is no option's
// value is a positional argument (pay's AMOUNT, an ID that the command then refuses): from the
// first such one on, the positional arguments go after "--", in their order, which the parser
// keeps positional, and the command's own checks judge them.
QStringList with_negative_numbers_positional(const QStringList& args, const CommandSpec& spec) {
    // Only the "--name" form without "=" of an option that has a value name counts. The argument
    // after it is then that option's value and stays in place, even when it is negative, as in
    // "--reference -5".
    const auto takes_value = [&](const QString& arg) {
        if (!arg.startsWith(QStringLiteral("--")) || arg.contains(u'=')) return false;
        const QString name = arg.mid(2);
        return std::any_of(spec.options.begin(), spec.options.end(), [&](const OptionSpec& o) {
            return name == QString::fromUtf8(o.name) && o.value_name && *o.value_name;
        });
    };
    // Example for pay: "7 -5 --method cash". "7" goes to before. "-5" starts the moving and goes
    // to after. "--method cash" stays in before. The result is "7 --method cash -- -5", and the
    // positional arguments still come out in the order 7, -5.
    QStringList before;
    QStringList after;
    bool moving = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // An explicit "--" already makes everything after it positional. Those arguments are
        // appended after any moved ones, so their order is kept.
        if (arg == QStringLiteral("--")) {
            after += args.mid(i + 1);
            break;
        }
        // A value option given as the last argument is left alone, so the parser itself reports
        // the missing value.
        if (takes_value(arg) && i + 1 < args.size()) {
            before << arg << args[++i];
            continue;
        }
        const bool negative = looks_like_negative_number(arg);
        // Flags and options such as "-x" or "--apply" are not positional and stay in before, so
        // the parser still reads them as options. Once moving has started, every positional
        // argument moves, so "-5 7" stays in that order.
        const bool positional = negative || !arg.startsWith(u'-') || arg == QStringLiteral("-");
        moving = moving || negative;
        (moving && positional ? after : before) << arg;
    }
    // Without a negative number the list is returned as it was, including any "--" it already
    // held.
    if (!moving) return args;
    return before << QStringLiteral("--") << after;
}

// Both the program's parser and each command's parser get this option, so "-h" and "--help" work
// before and after the command name.
QCommandLineOption help_option() {
    return QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
}

// The parser gets no description, because help_text writes the help itself from the same
// OptionSpec.
QCommandLineOption make_option(const OptionSpec& spec) {
    if (!spec.value_name || !*spec.value_name)
        return QCommandLineOption(QString::fromUtf8(spec.name));
    return QCommandLineOption(QString::fromUtf8(spec.name), QString(),
                              QString::fromUtf8(spec.value_name));
}

// Arguments travel through the parser as Latin-1, one character per byte, so that every
// byte comes back unchanged: a file name need not be valid UTF-8 to be found.
QString qt_text(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
// This reverses qt_text: each character came from a single byte, so toLatin1 gives back the bytes
// the user typed.
std::string text(const QString& s) { return s.toLatin1().toStdString(); }

std::string positive_id_text(const std::string& value) {
    return "ID must be a positive whole number (ids are 1, 2, 3 and so on), not '" + value + "'.";
}

// from_chars rejects a leading "+", spaces, trailing characters and values that do not fit in 64
// bits. So "12a", "+3", "0" and a 20-digit number are all refused, while "007" is read as 7.
std::int64_t read_id(const std::string& value, const std::string& command) {
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || id <= 0)
        throw UsageError(positive_id_text(value), command);
    return id;
}

// Unlike an id, a limit of 0 is accepted.
int read_limit(const std::string& value, const std::string& command) {
    int limit = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), limit);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || limit < 0)
        throw UsageError("--limit must be a whole number of 0 or more, not '" + value + "'.",
                         command);
    return limit;
}

// The accepted range is 1 to MAX_JOBS inclusive, and the message states that bound.
int read_jobs(const std::string& value, const std::string& command) {
    int jobs = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || jobs < 1 ||
        jobs > MAX_JOBS)
        throw UsageError("--jobs must be a whole number from 1 to " + std::to_string(MAX_JOBS) +
                             ", not '" + value + "'.",
                         command);
    return jobs;
}

// The kind name is turned into a file name ("pdf" becomes "x.pdf") so that the extension rules of
// document_kind decide. read_command calls this only after einvoice_kind has refused the value.
DocumentKind read_format(const std::string& value, const std::string& command) {
    if (const auto kind = document_kind("x." + value)) return *kind;
    throw UsageError(
        "--format must be pdf, xlsx, csv, json, xrechnung-cii, xrechnung-ubl, "
        "peppol-ubl or factur-x, not '" +
            value + "'.",
        command);
}

// The e-invoicing and the documents' settings, kept beside the eleven.
bool is_further_setting(const std::string& key) {
    // A key is further when its name matches an entry of either key table.
    const auto named = [&](const auto& k) { return k.name == key; };
    return std::any_of(EINVOICE_SETTING_KEYS.begin(), EINVOICE_SETTING_KEYS.end(), named) ||
           std::any_of(DOCUMENT_SETTING_KEYS.begin(), DOCUMENT_SETTING_KEYS.end(), named);
}

// In the order in which `settings` prints them: the eleven, then the e-invoicing settings,
// then the documents' settings.
std::string settings_keys() {
    // The first key is written without a leading comma, and every later key is joined with ", ".
    std::string keys;
    for (std::string_view key : database::SETTINGS_KEYS)
        keys += (keys.empty() ? "" : ", ") + std::string(key);
    for (const auto& key : EINVOICE_SETTING_KEYS) keys += ", " + std::string(key.name);
    for (const auto& key : DOCUMENT_SETTING_KEYS) keys += ", " + std::string(key.name);
    // The four keys that read_setting accepts outside the tables close the list, in the same order
    // of mention as there.
    return keys + ", number_pattern, credit_note_pattern, language, payment_code";
}

std::pair<std::string, std::string> read_setting(const std::string& pair,
                                                 const std::string& command) {
    // The pair is split at the first "=", so a value may itself contain "=": "a=b=c" gives the key
    // "a" and the value "b=c".
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos)
        throw UsageError("--set needs KEY=VALUE, not '" + pair + "'.", command);
    std::string key = pair.substr(0, equals);
    // The base keys are those that to_settings_input yields for a default SettingsRecord. A key is
    // accepted if it is one of these, one of the further keys, or one of the four named keys.
    if (!database::to_settings_input(SettingsRecord{}).contains(key) && !is_further_setting(key) &&
        key != "number_pattern" && key != "credit_note_pattern" && key != "payment_code" &&
        key != "language")
        throw UsageError("unknown setting '" + key + "'; the settings are " + settings_keys() + ".",
                         command);
    std::string value = pair.substr(equals + 1);
    // Only payment_code, language and paper_size have their values checked here. Every other value
    // is passed on as typed, and may be empty.
    if (key == "payment_code" && value != "on" && value != "off")
        throw UsageError("payment_code must be on or off, not '" + value + "'.", command);
    if (key == "language" && !database::is_window_language(value))
        throw UsageError("language must be system, en, de or fr, not '" + value + "'.", command);
    if (key == "paper_size" && !paper_size_value(value))
        throw UsageError("paper_size must be letter or a4, not '" + value + "'.", command);
    return {std::move(key), std::move(value)};
}

// POSITION=QUANTITY of credit's --line: a line number from 1 and a quantity above 0, each
// line once.
std::pair<int, double> read_credit_line(const std::string& pair,
                                        const std::vector<std::pair<int, double>>& before,
                                        const std::string& command) {
    // Without an "=", position becomes the whole text and the npos test below refuses it before
    // the quantity part is used.
    const std::size_t equals = pair.find('=');
    const std::string position = pair.substr(0, equals);
    int line = 0;
    const auto [end, ec] =
        std::from_chars(position.data(), position.data() + position.size(), line);
    if (equals == std::string::npos || position.empty() || ec != std::errc() ||
        end != position.data() + position.size() || line < 1)
        throw UsageError("--line needs POSITION=QUANTITY with a line number from 1, not '" + pair +
                             "'.",
                         command);
    const std::string quantity_text = pair.substr(equals + 1);
    double quantity = 0.0;
    const auto [qend, qec] = std::from_chars(
        quantity_text.data(), quantity_text.data() + quantity_text.size(), quantity);
    // from_chars accepts "inf" and "nan". The !(quantity > 0.0) test refuses NaN and any value of
    // 0 or below, and isfinite refuses infinity.
    if (quantity_text.empty() || qec != std::errc() ||
        qend != quantity_text.data() + quantity_text.size() || !(quantity > 0.0) ||
        !std::isfinite(quantity))
        throw UsageError("--line " + position + " needs a quantity above 0, not '" +
                             quantity_text + "'.",
                         command);
    for (const auto& [given, q] : before)
        if (given == line)
            throw UsageError("--line " + position + " is given twice.", command);
    return {line, quantity};
}

// Fills the typed fields of `inv` from the command's parsed options and arguments.
void read_command(const CommandSpec& spec, const QCommandLineParser& parser, Invocation& inv) {
    // The steps run in this order: count the positional arguments, type the ids and the output
    // file, then read each option of the spec. So a bad argument count is reported before any bad
    // option value.
    const std::string& command = inv.command;
    for (const QString& a : parser.positionalArguments()) inv.arguments.push_back(text(a));
    const int count = static_cast<int>(inv.arguments.size());
    if (count < spec.min_arguments) throw UsageError("missing arguments.", command);
    // The first argument past the bound sits at index max_arguments. For example, "show 5 6"
    // reports '6'.
    if (count > spec.max_arguments)
        throw UsageError("unexpected argument '" + inv.arguments[spec.max_arguments] + "'.",
                         command);

    // issue also sets id_argument to 0, so its first id is read both here and in the loop that
    // collects every id into invoice_ids.
    if (spec.id_argument >= 0) inv.invoice_id = read_id(inv.arguments[spec.id_argument], command);
    if (command == "issue")
        for (const std::string& id : inv.arguments) inv.invoice_ids.push_back(read_id(id, command));
    // audit takes exactly one argument, so arguments[0] exists here.
    if (command == "audit" && inv.arguments[0] != "verify" && inv.arguments[0] != "list")
        throw UsageError("audit takes verify or list, not '" + inv.arguments[0] + "'.", command);
    // The parser is asked only about options this command registered. Only render and export carry
    // einvoice, and both have an output_argument, which their exact count of two arguments makes
    // valid.
    const bool takes_einvoice =
        std::any_of(spec.options.begin(), spec.options.end(),
                    [](const OptionSpec& o) { return std::string_view(o.name) == "einvoice"; });
    if (takes_einvoice && parser.isSet(QStringLiteral("einvoice"))) {
        const std::string kind = text(parser.value(QStringLiteral("einvoice")));
        inv.einvoice = exporters::einvoice_kind(kind);
        if (!inv.einvoice)
            throw UsageError("--einvoice must be xrechnung-cii, xrechnung-ubl, peppol-ubl or "
                             "factur-x, not '" +
                                 kind + "'.",
                             command);
        // The e-invoice kind fixes the extension, which is compared in lower case: factur-x needs
        // ".pdf" and the XML kinds need ".xml".
        if (lower_extension(inv.arguments[spec.output_argument]) != exporters::einvoice_extension(*inv.einvoice))
            throw UsageError("OUTPUT of --einvoice " + kind + " must end in " +
                                 std::string(exporters::einvoice_extension(*inv.einvoice)) + ".",
                             command);
    } else if (spec.output_argument >= 0) {
        // Without --einvoice, the output's own extension chooses the plain writer, and an unknown
        // extension is refused.
        inv.output_kind = document_kind(inv.arguments[spec.output_argument]);
        if (!inv.output_kind)
            throw UsageError("OUTPUT must end in .pdf, .xlsx, .csv or .json.", command);
    }
    if (spec.register_output && document_kind(inv.arguments[0]) != DocumentKind::xlsx)
        throw UsageError("OUTPUT.xlsx must end in .xlsx.", command);

    // This gives no value for options outside this command's spec or not given. For a given flag
    // it gives the parser's value, which is empty, so has_value still marks the flag as set.
    const auto value_of = [&](const char* name) -> std::optional<std::string> {
        const QString key = QString::fromUtf8(name);
        const auto has = std::any_of(spec.options.begin(), spec.options.end(),
                                     [&](const OptionSpec& o) { return key == o.name; });
        if (!has || !parser.isSet(key)) return std::nullopt;
        return text(parser.value(key));
    };
    // import's --id fills the same invoice_id field that id_argument fills for other commands.
    if (const auto id = value_of("id")) inv.invoice_id = read_id(*id, command);
    inv.recompute = value_of("recompute").has_value();
    if (const auto search = value_of("search")) inv.search = *search;
    if (const auto status = value_of("status")) inv.status = *status;
    if (const auto state = value_of("state")) {
        if (*state != "draft" && *state != "issued" && *state != "cancelled")
            throw UsageError("--state must be draft, issued or cancelled, not '" + *state + "'.",
                             command);
        inv.state = *state;
    }
    if (const auto type = value_of("type")) {
        if (*type != "invoice" && *type != "credit_note")
            throw UsageError("--type must be invoice or credit_note, not '" + *type + "'.",
                             command);
        inv.type = *type;
    }
    // Each --line value is checked against the lines read before it, in the order given.
    if (value_of("line"))
        for (const QString& pair : parser.values(QStringLiteral("line")))
            inv.credit_lines.push_back(read_credit_line(text(pair), inv.credit_lines, command));
    if (command == "credit") inv.issue_credit = parser.isSet(QStringLiteral("issue"));
    // audit always has exactly one argument, so arguments[0] is "verify" or "list" by now.
    if (const auto invoice = value_of("invoice")) {
        if (inv.arguments[0] != "list")
            throw UsageError("--invoice goes with audit list.", command);
        inv.invoice_id = read_id(*invoice, command);
    }
    if (const auto limit = value_of("limit")) inv.limit = read_limit(*limit, command);
    // e-invoice kinds are tried first, so a value like "factur-x" sets einvoice and leaves
    // output_kind unset.
    if (const auto format = value_of("format")) {
        // An e-invoice kind writes its own files; the plain writers are chosen by extension.
        if (const auto kind = exporters::einvoice_kind(*format))
            inv.einvoice = kind;
        else
            inv.output_kind = read_format(*format, command);
    }
    if (const auto jobs = value_of("jobs")) inv.jobs = read_jobs(*jobs, command);
    if (const auto language = value_of("language")) {
        if (!is_document_language(*language))
            throw UsageError("--language must be en, de or fr, not '" + *language + "'.", command);
        inv.language = *language;
    }
    // unpay's payment id goes into invoice_id and is held to the same positive-number rule as an
    // invoice id.
    if (command == "unpay") inv.invoice_id = read_id(inv.arguments[0], command);
    // For pay and import-payments, each option that was given is stored by name as raw text. Date,
    // method and column names are not checked here.
    for (const OptionSpec& o : spec.options)
        if ((command == "pay" || command == "import-payments") && parser.isSet(o.name))
            inv.payment_options[o.name] = text(parser.value(o.name));
    // Settings are kept in the order given. read_setting refuses the first bad pair and leaves the
    // rest unread.
    if (value_of("set"))
        for (const QString& pair : parser.values(QStringLiteral("set")))
            inv.settings.push_back(read_setting(text(pair), command));
}

}  // namespace

// Parsing happens in two passes. The first reads the program's own options up to the command name;
// the second reads the rest against that command's spec. Arguments pass through Latin-1 so their
// bytes survive both passes.
Invocation parse_arguments(const std::vector<std::string>& args) {
    QStringList list{QString::fromUtf8(PROGRAM)};
    for (const std::string& a : args) list << qt_text(a);

    // The program's options end at the command's name; what follows is the command's.
    QCommandLineParser program;
    // After the first positional argument, which is the command name, everything is kept
    // positional. So the command's options never meet the program parser, which would refuse them
    // as unknown.
    program.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption db(QStringLiteral("db"), QString(), QStringLiteral("LOCATION"));
    program.addOption(db);
    program.addOption(help_option());
    const QCommandLineOption version(QStringLiteral("version"));
    program.addOption(version);
    // This catches errors in the program's own options before the command, for example an unknown
    // "--foo" or "--db" without a value.
    if (!program.parse(list)) throw UsageError(text(program.errorText()), "");

    Invocation inv;
    // --version is checked before the command name, so no command is needed and none is checked.
    if (program.isSet(version)) {
        inv.version = true;
        return inv;
    }
    if (program.isSet(db)) {
        // An empty value such as "--db=" is refused here, since the parser accepts it as given.
        if (program.value(db).isEmpty()) throw UsageError("--db needs a file path or a postgresql:// URI.", "");
        inv.database = text(program.value(db));
    }
    QStringList rest = program.positionalArguments();
    if (!rest.isEmpty()) {
        // The command name is checked before help is handled, so "frob --help" is refused as an
        // unknown command.
        inv.command = text(rest.takeFirst());
        if (!find_command(inv.command))
            throw UsageError("unknown command '" + inv.command + "'.", "");
    }
    // Program-level help returns with the command name filled in, if one was given, so the help
    // can be a command's own.
    if (program.isSet(QStringLiteral("help"))) {
        inv.help = true;
        return inv;
    }
    if (inv.command.empty()) throw UsageError("no command given.", "");

    // find_command cannot return null here: a non-empty command name was already checked when it
    // was taken.
    const CommandSpec& spec = *find_command(inv.command);
    QCommandLineParser parser;
    parser.addOption(help_option());
    for (const OptionSpec& o : spec.options) parser.addOption(make_option(o));
    // The negative numbers are moved before the program name is put back, so that name is never
    // counted as a positional argument.
    rest = with_negative_numbers_positional(rest, spec);
    rest.prepend(QString::fromUtf8(PROGRAM));
    if (!parser.parse(rest)) throw UsageError(text(parser.errorText()), inv.command);
    // A command's --help returns before read_command, so missing or bad arguments are not reported
    // alongside it.
    if (parser.isSet(QStringLiteral("help"))) {
        inv.help = true;
        return inv;
    }
    read_command(spec, parser, inv);
    return inv;
}

std::string usage_line(const std::string& command) {
    const std::string head = std::string("usage: ") + PROGRAM + " [--db LOCATION] ";
    const CommandSpec* spec = find_command(command);
    // An empty or unknown command name gives the general form.
    if (!spec) return head + "COMMAND [ARGS]";
    std::string line = head + spec->name;
    // An empty synopsis, as for metrics, leaves no trailing space.
    if (*spec->synopsis) line += std::string(" ") + spec->synopsis;
    return line;
}

std::string help_text(const std::string& command) {
    std::string out = usage_line(command) + "\n\n";
    // A known command gets its usage line, summary and options. The extension note is shown only
    // for commands that write an invoice document, and the key list only for settings.
    if (const CommandSpec* spec = find_command(command)) {
        out += std::string(spec->summary) + ".\n";
        if (!spec->options.empty()) {
            out += "\nOptions:\n";
            for (const OptionSpec& o : spec->options)
                out += "  --" + std::string(o.name) +
                       (o.value_name && *o.value_name ? " " + std::string(o.value_name) : "") +
                       "\n      " + o.description + "\n";
        }
        if (spec->output_argument >= 0)
            out += "\nOUTPUT's extension chooses the file: .pdf, .xlsx, .csv or .json; with\n"
                   "--einvoice, OUTPUT ends in .xml (.pdf for factur-x). The seller's data are\n"
                   "the e-invoicing settings; an invoice that lacks any datum is refused with\n"
                   "one line per datum.\n";
        if (std::string(spec->name) == "settings")
            out += "\nKEY is one of: " + settings_keys() + ".\n";
        return out;
    }
    // Without a known command, the usage line is built again in the general form, followed by
    // every command in table order and the program's own options.
    out = std::string("usage: ") + PROGRAM + " [--db LOCATION] COMMAND [ARGS]\n\nCommands:\n";
    for (const CommandSpec& c : COMMANDS)
        out += "  " + std::string(c.name) + (*c.synopsis ? " " : "") + c.synopsis + "\n      " +
               c.summary + "\n";
    out +=
        "\nOptions:\n"
        "  --db LOCATION  use the database file LOCATION, or the shared books on a PostgreSQL\n"
        "               server (postgresql://user@host/books)\n"
        "  --help         show this help; COMMAND --help shows a command's own\n"
        "  --version      print the program's name and version\n"
        "\nBooks: the companion opens the books the window opens: --db LOCATION, else the\n"
        "environment variable TALLYFORGE_DATABASE, else the choice saved by the window's\n"
        "\"Books\" card (books.conf in the data folder), else the program's own file. A\n"
        "location that holds a password is refused: keep it in ~/.pgpass or PGPASSWORD.\n"
        "\nExit status: 0 on success, 1 on a failure (the reason on standard error),\n"
        "2 on a usage error.\n";
    return out;
}

}  // namespace tallyforge::cli

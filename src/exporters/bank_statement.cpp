// camt is read with QXmlStreamReader, element by element; the CSV with a small reader of
// quoted fields.
#include "exporters/bank_statement.h"

#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/numbering.h"

namespace tallyforge::exporters {
namespace {

using payment_matching::Credit;

// Opening of the error sentences for input that is not a readable statement.
constexpr const char* NOT_A_STATEMENT = "The file is not a bank statement this program reads: ";

std::string text(const QString& s) { return s.trimmed().toStdString(); }

// "camt.053.001.08" from the document's namespace, or empty.
std::string message_name(const QString& ns) {
    // Takes the last segment of the namespace. For example,
    // "urn:iso:std:iso:20022:tech:xsd:camt.053.001.08" gives "camt.053.001.08"; any other ending
    // gives empty.
    static const QRegularExpression name(QStringLiteral("(camt\\.\\d{3}\\.\\d{3}\\.\\d{2})$"));
    const auto m = name.match(ns);
    return m.hasMatch() ? m.captured(1).toStdString() : std::string();
}

void require_readable_version(const std::string& name) {
    // Accepts 053 or 054, variant 001, versions 02 to 08. "camt.053.001.08" passes, while
    // "camt.052.001.08" and "camt.053.001.09" fail.
    static const QRegularExpression readable(QStringLiteral("^camt\\.05[34]\\.001\\.0[2-8]$"));
    // An empty name means the root element had no camt namespace.
    if (name.empty())
        throw UserError(std::string(NOT_A_STATEMENT) +
                        "it is XML, but no ISO 20022 camt.053 or camt.054 message.");
    if (!readable.match(QString::fromStdString(name)).hasMatch())
        throw UserError("The file is a " + name +
                        " message; this program reads camt.053 and camt.054 statements of the "
                        "versions .001.02 to .001.08. Nothing was recorded.");
}

// The whole text must parse. "12.50" gives 12.5, but "12,50" stops at the comma (2 of 5 characters
// used) and is refused. Values stod accepts but that are not finite are refused as well. An empty
// text makes stod throw, leaving used at 0, which equals its length, so it passes as 0.
double amount_of(const std::string& digits) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(digits, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != digits.size() || !std::isfinite(value))
        throw UserError(std::string(NOT_A_STATEMENT) + "the amount \"" + digits +
                        "\" is no number.");
    return value;
}

// An entry as it is read, until its end says whether it is a booked credit.
struct Entry {
    // Filled field by field while the Ntry is open.
    Credit credit;
    std::string indicator;  // CRDT or DBIT
    std::string status;     // BOOK, PDBG, INFO ...
    bool reversal = false;
    // The first AcctSvcrRef found under Refs. It becomes the entry reference only when the entry
    // has none of its own.
    std::string transaction_reference;
};

// Joins with one space and skips empty parts: "INV-1" then "paid" gives "INV-1 paid".
void append(std::string& to, const std::string& more) {
    if (more.empty()) return;
    to += (to.empty() ? "" : " ") + more;
}

}  // namespace

BankStatement read_camt(const std::string& bytes) {
    // fromRawData does not copy, so the reader reads `bytes` in place; `bytes` lives for the whole
    // call.
    QXmlStreamReader xml(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    BankStatement out;
    // Local names of the open elements, from the root to the current one.
    std::vector<QString> path;
    std::optional<Entry> entry;
    std::string name;
    // True when the innermost open elements end with `tail`. [..., Ntry, Amt] matches {"Ntry",
    // "Amt"}, but [..., Ntry, NtryDtls, TxDtls, Amt] does not, so transaction-level amounts are
    // ignored.
    const auto under = [&](std::initializer_list<const char*> tail) {
        if (path.size() < tail.size()) return false;
        auto it = path.end() - static_cast<std::ptrdiff_t>(tail.size());
        for (const char* t : tail)
            if (*it++ != QLatin1String(t)) return false;
        return true;
    };
    // True when the element is open at any depth, not only as the innermost one.
    const auto inside = [&](const char* element) {
        return std::find(path.begin(), path.end(), QLatin1String(element)) != path.end();
    };
    QString chars;  // the text of the element being read, which may come in pieces
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The root element's namespace is checked before anything else is read, so an
            // unsupported message fails at once.
            if (path.empty()) {
                name = message_name(xml.namespaceUri().toString());
                require_readable_version(name);
            }
            path.push_back(xml.name().toString());
            chars.clear();
            if (under({"Ntry"})) entry.emplace();
            // An entry's currency comes from the Ccy attribute of its own Amt.
            if (entry && under({"Ntry", "Amt"}))
                entry->credit.currency = text(xml.attributes().value("Ccy").toString());
            continue;
        }
        if (token == QXmlStreamReader::Characters) {
            chars += xml.text();
            continue;
        }
        // Only element ends are handled below; every other token is skipped.
        if (token != QXmlStreamReader::EndElement) continue;
        const std::string value = text(chars);
        chars.clear();
        // An Acct/Ccy outside any entry sets the account currency.
        if (under({"Acct", "Ccy"}) && !entry) out.currency = value;
        // Empty texts are ignored, so an empty element never clears a value read earlier.
        if (entry && !value.empty()) {
            Credit& c = entry->credit;
            // The first matching branch wins. BookgDt always sets the date, while ValDt sets it
            // only while no date is set. Ntry/AcctSvcrRef overwrites the entry reference, while
            // NtryRef sets it only while it is empty. A date-time keeps its first ten characters.
            // A plain Sts and an Sts/Cd are both read. Both unstructured and structured remittance
            // texts are appended. The counterparty is the first Nm that has both Dbtr and
            // RltdPties open.
            if (under({"Ntry", "Amt"}))
                c.amount = amount_of(value);
            else if (under({"Ntry", "CdtDbtInd"}))
                entry->indicator = value;
            else if (under({"Ntry", "Sts"}) || under({"Ntry", "Sts", "Cd"}))
                entry->status = value;
            else if (under({"Ntry", "RvslInd"}))
                entry->reversal = value == "true";
            else if (under({"Ntry", "AcctSvcrRef"}))
                c.entry_reference = value;
            else if (under({"Ntry", "NtryRef"}) && c.entry_reference.empty())
                c.entry_reference = value;
            else if (under({"Refs", "AcctSvcrRef"}) && entry->transaction_reference.empty())
                entry->transaction_reference = value;
            else if (under({"Ntry", "BookgDt", "Dt"}) || under({"Ntry", "BookgDt", "DtTm"}))
                c.date = value.substr(0, 10);
            else if (under({"Ntry", "ValDt", "Dt"}) && c.date.empty())
                c.date = value.substr(0, 10);
            else if (under({"RmtInf", "Ustrd"}) || under({"CdtrRefInf", "Ref"}))
                append(c.remittance, value);
            else if (under({"Nm"}) && inside("Dbtr") && inside("RltdPties") &&
                     c.counterparty.empty())
                c.counterparty = value;
        }
        // At the Ntry's end, the entry is kept only as a credit (CRDT), not reversed, and with a
        // status other than PDNG or INFO; an entry without a status passes.
        if (entry && under({"Ntry"})) {
            Entry done = std::move(*entry);
            entry.reset();
            if (done.indicator == "CRDT" && !done.reversal && done.status != "PDNG" &&
                done.status != "INFO") {
                if (done.credit.entry_reference.empty())
                    done.credit.entry_reference = done.transaction_reference;
                // A kept credit without an ISO date aborts the whole read, so no partial statement
                // is returned.
                if (!numbering::is_iso_date(done.credit.date))
                    throw UserError(std::string(NOT_A_STATEMENT) + "an entry has no booking date.");
                // Amounts under half a cent are dropped: 0.004 rounds to 0 cents, while 0.005
                // rounds to 1 and is kept.
                if (std::round(done.credit.amount * 100.0) >= 1.0)
                    out.credits.push_back(std::move(done.credit));
            }
        }
        // Popped last so that under() above still sees the element that is closing.
        path.pop_back();
    }
    // Malformed XML is reported with the reader's line number.
    if (xml.hasError())
        throw UserError(std::string(NOT_A_STATEMENT) + xml.errorString().toStdString() + " (line " +
                        std::to_string(xml.lineNumber()) + "). Nothing was recorded.");
    if (name.empty()) throw UserError(std::string(NOT_A_STATEMENT) + "it holds no XML message.");
    // Credits in several currencies, or in another than the account's, are one statement's
    // only when all agree.
    for (const Credit& c : out.credits) {
        // Without an account currency, the first credit's currency is used. Credits without a
        // currency never conflict.
        if (out.currency.empty()) out.currency = c.currency;
        if (!c.currency.empty() && c.currency != out.currency)
            throw UserError("The statement holds credits in " + out.currency + " and in " +
                            c.currency +
                            "; this program reads statements in one currency. "
                            "Nothing was recorded.");
    }
    return out;
}

namespace {

// RFC 4180 fields: separated by `separator`, quoted with doubled quotes inside.
std::vector<std::vector<std::string>> csv_rows(const std::string& bytes, char separator) {
    // Starts with one open row, which the first field goes into.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            // Inside quotes, a doubled quote is a literal one, so "a""b" reads as a"b.
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            // Fields are trimmed after unquoting, so spaces at the ends of a quoted field are
            // removed too.
            rows.back().push_back(invoice_rules::trim(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // CRLF ends one row; a lone CR or LF also ends a row.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            rows.back().push_back(invoice_rules::trim(field));
            field.clear();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    if (quoted) throw UserError(std::string(NOT_A_STATEMENT) + "a quoted field never ends.");
    // Keeps a last field that has no line break after it.
    if (!field.empty() || !rows.back().empty()) rows.back().push_back(invoice_rules::trim(field));
    // Blank lines leave a row with no fields or one empty field; these are dropped.
    std::erase_if(
        rows, [](const auto& row) { return row.empty() || (row.size() == 1 && row[0].empty()); });
    return rows;
}

// "1234.56", "1,234.56", "1.234,56" or "1234,56"; the decimal mark is the last of '.' and ','
// when two digits or fewer follow it.
double csv_amount(std::string value) {
    // "1 234,56" becomes "1234,56".
    std::erase(value, ' ');
    const std::size_t mark = value.find_last_of(".,");
    std::string digits;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '.' || c == ',') {
            // Only the last mark with at most two digits after it becomes the decimal point; every
            // other mark is dropped. "1.234,56" gives "1234.56", "1,234" gives "1234", and "-12,5"
            // gives "-12.5".
            if (i == mark && value.size() - mark - 1 <= 2) digits += '.';
            continue;
        }
        digits += c;
    }
    return amount_of(digits);
}

// YYYY-MM-DD as it is, DD.MM.YYYY turned round.
std::string csv_date(const std::string& value) {
    if (numbering::is_iso_date(value)) return value;
    // DD.MM.YYYY is reordered to YYYY-MM-DD and checked again; anything else throws.
    if (value.size() == 10 && value[2] == '.' && value[5] == '.') {
        const std::string iso =
            value.substr(6, 4) + "-" + value.substr(3, 2) + "-" + value.substr(0, 2);
        if (numbering::is_iso_date(iso)) return iso;
    }
    throw UserError(std::string(NOT_A_STATEMENT) + "the date \"" + value +
                    "\" is neither YYYY-MM-DD nor DD.MM.YYYY.");
}

}  // namespace

BankStatement read_statement_csv(const std::string& bytes, const StatementColumns& columns) {
    // The four names must be given; the entry column is optional.
    if (columns.date.empty() || columns.amount.empty() || columns.reference.empty() ||
        columns.counterparty.empty())
        throw UserError(
            "A CSV statement needs the names of its columns: --date-column, --amount-column, "
            "--reference-column and --counterparty-column.");
    // The separator is guessed from the first line: more semicolons than commas picks ';', and a
    // tie picks ','. Without a line break, the whole text counts as the first line.
    const std::size_t line_end = bytes.find('\n');
    const std::string header = bytes.substr(0, line_end);
    const char separator = std::count(header.begin(), header.end(), ';') >
                                   std::count(header.begin(), header.end(), ',')
                               ? ';'
                               : ',';
    const auto rows = csv_rows(bytes, separator);
    if (rows.empty()) throw UserError(std::string(NOT_A_STATEMENT) + "it is empty.");
    // Finds an exact match among the header's trimmed fields. A name that is not there throws, and
    // an empty name gives nullopt, which only the optional entry column can have.
    const auto column = [&](const std::string& name) -> std::optional<std::size_t> {
        if (name.empty()) return std::nullopt;
        for (std::size_t i = 0; i < rows[0].size(); ++i)
            if (rows[0][i] == name) return i;
        throw UserError(std::string(NOT_A_STATEMENT) + "its first line names no column \"" + name +
                        "\".");
    };
    const std::size_t date = *column(columns.date), amount = *column(columns.amount),
                      reference = *column(columns.reference),
                      counterparty = *column(columns.counterparty);
    const std::optional<std::size_t> entry = column(columns.entry);
    BankStatement out;
    // The line numbers in errors count rows after blank lines were dropped.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const auto cell = [&](std::size_t i) -> const std::string& {
            if (i >= row.size())
                throw UserError(std::string(NOT_A_STATEMENT) + "line " + std::to_string(r + 1) +
                                " has fewer fields than the first.");
            return row[i];
        };
        Credit c;
        c.amount = csv_amount(cell(amount));
        // Debits and zeros are skipped before the date is parsed, so their dates are never
        // checked.
        if (std::round(c.amount * 100.0) < 1.0) continue;  // a debit or nothing: credits only
        c.date = csv_date(cell(date));
        c.remittance = cell(reference);
        c.counterparty = cell(counterparty);
        if (entry) c.entry_reference = cell(*entry);
        out.credits.push_back(std::move(c));
    }
    return out;
}

BankStatement read_bank_statement(const std::filesystem::path& path,
                                  const StatementColumns& columns) {
    std::error_code ec;
    // An error while checking also counts as not found.
    if (!std::filesystem::exists(path, ec)) throw NotFoundError(path.string());
    const auto size = std::filesystem::file_size(path, ec);
    // The size limit is applied only when the size could be read.
    if (!ec && size > MAX_STATEMENT_BYTES)
        throw UserError("The statement is larger than 256 MB; this program reads smaller ones.");
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw UserError("The statement could not be read.");
    // A UTF-8 byte-order mark and leading whitespace are skipped to choose the format. camt
    // receives all the bytes, while the CSV reader receives them from the first other character
    // on.
    std::size_t first = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (first < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[first]))) ++first;
    if (first < bytes.size() && bytes[first] == '<') return read_camt(bytes);
    return read_statement_csv(bytes.substr(first), columns);
}

}  // namespace tallyforge::exporters

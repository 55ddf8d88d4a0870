// The libxlsxwriter workbook owner and the text rules of XLSX cells.
#include "xlsx_workbook.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "common.h"
#include "document_words.h"
#include "output_file.h"

namespace tallyforge::exporters {
namespace {

// The most characters (code points) a cell holds.
constexpr std::size_t MAX_CELL_CHARS = 32767;

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// True when `text` at `i` spells _xHHHH_, which a reader of the format turns into one character.
bool escape_lookalike_at(std::string_view text, std::size_t i) {
    if (text.size() - i < 7 || text[i] != '_' || (text[i + 1] != 'x' && text[i + 1] != 'X') ||
        text[i + 6] != '_')
        return false;
    for (std::size_t k = 2; k < 6; ++k)
        if (!is_hex(text[i + k])) return false;
    return true;
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr std::string_view STAND_IN = "\xEF\xBF\xBD";  // U+FFFD

// Well-formed UTF-8 in which every character that XML cannot hold shows as U+FFFD, a
// visible stand-in: the noncharacters U+FFFE and U+FFFF, NUL (which would also end the
// text early for the library, which takes C strings), and the other control characters
// except tab, line feed and carriage return. With `keep_controls` those other control
// characters stay, for cell text, where the library writes them in the format's escaped
// form (_x0001_).
std::string xml_characters(std::string_view raw, bool keep_controls) {
    const std::string text = valid_utf8(raw);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            out += STAND_IN;
            i += 2;
        } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && (c == 0 || !keep_controls)) {
            out += STAND_IN;
        } else {
            out += text[i];
        }
    }
    return out;
}

locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

CNumericLocale::CNumericLocale() : previous_(uselocale(c_locale())) {}

CNumericLocale::~CNumericLocale() { uselocale(previous_); }

XlsxWorkbook::XlsxWorkbook(const std::filesystem::path& output_path) : path_(output_path) {
    workbook_ = workbook_new(path_.c_str());
    if (!workbook_) throw std::runtime_error("Cannot create the workbook.");
}

XlsxWorkbook::~XlsxWorkbook() {
    if (workbook_) lxw_workbook_free(workbook_);
}

lxw_worksheet* XlsxWorkbook::add_sheet(const char* name) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, name);
    if (!sheet) throw std::runtime_error(std::string("Cannot add the sheet ") + name + ".");
    return sheet;
}

lxw_format* XlsxWorkbook::add_format() {
    lxw_format* format = workbook_add_format(workbook_);
    if (!format) throw std::runtime_error("Cannot add a cell format.");
    return format;
}

void XlsxWorkbook::set_properties(std::string creator, std::string title, std::string description) {
    creator = property_text(creator);
    title = property_text(title);
    description = property_text(description);
    const auto field = [](std::string& text) { return text.empty() ? nullptr : text.data(); };
    lxw_doc_properties properties{};
    properties.author = field(creator);
    properties.title = field(title);
    properties.comments = field(description);
    // The library copies the texts.
    check_xlsx(workbook_set_properties(workbook_, &properties), "Cannot set document properties");
}

void XlsxWorkbook::save() {
    create_parent_folder(path_);
    // Opening the file ourselves first gives the system's own reason when it cannot be
    // created (no permission, a folder in the way), which the library would only report
    // as a generic failure. The library then replaces the content.
    if (std::FILE* probe = std::fopen(path_.c_str(), "ab")) {
        std::fclose(probe);
    } else {
        throw std::system_error(errno, std::generic_category(), path_.string());
    }
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;  // closing frees the workbook, whatever its result
    errno = 0;
    const lxw_error error = workbook_close(workbook);
    if (error == LXW_ERROR_CREATING_XLSX_FILE && errno != 0)
        throw std::system_error(errno, std::generic_category(), path_.string());
    check_xlsx(error, path_.string());
}

void check_xlsx(lxw_error error, std::string_view what) {
    if (error == LXW_NO_ERROR) return;
    throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

std::string money_number_format(std::string_view symbol, std::string_view language) {
    std::string quoted = "\"";
    for (char c : xml_characters(symbol, false)) {
        if (c == '"')
            quoted += "\"\\\"\"";  // close the quoted part, an escaped quote, reopen
        else
            quoted += c;
    }
    quoted += '"';
    // German and French put the symbol after the amount, behind a space; the separators are
    // the reader's own, as a number format's always are.
    if (!english_document(language)) return "#,##0.00\\ " + quoted;
    return quoted + "#,##0.00";
}

std::string cell_text(std::string_view raw) {
    const std::string text = xml_characters(raw, true);
    std::string out;
    out.reserve(text.size());
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!is_continuation(text[i])) {
            // The escape of a lookalike counts as the six characters it adds.
            const std::size_t needed = escape_lookalike_at(text, i) ? 7 : 1;
            if (chars + needed > MAX_CELL_CHARS) break;
            chars += needed;
            if (needed == 7) out += "_x005F";
        }
        out += text[i];
    }
    return out;
}

std::string property_text(std::string_view text) { return xml_characters(text, false); }

void write_text_cell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, std::string_view text,
                     lxw_format* format) {
    if (text.empty()) {
        if (format) check_xlsx(worksheet_write_blank(sheet, row, col, format), "Cannot write a cell");
        return;
    }
    const std::string stored = cell_text(text);
    check_xlsx(worksheet_write_string(sheet, row, col, stored.c_str(), format), "Cannot write a cell");
}

}  // namespace tallyforge::exporters

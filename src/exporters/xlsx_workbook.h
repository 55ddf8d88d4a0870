// Owner of one libxlsxwriter workbook and the checks around its calls, so that the
// workbook writers never free, close or test error codes by hand.
#pragma once

#include <locale.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace tallyforge::exporters {

// While it lives, this thread formats numbers in the "C" locale. The library prints every
// number of the file with the C library's printf, which would otherwise write a decimal
// comma under the locale a desktop program adopts from its user (de_DE: "12,5"), and the
// spreadsheet application would report the file as damaged.
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t previous_;
};

class XlsxWorkbook {
public:
    // Nothing is written until save(); a workbook dropped unsaved leaves no file.
    explicit XlsxWorkbook(const std::filesystem::path& output_path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    lxw_workbook* get() const { return workbook_; }
    lxw_worksheet* add_sheet(const char* name);
    lxw_format* add_format();
    // The document properties; empty texts are left out. The creator is the library's
    // "author", the description its "comments". Characters that XML cannot hold show as
    // U+FFFD, since properties have no escaped form.
    void set_properties(std::string creator, std::string title = {}, std::string description = {});

    // Creates the parent folder, writes the file and releases the workbook. Throws
    // std::system_error with the system's message when the file cannot be created, or
    // std::runtime_error with the library's message for any other failure.
    void save();

private:
    CNumericLocale c_locale_;  // first member: in force until the workbook is gone
    std::filesystem::path path_;
    lxw_workbook* workbook_ = nullptr;
};

// Throws std::runtime_error with the library's message when `error` is not LXW_NO_ERROR.
void check_xlsx(lxw_error error, std::string_view what);

// A number format that shows the symbol before the amount with comma groups and two
// decimals: the symbol between double quotes, then #,##0.00. A double quote inside the
// symbol is written as an escaped quote between the quoted parts, so the format stays valid;
// malformed UTF-8 in the symbol, and any character that XML cannot hold (control
// characters, NUL, U+FFFE, U+FFFF), is replaced by U+FFFD. For a German or French document
// the symbol follows the amount behind a space (#,##0.00\ "€").
std::string money_number_format(std::string_view symbol, std::string_view language = "en");

// Cell text as the format stores it: malformed UTF-8 replaced (the library would copy it
// into the XML and leave the file unreadable), cut to the 32,767 characters a cell holds,
// and with any text that reads like the format's own character escape (_x0041_) protected,
// so it shows as typed. Control characters are escaped by the library itself (_x0001_);
// NUL, U+FFFE and U+FFFF, which XML cannot hold even so, show as U+FFFD.
std::string cell_text(std::string_view text);

// Text for a document property, which has no escaped form: malformed UTF-8, NUL, U+FFFE,
// U+FFFF and control characters other than tab, line feed and carriage return show as
// U+FFFD.
std::string property_text(std::string_view text);

// Writes text as a text cell (never a formula), or a blank cell with the format when the
// text is empty.
void write_text_cell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, std::string_view text,
                     lxw_format* format);

}  // namespace tallyforge::exporters

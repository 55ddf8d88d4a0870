// Reads an XLSX file the way a spreadsheet application does: the zipped parts, and from
// them a sheet's cells (values, formulas, cached results), merges and the styles of cells.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyforge::testing {

// The zipped parts of an XLSX file, read once.
class XlsxFile {
public:
    explicit XlsxFile(const std::filesystem::path& path);  // throws std::runtime_error
    bool has(const std::string& part) const { return parts_.count(part) != 0; }
    const std::string& part(const std::string& name) const;  // throws when missing
    std::vector<std::string> part_names() const;

private:
    std::map<std::string, std::string> parts_;
};

// One cell as stored: its type attribute, its formula and its stored value (the text of
// a string cell, shared or inline, with the format's _xHHHH_ escapes decoded).
struct XlsxCell {
    std::string type;     // "s", "str", "inlineStr", "b", "" for numbers
    std::string formula;  // without the leading "="
    std::string value;    // the shared string, or the <v> text (a formula's cached result)
    int style = 0;        // index into the cell formats
};

// The look of a cell format, resolved from styles.xml.
struct XlsxStyle {
    bool bold = false;
    bool italic = false;
    double font_size = 11;
    std::string font_colour;  // "FF102A43", or empty for the default
    std::string font_name;
    std::string fill_pattern;  // "solid" or empty
    std::string fill_colour;   // the solid fill's colour, "FFF3F7FA"
    std::string number_format; // the format code, "General" when none
    std::string horizontal;    // "right", "center", or empty
    std::string vertical;      // "top", "center", or empty (bottom)
    bool wrap = false;
    std::string border_left, border_right, border_top, border_bottom;  // "thin" or empty
    std::string border_colour;  // of the left border
};

class XlsxSheet {
public:
    // `sheet_part` defaults to the first sheet.
    explicit XlsxSheet(const XlsxFile& file,
                       const std::string& sheet_part = "xl/worksheets/sheet1.xml");

    const std::string& xml() const { return xml_; }
    bool has_cell(const std::string& ref) const { return cells_.count(ref) != 0; }
    // The cell, or an empty cell (style 0) when the sheet has none at `ref`.
    XlsxCell cell(const std::string& ref) const;
    std::string text(const std::string& ref) const { return cell(ref).value; }
    std::string formula(const std::string& ref) const { return cell(ref).formula; }
    double number(const std::string& ref) const;  // the stored value read as a double
    XlsxStyle style(const std::string& ref) const;
    std::vector<std::string> merges() const;  // "A1:C2", in document order
    std::vector<std::string> cell_refs() const;  // every stored cell, row by row
    // An attribute of the first element `tag` of the sheet ("pane", "ySplit"), or nothing.
    std::optional<std::string> attribute(std::string_view tag, std::string_view name) const;

private:
    std::string xml_;
    std::map<std::string, XlsxCell> cells_;
    std::vector<std::string> order_;
    std::vector<XlsxStyle> styles_;
};

// Helpers over raw XML text, for parts without a reader of their own.
std::optional<std::string> xml_attribute(std::string_view element, std::string_view name);
// The elements named `tag` (the whole element text), in order.
std::vector<std::string> xml_elements(std::string_view xml, std::string_view tag);
// The decoded text content of the first element `tag`, or nothing.
std::optional<std::string> xml_text(std::string_view xml, std::string_view tag);
std::string xml_unescape(std::string_view text);

}  // namespace tallyforge::testing

// A small reader of zipped XLSX parts (libzip) and of the sheet and style XML in them.
#include "support/xlsx_reader.h"

#include <zip.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tallyforge::testing {
namespace {

// The end of the element that starts at `start` (just past "/>" or its closing tag).
std::size_t element_end(std::string_view xml, std::size_t start, std::string_view tag) {
    // The first '>' after `start` ends the start tag, and a '/' just before it marks a
    // self-closing element; `<c r="A1"/>` at 0 ends at 11. Otherwise the element runs to the first
    // closing tag after it, and unterminated input ends at xml.size().
    const std::size_t open_end = xml.find('>', start);
    if (open_end == std::string_view::npos) return xml.size();
    if (xml[open_end - 1] == '/') return open_end + 1;
    const std::string closing = "</" + std::string(tag) + ">";
    const std::size_t close = xml.find(closing, open_end);
    return close == std::string_view::npos ? xml.size() : close + closing.size();
}

// Position of the next element named exactly `tag` at or after `from`.
std::size_t find_element(std::string_view xml, std::string_view tag, std::size_t from) {
    const std::string open = "<" + std::string(tag);
    for (std::size_t p = xml.find(open, from); p != std::string_view::npos; p = xml.find(open, p + 1)) {
        const char next = p + open.size() < xml.size() ? xml[p + open.size()] : '\0';
        // Requiring a space, '>' or '/' after the name stops "<c" from matching "<cols" or "<col".
        if (next == ' ' || next == '>' || next == '/') return p;
    }
    return std::string_view::npos;
}

// Decodes the format's _xHHHH_ character escapes.
std::string decode_escapes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs seven characters with '_' at offset 6, and all four digits must be hex;
        // only codes below 0x80 are decoded, and anything else is copied unchanged.
        if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_') {
            const std::string hex = text.substr(i + 2, 4);
            if (hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
                const unsigned long code = std::strtoul(hex.c_str(), nullptr, 16);
                if (code < 0x80) {
                    out += static_cast<char>(code);
                    // With the loop's own increment this skips all seven characters, so "_x0041_"
                    // yields 'A'.
                    i += 6;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a string item (<si> or <is>): every <t> run joined.
std::string string_item_text(std::string_view item) {
    std::string out;
    for (const std::string& t : xml_elements(item, "t")) {
        const std::size_t open_end = t.find('>');
        const std::size_t close = t.rfind("</t>");
        // A self-closing <t/> has no "</t>" and adds nothing; rich-text runs nested in <r> are
        // found as well, because <t> is searched anywhere in the item.
        if (open_end != std::string::npos && close != std::string::npos && close > open_end)
            out += xml_unescape(std::string_view(t).substr(open_end + 1, close - open_end - 1));
    }
    // Escapes are decoded after the runs are joined and the XML entities unescaped.
    return decode_escapes(out);
}

// Builds one XlsxStyle per <xf> of cellXfs, in order, so a cell's s attribute indexes the result
// directly; without styles.xml the vector is empty and every style() lookup throws from at().
std::vector<XlsxStyle> read_styles(const XlsxFile& file) {
    std::vector<XlsxStyle> styles;
    if (!file.has("xl/styles.xml")) return styles;
    const std::string& xml = file.part("xl/styles.xml");
    // Built-in format ids are seeded first; each <numFmt> adds its code by id or replaces a
    // built-in one.
    std::map<int, std::string> num_formats = {{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"},
                                              {4, "#,##0.00"}, {49, "@"}};
    for (const std::string& f : xml_elements(xml, "numFmt"))
        num_formats[std::stoi(*xml_attribute(f, "numFmtId"))] = xml_unescape(*xml_attribute(f, "formatCode"));
    // Limits a search to one container element, so the <xf> entries of cellStyleXfs are not taken
    // for cell formats.
    const auto section = [&](std::string_view tag) {
        const std::size_t p = find_element(xml, tag, 0);
        return p == std::string::npos ? std::string()
                                       : xml.substr(p, element_end(xml, p, tag) - p);
    };
    const std::vector<std::string> fonts = xml_elements(section("fonts"), "font");
    const std::vector<std::string> fills = xml_elements(section("fills"), "fill");
    const std::vector<std::string> borders = xml_elements(section("borders"), "border");
    for (const std::string& xf : xml_elements(section("cellXfs"), "xf")) {
        XlsxStyle s;
        // A missing id attribute counts as 0.
        const auto index = [&](const char* name) { return std::stoi(xml_attribute(xf, name).value_or("0")); };
        // at() throws std::out_of_range when a format names a font the file lacks; fills and
        // borders are checked the same way.
        const std::string& font = fonts.at(static_cast<std::size_t>(index("fontId")));
        s.bold = find_element(font, "b", 0) != std::string::npos;
        s.italic = find_element(font, "i", 0) != std::string::npos;
        if (const auto sz = xml_elements(font, "sz"); !sz.empty()) s.font_size = std::stod(*xml_attribute(sz[0], "val"));
        if (const auto c = xml_elements(font, "color"); !c.empty()) s.font_colour = xml_attribute(c[0], "rgb").value_or("");
        if (const auto n = xml_elements(font, "name"); !n.empty()) s.font_name = xml_attribute(n[0], "val").value_or("");
        const std::string& fill = fills.at(static_cast<std::size_t>(index("fillId")));
        if (const auto p = xml_elements(fill, "patternFill"); !p.empty()) s.fill_pattern = xml_attribute(p[0], "patternType").value_or("");
        if (const auto c = xml_elements(fill, "fgColor"); !c.empty()) s.fill_colour = xml_attribute(c[0], "rgb").value_or("");
        // A "none" pattern is stored as empty, so only real fills show a pattern.
        if (s.fill_pattern == "none") s.fill_pattern.clear();
        // Ids found neither among the built-ins nor in the file give "?".
        s.number_format = num_formats.count(index("numFmtId")) ? num_formats[index("numFmtId")] : "?";
        if (const auto a = xml_elements(xf, "alignment"); !a.empty()) {
            s.horizontal = xml_attribute(a[0], "horizontal").value_or("");
            s.vertical = xml_attribute(a[0], "vertical").value_or("");
            // Wrapping is on only when wrapText is exactly "1".
            s.wrap = xml_attribute(a[0], "wrapText").value_or("0") == "1";
        }
        const std::string& border = borders.at(static_cast<std::size_t>(index("borderId")));
        const auto side = [&](const char* tag, std::string& style) {
            if (const auto e = xml_elements(border, tag); !e.empty()) style = xml_attribute(e[0], "style").value_or("");
        };
        side("left", s.border_left);
        side("right", s.border_right);
        side("top", s.border_top);
        side("bottom", s.border_bottom);
        // The border colour is taken from the left side only.
        if (const auto left = xml_elements(border, "left"); !left.empty())
            if (const auto c = xml_elements(left[0], "color"); !c.empty()) s.border_colour = xml_attribute(c[0], "rgb").value_or("");
        styles.push_back(s);
    }
    return styles;
}

}  // namespace

// Reads every entry into memory once, keyed by its name; zip_discard closes the archive without
// writing anything back.
XlsxFile::XlsxFile(const std::filesystem::path& path) {
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, &error),
                                                           &zip_discard);
    if (!archive) throw std::runtime_error("not a zip file: " + path.string());
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // Entries whose stat fails are skipped, while entries that cannot be opened or read in
        // full throw.
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0), &zip_fclose);
        if (!entry) throw std::runtime_error(std::string("unreadable entry ") + st.name);
        // The buffer is sized from the stat size and filled by one zip_fread call.
        std::string data(static_cast<std::size_t>(st.size), '\0');
        if (zip_fread(entry.get(), data.data(), st.size) != static_cast<zip_int64_t>(st.size))
            throw std::runtime_error(std::string("short entry ") + st.name);
        parts_[st.name] = std::move(data);
    }
}

const std::string& XlsxFile::part(const std::string& name) const {
    const auto it = parts_.find(name);
    // Unlike has(), a missing part throws, naming it.
    if (it == parts_.end()) throw std::runtime_error("no part " + name);
    return it->second;
}

std::vector<std::string> XlsxFile::part_names() const {
    std::vector<std::string> names;
    // Names come out sorted, as the map keeps them.
    for (const auto& [name, data] : parts_) names.push_back(name);
    return names;
}

XlsxSheet::XlsxSheet(const XlsxFile& file, const std::string& sheet_part)
    : xml_(file.part(sheet_part)), styles_(read_styles(file)) {
    // Shared strings are kept in file order, because an "s" cell's value is an index into them.
    std::vector<std::string> shared;
    if (file.has("xl/sharedStrings.xml"))
        for (const std::string& si : xml_elements(file.part("xl/sharedStrings.xml"), "si"))
            shared.push_back(string_item_text(si));
    // Every <c> element is visited in document order; a missing r, t or s attribute gives an empty
    // reference, a numeric type and style 0.
    for (std::size_t p = find_element(xml_, "c", 0); p != std::string::npos;
         p = find_element(xml_, "c", p + 1)) {
        const std::size_t end = element_end(xml_, p, "c");
        const std::string element = xml_.substr(p, end - p);
        XlsxCell c;
        const std::string ref = xml_attribute(element, "r").value_or("");
        c.type = xml_attribute(element, "t").value_or("");
        c.style = std::stoi(xml_attribute(element, "s").value_or("0"));
        c.formula = xml_text(element, "f").value_or("");
        const std::string v = xml_text(element, "v").value_or("");
        // at() throws std::out_of_range for an index past the shared strings.
        if (c.type == "s")
            c.value = shared.at(static_cast<std::size_t>(std::stoul(v)));
        else if (c.type == "inlineStr")
            c.value = string_item_text(element);
        else
            c.value = v;
        // A repeated reference overwrites the stored cell but appears twice in order_.
        cells_[ref] = c;
        order_.push_back(ref);
    }
}

XlsxCell XlsxSheet::cell(const std::string& ref) const {
    const auto it = cells_.find(ref);
    // A cell the sheet lacks comes back default-constructed, with empty fields and style 0.
    return it == cells_.end() ? XlsxCell{} : it->second;
}

double XlsxSheet::number(const std::string& ref) const {
    const std::string v = cell(ref).value;
    if (v.empty()) throw std::runtime_error("no number in " + ref);
    // std::stod throws for text that is not a number, such as a string cell's value.
    return std::stod(v);
}

XlsxStyle XlsxSheet::style(const std::string& ref) const {
    // A reference with no cell resolves through style 0.
    return styles_.at(static_cast<std::size_t>(cell(ref).style));
}

std::vector<std::string> XlsxSheet::merges() const {
    std::vector<std::string> out;
    for (const std::string& m : xml_elements(xml_, "mergeCell")) out.push_back(*xml_attribute(m, "ref"));
    return out;
}

// order_ is returned as a copy.
std::vector<std::string> XlsxSheet::cell_refs() const { return order_; }

std::optional<std::string> XlsxSheet::attribute(std::string_view tag, std::string_view name) const {
    const auto elements = xml_elements(xml_, tag);
    if (elements.empty()) return std::nullopt;
    // Only the first element named `tag` is consulted.
    return xml_attribute(elements.front(), name);
}

std::optional<std::string> xml_attribute(std::string_view element, std::string_view name) {
    const std::size_t open_end = element.find('>');
    const std::string_view open = element.substr(0, open_end);
    // The leading space and `="` make name "r" match ` r="` but not ` ref="`; only double-quoted
    // values in the start tag are found.
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t p = open.find(key);
    if (p == std::string_view::npos) return std::nullopt;
    const std::size_t start = p + key.size();
    const std::size_t end = open.find('"', start);
    // The attribute value is returned with its entities unescaped.
    return xml_unescape(open.substr(start, end - start));
}

std::vector<std::string> xml_elements(std::string_view xml, std::string_view tag) {
    std::vector<std::string> out;
    for (std::size_t p = find_element(xml, tag, 0); p != std::string_view::npos;) {
        const std::size_t end = element_end(xml, p, tag);
        out.emplace_back(xml.substr(p, end - p));
        // The search resumes after the element's end, so same-named elements nested inside one are
        // not listed on their own.
        p = find_element(xml, tag, end);
    }
    return out;
}

std::optional<std::string> xml_text(std::string_view xml, std::string_view tag) {
    const std::size_t p = find_element(xml, tag, 0);
    if (p == std::string_view::npos) return std::nullopt;
    const std::size_t open_end = xml.find('>', p);
    // A self-closing element such as <f/> gives an empty string, while an absent one gives
    // nullopt.
    if (xml[open_end - 1] == '/') return std::string();
    const std::size_t close = xml.find("</" + std::string(tag) + ">", open_end);
    return xml_unescape(xml.substr(open_end + 1, close - open_end - 1));
}

// Decodes amp, lt, gt, quot, apos and numeric references, and copies unknown entities unchanged,
// '&' and ';' included.
std::string xml_unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t semi = text.find(';', i);
        const std::string_view entity = text.substr(i + 1, semi - i - 1);
        if (entity == "amp") out += '&';
        else if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "quot") out += '"';
        else if (entity == "apos") out += '\'';
        else if (!entity.empty() && entity[0] == '#') {
            // "&#x41;" is read as hex and "&#65;" as decimal, and both give 'A'.
            const unsigned long code = entity.size() > 1 && entity[1] == 'x'
                                           ? std::strtoul(std::string(entity.substr(2)).c_str(), nullptr, 16)
                                           : std::strtoul(std::string(entity.substr(1)).c_str(), nullptr, 10);
            out += static_cast<char>(code);  // only ASCII references occur in these files
        } else {
            out.append(text.substr(i, semi - i + 1));
        }
        // The loop resumes after the ';'.
        i = semi;
    }
    return out;
}

}  // namespace tallyforge::testing

// XML text by hand: the e-invoices need only elements, attributes and escaped text.
#include "xml_writer.h"

#include "common.h"

namespace tallyforge::exporters {
namespace {

// `text` escaped for element content or a double-quoted attribute.
void append_escaped(std::string& out, std::string_view raw) {
    // Runs on xml_text's output, so only allowed characters reach the switch. A double quote is
    // escaped so the same text can go inside a double-quoted attribute. A carriage return becomes
    // a reference because XML parsers turn a literal one into a line feed.
    for (const char c : xml_text(raw)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\r': out += "&#13;"; break;
            default:
                out += c;
        }
    }
}

}  // namespace

// Works byte by byte on text that valid_utf8 has already made well-formed. Every byte of a
// multi-byte sequence is 0x80 or above, so a byte below 0x20 is always a whole control character
// and is dropped, not replaced.
std::string xml_text(std::string_view raw) {
    const std::string text = valid_utf8(raw);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF; valid UTF-8 holds no surrogates.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            // The 0xFE mask matches both BE and BF. Adding 2 here, plus the loop's increment,
            // skips all three bytes.
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

XmlWriter::XmlWriter(std::string& out) : out_(out) {
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void XmlWriter::start_tag(std::string_view name, Attributes attributes) {
    // Indent is two spaces per element still open, which is the new element's depth.
    out_.append(open_.size() * 2, ' ');
    out_ += '<';
    out_ += name;
    for (const auto& [key, value] : attributes) {
        out_ += ' ';
        out_ += key;
        out_ += "=\"";
        append_escaped(out_, value);
        out_ += '"';
    }
    out_ += '>';
}

void XmlWriter::open(std::string_view name, Attributes attributes) {
    start_tag(name, attributes);
    out_ += '\n';
    // Only a view of the name is kept, so the text behind `name` must outlive the matching
    // close().
    open_.push_back(name);
}

// Must pair with an earlier open(). The name is popped before indenting so the closing tag lines
// up with its opening tag.
void XmlWriter::close() {
    const std::string_view name = open_.back();
    open_.pop_back();
    out_.append(open_.size() * 2, ' ');
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void XmlWriter::element(std::string_view name, std::string_view text, Attributes attributes) {
    start_tag(name, attributes);
    append_escaped(out_, text);
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void XmlWriter::optional_element(std::string_view name, std::string_view text) {
    // Empty text writes no element at all, not an empty one.
    if (!text.empty()) element(name, text);
}

}  // namespace tallyforge::exporters

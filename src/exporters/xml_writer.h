// A small streaming writer of XML text: one element per line, two-space indent, text and
// attribute values escaped, and text made fit for XML 1.0 (malformed UTF-8 replaced, the
// characters that XML cannot carry left out).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyforge::exporters {

// `text` as characters XML 1.0 can carry: malformed UTF-8 becomes U+FFFD; control characters
// other than tab and line ends, and the non-characters U+FFFE and U+FFFF, are left out (XML
// has no way to carry them, not even as references). Every XML this program writes passes
// its text through here.
std::string xml_text(std::string_view text);

class XmlWriter {
public:
    using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // Appends to `out`, starting with the XML declaration.
    explicit XmlWriter(std::string& out);

    void open(std::string_view name, Attributes attributes = {});
    void close();  // the element opened last
    // <name attributes>text</name>
    void element(std::string_view name, std::string_view text, Attributes attributes = {});
    // The same, left out when `text` is empty.
    void optional_element(std::string_view name, std::string_view text);

private:
    void start_tag(std::string_view name, Attributes attributes);

    std::string& out_;
    std::vector<std::string_view> open_;
};

}  // namespace tallyforge::exporters

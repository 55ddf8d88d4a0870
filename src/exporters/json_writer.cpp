// Pretty JSON text, written as it is produced.
#include "json_writer.h"

#include <cmath>

#include "common.h"

namespace tallyforge::exporters {

// Keeps a reference to out, which must outlive the writer.
JsonWriter::JsonWriter(std::string& out, int indent_level) : out_(out), base_level_(indent_level) {}

void JsonWriter::new_line(int level) {
    out_ += JSON_LINE_END;
    // Indents two spaces per level, counting base_level_: base 1 and level 2 give 6 spaces.
    out_.append(static_cast<std::size_t>(2 * (base_level_ + level)), ' ');
}

// Writes what goes before a member or an element: nothing right after a key, since the value
// follows ": " on the same line; otherwise a comma if the container already has content, then a
// new line at its depth.
void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    // With no container open, this is the top value and goes straight after whatever out_ already
    // holds.
    if (has_content_.empty()) return;  // the document's top value
    if (has_content_.back()) out_ += ',';
    has_content_.back() = true;
    new_line(static_cast<int>(has_content_.size()));
}

void JsonWriter::key(std::string_view name) {
    // A key starts a member, so it takes the comma and the line break; after_key_ then keeps its
    // value on the same line.
    before_value();
    append_json_string(out_, name);
    out_ += ": ";
    after_key_ = true;
}

void JsonWriter::open(char bracket) {
    before_value();
    out_ += bracket;
    // The new entry says "no content yet", so the first member or element gets no comma.
    has_content_.push_back(false);
}

void JsonWriter::close(char bracket) {
    const bool had_content = has_content_.back();
    has_content_.pop_back();
    // An empty container closes on the same line, as {} or []. Otherwise the bracket goes on a new
    // line at the parent's depth.
    if (had_content) new_line(static_cast<int>(has_content_.size()));
    out_ += bracket;
}

void JsonWriter::begin_object() { open('{'); }
void JsonWriter::end_object() { close('}'); }
void JsonWriter::begin_array() { open('['); }
void JsonWriter::end_array() { close(']'); }

void JsonWriter::value(std::string_view text) {
    before_value();
    append_json_string(out_, text);
}

// JSON has no infinity and no not-a-number: such a value is written as null, the form
// JSON gives to a number it cannot hold, so that every reader still accepts the text.
void JsonWriter::value(double number) {
    before_value();
    out_ += std::isfinite(number) ? plain_number_text(number) : std::string("null");
}

void JsonWriter::value(ClampedAmount amount) {
    before_value();
    out_ += std::isfinite(amount.value()) ? plain_number_text(amount) : std::string("null");
}

void JsonWriter::value(std::int64_t number) {
    before_value();
    // Written as exact digits, with no decimal point.
    out_ += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    before_value();
    out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
    before_value();
    out_ += "null";
}

void append_json_string(std::string& out, std::string_view raw) {
    static constexpr char HEX[] = "0123456789abcdef";
    // Malformed UTF-8 is replaced first, so the loop below sees valid UTF-8. Bytes of 0x80 and
    // above pass through, so non-ASCII text is written as itself.
    const std::string repaired = valid_utf8(raw);
    const std::string_view text = repaired;
    out += '"';
    std::size_t run_start = 0;
    // Plain bytes are appended in runs, and a run is flushed when a byte needs escaping: a"b
    // becomes "a\"b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(run_start, i - run_start));
        run_start = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += HEX[c >> 4];
                out += HEX[c & 0x0F];
        }
    }
    out.append(text.substr(run_start));
    out += '"';
}

}  // namespace tallyforge::exporters
